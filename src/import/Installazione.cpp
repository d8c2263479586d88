#include "Installazione.h"
#include <QAction>
#include <QLineEdit>
#include "app/MenuGE.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"

namespace Installazione {

bool LeggiFile(const QString &percorso, QByteArray &dati)
{
    try {
        dati = rtl::LeggiFileUtf8(percorso);
        return true;
    } catch (const rtl::Errore &e) {
        rtl::ShowMessage(CostruzioneArchivio::MessaggioErrore(percorso, 0, e.message()));
        return false;
    }
}

void InstallaArchivio(CostruzioneArchivio::DatiArchivio &&d, const QString &percorso)
{
    TMenuGEN *m = MenuGEN;
    // The separator the load leaves in force is the comma; the scale text is read with it.
    const Real s = rtl::StrToFloat(TMenuGEN::Campo(m->scala_TXT), QLatin1Char(','));
    const QString avviso = CostruzioneArchivio::AvvisoIntervalli(d.Traiettorie, d.PassoTemporale);

    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    m->NomeDelFile = CostruzioneArchivio::NomeDataset(percorso);
    m->setWindowTitle(QStringLiteral("Analisi distrazione alla guida - ing. Brunskel - ") +
                      m->NomeDelFile);
    if (!(m->AnalisiMultipla && m->AnalizzaFileSingolarmente_CHK->isChecked())) {
        m->CartellaDelFile = CostruzioneArchivio::CartellaDi(percorso);
        m->CaricaListaFile(m->CartellaDelFile + QLatin1Char('/'));
    }
    m->Traiettorie = std::move(d.Traiettorie);
    m->AreaLavoroX = d.AreaLavoroX;
    m->AreaLavoroY = d.AreaLavoroY;
    for (TImage *img : {m->Disegno_IMG, m->Mappa_IMG}) {
        img->SetWidth(static_cast<Single>(s * m->AreaLavoroX));
        img->SetHeight(static_cast<Single>(s * m->AreaLavoroY));
    }
    if (!avviso.isEmpty())
        rtl::ShowMessage(avviso);
}

} // namespace Installazione
