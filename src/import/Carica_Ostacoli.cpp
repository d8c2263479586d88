/*
 * Reads a road network file through the shared read-and-parse step.
 */
#include "Carica_Ostacoli.h"
#include "Installazione.h"

namespace Carica_Ostacoli {

CostruzioneArchivio::DatiRete LeggiFileOstacoli(const QString &path)
{
    return Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiFileRete);
}

} // namespace Carica_Ostacoli
