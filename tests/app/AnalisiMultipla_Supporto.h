#pragma once
// End-to-end support: the program's windows built offscreen as the program block does,
// dialogs answered and messages collected through the hooks, fixtures copied to a temp folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>
#include "rtl/Interfaccia.h"

class QWidget;

class FinestreDiProva {
public:
    FinestreDiProva();
    ~FinestreDiProva();
    FinestreDiProva(const FinestreDiProva &) = delete;
    FinestreDiProva &operator=(const FinestreDiProva &) = delete;

    // "Open VESPARO trajectories", "Open SSAM trajectories", "Open VESPARO network" with the
    // dialog confirming the path.
    void ApriVESPARO(const QString &percorso);
    void ApriSSAM(const QString &percorso);
    void ApriRete(const QString &percorso);
    // The animation panel's "Load background" with the dialog confirming the picture.
    void ApriSfondo(const QString &percorso);
    // Replaces the file list (the run walks its names as they stand when it starts).
    void ImpostaLista(const QStringList &nomi);
    // Option fields as typed and the item chosen in "Rounds frequencies".
    void ImpostaOpzioni(const char *tempo, const char *angolo, const char *limite,
                        const char *lato, const char *arrotonda, const char *scala);

    QStringList Messaggi;
    // Answers to save dialogs (the SSAM conversion); an empty path cancels. None left: cancel.
    std::deque<QString> RisposteSalva;
    // Called at every save dialog, before it is answered.
    std::function<void(const rtl::RichiestaDialogo &)> AllaRichiestaSalva;

private:
    std::deque<QString> RisposteApri;
    std::vector<QWidget *> Finestre;
};

// Copies a folder tree; files become writable.
void CopiaCartella(const QString &da, const QString &a);
QByteArray LeggiFile(const QString &percorso);
// A summary without its elapsed-time line, which differs from run to run.
QByteArray SenzaTempo(const QByteArray &testo);
// Relative paths of the files below a folder whose name ends in the suffix, sorted.
QStringList FileSotto(const QString &cartella, const QString &suffisso);

// A trajectory table of instants 0.5 s apart, vehicles in five lanes moving at 3.6 km/h.
QByteArray TabellaGrande(int istanti, int veicoli);
// Writes a file whole.
void ScriviFile(const QString &percorso, const QByteArray &contenuto);

// Two copies of the queue of the acceptance inputs, run1.txt and run2.txt, in lavoro: the first
// opened, both listed.
void ApriDueCode(const QString &lavoro, FinestreDiProva &finestre);
// The T-junction of the acceptance inputs copied into lavoro and opened with its network, listed
// alone, with the options of its acceptance run; gives the dataset's folder.
QString ApriIncrocioT(const QString &lavoro, FinestreDiProva &finestre);
