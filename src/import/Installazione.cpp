#include "Installazione.h"
#include "rtl/FileTesto.h"

namespace Installazione {

QByteArray LeggiFile(const QString &percorso)
{
    try {
        return rtl::LeggiFileUtf8(percorso);
    } catch (const rtl::Errore &e) {
        CostruzioneArchivio::Rifiuta(percorso, 0, e.message());
    }
}

} // namespace Installazione
