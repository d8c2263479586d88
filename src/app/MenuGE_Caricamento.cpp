// The main window's loads: the loaders read the file into new data, and only a complete load
// is installed here and drawn.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include "MenuGE.h"
#include "import/Carica_Ostacoli.h"
#include "import/Carica_da_SSAM.h"
#include "import/Carica_da_VESPARO.h"
#include "lettura/CostruzioneArchivio.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"
#include "windows/Animazion.h"

namespace {

// A load chosen from the menus: a refused file shows its message.
template <class Carica>
void MostraRifiuto(Carica &&carica)
{
    // Only a refusal of type ErroreCaricamento is caught and shown; any other exception passes on
    // to the caller.
    try {
        carica();
    } catch (const CostruzioneArchivio::ErroreCaricamento &e) {
        rtl::ShowMessage(e.message());
    }
}

} // namespace

// The scale is read and the checks run before any write to Dati or to the window, so an exception
// from them leaves the previous load on screen.
void TMenuGEN::InstallaArchivio(CostruzioneArchivio::DatiArchivio &&d, const QString &percorso)
{
    // The separator the load leaves in force is the comma; the scale text is read with it.
    const Real s = Opzioni().Scala(QLatin1Char(','));
    CostruzioneArchivio::ControllaAreaDiLavoro(d, s, scala_LAB->text(), scala_TXT->text(), percorso);
    const QString avviso = CostruzioneArchivio::AvvisoIntervalli(d.Traiettorie, d.PassoTemporale);

    // The comma separator is set only now, after the checks that could still stop the install.
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    Dati.NomeDelFile = CostruzioneArchivio::NomeDataset(percorso);
    setWindowTitle(QStringLiteral("Analisi distrazione alla guida - ing. Brunskel - ") +
                   Dati.NomeDelFile);
    // In a multiple analysis with each file analysed on its own, the folder and file list stay as
    // they are; in every other case the folder comes from this path and its file list is reloaded.
    if (!(Dati.AnalisiMultipla && AnalizzaFileSingolarmente_CHK->isChecked())) {
        Dati.CartellaDelFile = CostruzioneArchivio::CartellaDi(percorso);
        CaricaListaFile(Dati.CartellaDelFile + QLatin1Char('/'));
    }
    // Only the trajectories are moved; d.Avvisi is still read afterwards, so d must stay alive to
    // the end of this method.
    Dati.Traiettorie = std::move(d.Traiettorie);
    Dati.AreaLavoroX = d.AreaLavoroX;
    Dati.AreaLavoroY = d.AreaLavoroY;
    // Both drawings are sized as scale times work area; for example, s = 2 and AreaLavoroX = 500
    // give a width of 1000.
    for (TImage *img : {Disegno_IMG, Mappa_IMG}) {
        img->SetWidth(static_cast<Single>(s * Dati.AreaLavoroX));
        img->SetHeight(static_cast<Single>(s * Dati.AreaLavoroY));
    }
    // The messages come after the install: the loader's warnings first, then the interval warning.
    for (const QString &a : d.Avvisi)
        rtl::ShowMessage(a);
    if (!avviso.isEmpty())
        rtl::ShowMessage(avviso);
}

void TMenuGEN::InstallaTraiettorie(const QString &percorso, bool ssam)
{
    // A VESPARO file is installed and the method ends; only the SSAM path goes on to the
    // conversion offer.
    if (!ssam) {
        InstallaArchivio(Carica_da_VESPARO::LeggiFileTraiettorie(percorso), percorso);
        return;
    }
    InstallaArchivio(Carica_da_SSAM::LeggiFileTraiettorie(percorso), percorso);
    // The offer runs after the install because it reads the dataset name and trajectories just
    // stored in Dati, and it is skipped during a multiple analysis.
    if (!Dati.AnalisiMultipla)
        Carica_da_SSAM::OffriConversione(*DialogoSalva, Dati.NomeDelFile, Dati.Traiettorie);
}

void TMenuGEN::CaricaTraiettorieVESPARO(const QString &percorso)
{
    MostraRifiuto([&] { InstallaTraiettorie(percorso, false); });
}

void TMenuGEN::CaricaTraiettorieSSAM(const QString &percorso)
{
    MostraRifiuto([&] { InstallaTraiettorie(percorso, true); });
}

void TMenuGEN::CaricaRete(const QString &percorso)
{
    MostraRifiuto([&] {
        // The file is read before any member is written, so a refused file leaves the current
        // network in place.
        CostruzioneArchivio::DatiRete rete = Carica_Ostacoli::LeggiFileOstacoli(percorso);
        const Real s = LeggiScala(false);
        Dati.Ostacoli = std::move(rete.Ostacoli);
        Dati.Archi = std::move(rete.Archi);
        Dati.scala = s;
        // The drawing sizes use the work area of the trajectories already loaded, because the
        // network file does not change it.
        const Single w = static_cast<Single>(Dati.AreaLavoroX * s);
        const Single h = static_cast<Single>(Dati.AreaLavoroY * s);
        Disegno_IMG->ImpostaDimensioni(w, h);
        Sbandamenti_IMG->ImpostaDimensioni(w, h);
        // The obstacles and arcs are drawn only after they are stored in Dati.
        Animazione->DisegnaOstacoli();
        Animazione->DisegnaArchi();
        if (!rete.Avviso.isEmpty())
            rtl::ShowMessage(rete.Avviso);
    });
}

TOpzioniAnalisi TMenuGEN::Opzioni() const
{
    // The options hold the five edit fields themselves, so each value is read from the field when
    // it is asked for.
    return {scala_TXT, LimiteEnergiaMinima_TXT, Angolo_TXT, LatoArea_TXT, TempoDistrazione_TXT};
}
Real TMenuGEN::ScalaControllata() const { return LeggiScala(false); }
