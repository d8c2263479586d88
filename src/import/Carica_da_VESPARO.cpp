#include "Carica_da_VESPARO.h"
#include "Installazione.h"
#include "LetturaFile.h"

namespace Carica_da_VESPARO {

bool CaricaFileTraiettorie(const QString &path)
{
    CostruzioneArchivio::DatiArchivio d;
    if (!Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiTabellaTraiettorie, d))
        return false;
    Installazione::InstallaArchivio(std::move(d), path);
    return true;
}

} // namespace Carica_da_VESPARO
