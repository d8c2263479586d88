/*
 * Reads trajectory tables through the shared read-and-parse step with the tab-separated table
 * reader.
 */
#include "Carica_da_VESPARO.h"
#include "Installazione.h"
#include "lettura/LetturaFile.h"

namespace Carica_da_VESPARO {

CostruzioneArchivio::DatiArchivio LeggiFileTraiettorie(const QString &path)
{
    return Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiTabellaTraiettorie);
}

} // namespace Carica_da_VESPARO
