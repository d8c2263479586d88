#include "Carica_da_VESPARO.h"
#include "Installazione.h"
#include "lettura/LetturaFile.h"

namespace Carica_da_VESPARO {

void CaricaFileTraiettorie(const QString &path)
{
    CostruzioneArchivio::DatiArchivio d;
    if (Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiTabellaTraiettorie, d))
        Installazione::InstallaArchivio(std::move(d), path);
}

} // namespace Carica_da_VESPARO
