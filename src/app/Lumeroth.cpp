#include "Lumeroth.h"
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <exception>
#include <tuple>
#include <type_traits>
#include "MenuGE.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "maps/Scala_Legenda.h"
#include "rtl/Errori.h"
#include "rtl/Interfaccia.h"
#include "windows/Animazion.h"
#include "windows/Frequenz.h"
#include "windows/informazion.h"

TApplicazione::TApplicazione(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplicazione::notify(QObject *destinatario, QEvent *evento)
{
    return ConsegnaProtetta([&] { return QApplication::notify(destinatario, evento); });
}

bool TApplicazione::ConsegnaProtetta(const std::function<bool()> &consegna)
{
    QString testo;
    try {
        return consegna();
    } catch (const rtl::Errore &e) {
        testo = e.message();
    } catch (const std::exception &e) {
        testo = QString::fromUtf8(e.what());
    } catch (...) {
        testo = QStringLiteral("Errore imprevisto.");
    }
    rtl::ShowMessage(testo);
    return false;
}

namespace Lumeroth {

QString ConvertiFiltro(const QString &filtro)
{
    const QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList voci;
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        const QStringList modelli = parti[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        voci << parti[i] + QStringLiteral(" (") + modelli.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return voci.join(QStringLiteral(";;"));
}

namespace {
bool MostraDialogoFile(rtl::RichiestaDialogo &r)
{
    QFileDialog d(QApplication::activeWindow());
    d.setAcceptMode(r.Salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(r.Salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setNameFilter(ConvertiFiltro(r.Filter));
    // "*.jpg;*.png" -> "jpg": the first extension is the one added to a bare name
    QString estensione = r.DefaultExt.section(QLatin1Char(';'), 0, 0);
    estensione.remove(QLatin1Char('*'));
    if (estensione.startsWith(QLatin1Char('.')))
        estensione.remove(0, 1);
    d.setDefaultSuffix(estensione);
    if (!r.FileName.isEmpty())
        d.selectFile(r.FileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    r.FileName = d.selectedFiles().constFirst();
    return true;
}
}

void InstallaGestoriInterfaccia()
{
    rtl::ImpostaGestoreMessaggio([](const QString &testo) {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), testo);
    });
    rtl::ImpostaGestoreConferma([](const QString &testo) {
        return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(),
                                     testo, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    });
    rtl::ImpostaGestoreDialogo(MostraDialogoFile);
    rtl::ImpostaGestoreAttesa([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
}

namespace {
// The global of every window, in creation order.
auto Finestre()
{
    return std::tie(MenuGEN, informazioni, AreeDiEnergiaTotale, Animazione, Frequenze, ScalaLegenda,
                    AreeDiEnergiaMedia, AreeDiCollisione, AreeDiEnergiaMax, AreeDiVettoreVelocitaTotale,
                    AreeDiVettoreVelocitaMedia, AreeDiMorti, AreeDiFeriti);
}
} // namespace

std::vector<QWidget *> CreaFinestre()
{
    std::vector<QWidget *> create;
    // The main window comes first; every other window that uses it is handed it.
    auto crea = [](auto *&globale) {
        using Finestra = std::remove_reference_t<decltype(*globale)>;
        if constexpr (std::is_constructible_v<Finestra, TFinestraPrincipale &>)
            globale = new Finestra(*MenuGEN);
        else
            globale = new Finestra();
    };
    std::apply([&](auto *&...globale) { ((crea(globale), create.push_back(globale)), ...); },
               Finestre());
    // Closing the main window ends the program, whichever other window is open.
    for (size_t i = 1; i < create.size(); ++i)
        create[i]->setAttribute(Qt::WA_QuitOnClose, false);
    return create;
}

void EliminaFinestre(const std::vector<QWidget *> &finestre)
{
    for (auto it = finestre.rbegin(); it != finestre.rend(); ++it)
        delete *it;
    std::apply([](auto *&...globale) { ((globale = nullptr), ...); }, Finestre());
}

}
