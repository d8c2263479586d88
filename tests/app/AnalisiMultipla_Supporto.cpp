/*
 * Test helpers that drive the program's windows with no user present. The FinestreDiProva
 * constructor first installs hooks: waits do nothing, messages are collected in Messaggi, and file
 * dialogs are answered from queues. It then builds the windows, and the destructor deletes them
 * before clearing those hooks. Each Apri method queues one path and then fires the menu action
 * whose dialog picks it up. The free functions copy fixtures, read and write files, strip the
 * elapsed-time line, list files by suffix and build a synthetic trajectory table.
 */
#include "AnalisiMultipla_Supporto.h"
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include "app/Lumeroth.h"
#include "app/MenuGE.h"
#include "windows/Animazion.h"

FinestreDiProva::FinestreDiProva()
{
    rtl::ImpostaGestoreAttesa([](int) {});
    rtl::ImpostaGestoreMessaggio([this](const QString &m) { Messaggi << m; });
    // Save dialogs draw their answer from RisposteSalva and all others from RisposteApri, and
    // AllaRichiestaSalva sees a save request before it is answered. An empty queue, or an empty
    // path taken from it, returns false, which cancels the dialog.
    rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
        std::deque<QString> &risposte = r.Salva ? RisposteSalva : RisposteApri;
        if (r.Salva && AllaRichiestaSalva)
            AllaRichiestaSalva(r);
        if (risposte.empty())
            return false;
        r.FileName = risposte.front();
        risposte.pop_front();
        return !r.FileName.isEmpty();
    });
    Finestre = Lumeroth::CreaFinestre();
}

FinestreDiProva::~FinestreDiProva()
{
    // The hooks are cleared only after the windows are gone, so anything raised while they close
    // still reaches this object's handlers.
    Lumeroth::EliminaFinestre(Finestre);
    rtl::ImpostaGestoreDialogo(nullptr);
    rtl::ImpostaGestoreMessaggio(nullptr);
    rtl::ImpostaGestoreAttesa(nullptr);
}

void FinestreDiProva::ApriVESPARO(const QString &percorso)
{
    // Assigning replaces the whole queue, so an answer left over from an earlier open cannot reach
    // this dialog.
    RisposteApri = {percorso};
    MenuGEN->CaricaTraiettorie_VESPARO_MENClick();
}

void FinestreDiProva::ApriSSAM(const QString &percorso)
{
    RisposteApri = {percorso};
    MenuGEN->CaricaTraiettorie_SSAM_MENClick();
}

void FinestreDiProva::ApriRete(const QString &percorso)
{
    RisposteApri = {percorso};
    MenuGEN->Carica_Ostacoli_MENClick();
}

void FinestreDiProva::ApriSfondo(const QString &percorso)
{
    RisposteApri = {percorso};
    Animazione->CaricaSfondo_IMGClick();
}

void FinestreDiProva::ImpostaLista(const QStringList &nomi)
{
    MenuGEN->Lista_File_LST->clear();
    MenuGEN->Lista_File_LST->addItems(nomi);
}

void FinestreDiProva::ImpostaOpzioni(const char *tempo, const char *angolo, const char *limite,
                                     const char *lato, const char *arrotonda, const char *scala)
{
    MenuGEN->TempoDistrazione_TXT->setText(tempo);
    MenuGEN->Angolo_TXT->setText(angolo);
    MenuGEN->LimiteEnergiaMinima_TXT->setText(limite);
    MenuGEN->LatoArea_TXT->setText(lato);
    // findText gives -1 when no item matches; the fatal assertion then returns from this function,
    // leaving the selection and the scale field unchanged.
    const int indice = MenuGEN->ArrotondaOccorrenze_LST->findText(arrotonda);
    ASSERT_GE(indice, 0) << arrotonda;
    MenuGEN->ArrotondaOccorrenze_LST->setCurrentIndex(indice);
    MenuGEN->scala_TXT->setText(scala);
}

void CopiaCartella(const QString &da, const QString &a)
{
    QDir().mkpath(a);
    QDirIterator it(da, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sorgente = it.next();
        // The source path is mapped relative to the source root, so da/rete/x.txt becomes
        // a/rete/x.txt.
        const QString destinazione = a + QLatin1Char('/') + QDir(da).relativeFilePath(sorgente);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(destinazione);
        } else {
            ASSERT_TRUE(QFile::copy(sorgente, destinazione)) << sorgente.toStdString();
            // The owner gets read and write permission, so tests can overwrite or delete the
            // copies whatever the fixture tree's permissions are.
            QFile::setPermissions(destinazione, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

QByteArray LeggiFile(const QString &percorso)
{
    QFile f(percorso);
    // A missing or unreadable file gives an empty array, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray SenzaTempo(const QByteArray &testo)
{
    QList<QByteArray> righe = testo.split('\n');
    // Every line with this prefix is dropped, and the remaining lines are rejoined with their line
    // feeds.
    righe.removeIf([](const QByteArray &r) { return r.startsWith("Tempo impiegato:"); });
    return righe.join('\n');
}

QStringList FileSotto(const QString &cartella, const QString &suffisso)
{
    QStringList nomi;
    QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        // The suffix is tested on the full path, and an empty suffix keeps every file.
        if (percorso.endsWith(suffisso))
            nomi << QDir(cartella).relativeFilePath(percorso);
    }
    // Sorting makes the result independent of the directory iteration order.
    nomi.sort();
    return nomi;
}

QByteArray TabellaGrande(int istanti, int veicoli)
{
    QByteArray t = "TABELLA RISULTATI TEMPORALI - prova lunga\n"
                   "istante\tidentificativo\tVelocità\tVehicle_Corner_TopLeft_X\tVehicle_Corner_TopLeft_Y\t"
                   "Vehicle_Width\tVehicle_Height\tVehicle_RotationAngle\tVehicle_Corner_TopRight_X\t"
                   "Vehicle_Corner_TopRight_Y\tVehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                   "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y\n"
                   "[s]\t[]\t[km/h]\t[m]\t[m]\t[m]\t[m]\t[°]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\n";
    // Three decimals with a comma separator, so 10.5 becomes "10,500".
    auto num = [](double v) { return QByteArray::number(v, 'f', 3).replace('.', ','); };
    for (int k = 0; k < istanti; ++k) {
        const double tempo = k * 0.5;
        for (int i = 1; i <= veicoli; ++i) {
            // Integer division picks a column 12 m apart and i % 5 picks a lane 4 m apart. At
            // tempo 1.0, vehicles 1 to 4 sit at x = 11 with y = 14, 18, 22 and 26, while vehicle 5
            // sits at x = 23, y = 10. Because x grows by tempo, speed is 1 m/s, which matches the
            // 3,6 km/h column.
            const double x = 10 + 12 * (i / 5) + tempo, y = 10 + 4 * (i % 5);
            t += num(tempo) + '\t' + QByteArray::number(i) + "\t3,6\t" + num(x) + '\t' + num(y) +
                 "\t4,5\t1,8\t0\t" + num(x + 4.5) + '\t' + num(y) + '\t' + num(x + 4.5) + '\t' +
                 num(y + 1.8) + '\t' + num(x) + '\t' + num(y + 1.8) + '\n';
        }
    }
    return t;
}

void ApriDueCode(const QString &lavoro, FinestreDiProva &finestre)
{
    for (const char *nome : {"run1.txt", "run2.txt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/due/coda.txt"),
                                lavoro + QLatin1Char('/') + QLatin1String(nome)));
    finestre.ApriVESPARO(lavoro + QStringLiteral("/run1.txt"));
    // On failure, the collected messages show why the load did not happen.
    ASSERT_FALSE(MenuGEN->Dati.Traiettorie.empty()) << finestre.Messaggi.join('\n').toStdString();
    finestre.ImpostaLista({"run1.txt", "run2.txt"});
}

QString ApriIncrocioT(const QString &lavoro, FinestreDiProva &finestre)
{
    const QString cartella = lavoro + QStringLiteral("/incrocio_T");
    CopiaCartella(QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/incrocio_T"), cartella);
    finestre.ApriVESPARO(cartella + "/incrocio_T.txt");
    finestre.ApriRete(cartella + "/rete/incrocio_T_rete.txt");
    finestre.ImpostaLista({"incrocio_T.txt"});
    finestre.ImpostaOpzioni("3", "15", "0", "5", "1000", "2");
    return cartella;
}

void ScriviFile(const QString &percorso, const QByteArray &contenuto)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << percorso.toStdString();
    // Comparing the byte count catches a short write as well as an error.
    ASSERT_EQ(f.write(contenuto), contenuto.size());
}
