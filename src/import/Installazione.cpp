#include "Installazione.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"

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

} // namespace Installazione
