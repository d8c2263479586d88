#pragma once
// The road network file (obstacles and arcs) into the main window's lists, then drawn.
#include <QString>

namespace Carica_Ostacoli {

// All or nothing: a bad file shows one message and leaves the current network loaded.
void CaricaFileOstacoli(const QString &path);

} // namespace Carica_Ostacoli
