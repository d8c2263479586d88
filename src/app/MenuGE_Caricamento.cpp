// The main window's loads: the loaders read the file into new data, and only a complete load
// is installed here and drawn.
#include <QAction>
#include <QLineEdit>
#include "MenuGE.h"
#include "import/Carica_Ostacoli.h"
#include "import/Carica_da_SSAM.h"
#include "import/Carica_da_VESPARO.h"
#include "lettura/CostruzioneArchivio.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"
#include "windows/Animazion.h"

void TMenuGEN::InstallaArchivio(CostruzioneArchivio::DatiArchivio &&d, const QString &percorso)
{
    // The separator the load leaves in force is the comma; the scale text is read with it.
    const Real s = Opzioni().Scala(QLatin1Char(','));
    const QString avviso = CostruzioneArchivio::AvvisoIntervalli(d.Traiettorie, d.PassoTemporale);

    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    NomeDelFile = CostruzioneArchivio::NomeDataset(percorso);
    setWindowTitle(QStringLiteral("Analisi distrazione alla guida - ing. Brunskel - ") + NomeDelFile);
    if (!(AnalisiMultipla && AnalizzaFileSingolarmente_CHK->isChecked())) {
        CartellaDelFile = CostruzioneArchivio::CartellaDi(percorso);
        CaricaListaFile(CartellaDelFile + QLatin1Char('/'));
    }
    Traiettorie = std::move(d.Traiettorie);
    AreaLavoroX = d.AreaLavoroX;
    AreaLavoroY = d.AreaLavoroY;
    for (TImage *img : {Disegno_IMG, Mappa_IMG}) {
        img->SetWidth(static_cast<Single>(s * AreaLavoroX));
        img->SetHeight(static_cast<Single>(s * AreaLavoroY));
    }
    if (!avviso.isEmpty())
        rtl::ShowMessage(avviso);
}

bool TMenuGEN::CaricaTraiettorieVESPARO(const QString &percorso)
{
    auto d = Carica_da_VESPARO::LeggiFileTraiettorie(percorso);
    if (!d)
        return false;
    InstallaArchivio(std::move(*d), percorso);
    return true;
}

bool TMenuGEN::CaricaTraiettorieSSAM(const QString &percorso)
{
    auto d = Carica_da_SSAM::LeggiFileTraiettorie(percorso);
    if (!d)
        return false;
    InstallaArchivio(std::move(*d), percorso);
    if (!AnalisiMultipla)
        Carica_da_SSAM::OffriConversione(*DialogoSalva, NomeDelFile, Traiettorie);
    return true;
}

void TMenuGEN::CaricaRete(const QString &percorso)
{
    auto rete = Carica_Ostacoli::LeggiFileOstacoli(percorso);
    if (!rete)
        return;
    const Real s = LeggiScala(false);
    Ostacoli = std::move(rete->Ostacoli);
    Archi = std::move(rete->Archi);
    scala = s;
    const Single w = static_cast<Single>(AreaLavoroX * s);
    const Single h = static_cast<Single>(AreaLavoroY * s);
    Disegno_IMG->ImpostaDimensioni(w, h);
    Sbandamenti_IMG->ImpostaDimensioni(w, h);
    Animazione->DisegnaOstacoli();
    Animazione->DisegnaArchi();
}

TOpzioniAnalisi TMenuGEN::Opzioni() const
{
    return {scala_TXT, LimiteEnergiaMinima_TXT, Angolo_TXT, LatoArea_TXT, TempoDistrazione_TXT};
}
Real TMenuGEN::ScalaControllata() const { return LeggiScala(false); }
