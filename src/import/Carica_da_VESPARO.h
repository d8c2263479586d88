#pragma once
// Trajectory tables (tab-separated, decimal comma) into the main window's store.
#include <QString>

namespace Carica_da_VESPARO {

// All or nothing: a bad file shows one message, leaves the current dataset loaded and
// gives false.
bool CaricaFileTraiettorie(const QString &path);

} // namespace Carica_da_VESPARO
