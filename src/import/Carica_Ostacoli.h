#pragma once
// The road network file (obstacles and arcs), read for the main window to install and draw.
#include <QString>
#include <optional>
#include "lettura/LetturaFile.h"

namespace Carica_Ostacoli {

// All or nothing: a bad file shows one message and gives nothing, so the current network stays.
std::optional<CostruzioneArchivio::DatiRete> LeggiFileOstacoli(const QString &path);

} // namespace Carica_Ostacoli
