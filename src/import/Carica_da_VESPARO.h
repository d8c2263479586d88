#pragma once
// Trajectory tables (tab-separated, decimal comma), read for the main window to install.
#include <QString>
#include <optional>
#include "lettura/CostruzioneArchivio.h"

namespace Carica_da_VESPARO {

// All or nothing: a bad file shows one message and gives nothing, so the current dataset stays.
std::optional<CostruzioneArchivio::DatiArchivio> LeggiFileTraiettorie(const QString &path);

} // namespace Carica_da_VESPARO
