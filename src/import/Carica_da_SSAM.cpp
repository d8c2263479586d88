/*
 * Reads SSAM trajectory files through the shared read-and-parse step, and saves installed
 * trajectories as a trajectory table through a file dialog.
 */
#include "Carica_da_SSAM.h"
#include "Installazione.h"
#include "lettura/LetturaFile.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"

namespace Carica_da_SSAM {

void OffriConversione(rtl::TDialogoFile &d, const QString &nomeDataset,
                      const std::vector<ListaVeicoli> &traiettorie)
{
    d.DefaultExt = QStringLiteral("*.txt");
    d.Filter = QStringLiteral("file di testo|*.txt");
    d.FileName = nomeDataset;
    // A cancelled dialog writes nothing.
    if (!d.Execute())
        return;
    try {
        rtl::SalvaRighe(d.FileName, CostruzioneArchivio::TabellaConvertita(traiettorie));
    } catch (const rtl::Errore &e) {
        rtl::ShowMessage(e.message());
    }
}

CostruzioneArchivio::DatiArchivio LeggiFileTraiettorie(const QString &path)
{
    return Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiFileSSAM);
}

} // namespace Carica_da_SSAM
