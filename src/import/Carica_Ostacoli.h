#pragma once
// The road network file (obstacles and arcs), read for the main window to install and draw.
#include <QString>
#include "lettura/LetturaFile.h"

namespace Carica_Ostacoli {

// All or nothing: a bad file is refused (CostruzioneArchivio::ErroreCaricamento) and gives
// nothing, so the current network stays.
CostruzioneArchivio::DatiRete LeggiFileOstacoli(const QString &path);

} // namespace Carica_Ostacoli
