#pragma once
// Trajectory tables (tab-separated, decimal comma), read for the main window to install.
#include <QString>
#include "lettura/CostruzioneArchivio.h"

namespace Carica_da_VESPARO {

// All or nothing: a bad file is refused (CostruzioneArchivio::ErroreCaricamento) and gives
// nothing, so the current dataset stays.
CostruzioneArchivio::DatiArchivio LeggiFileTraiettorie(const QString &path);

} // namespace Carica_da_VESPARO
