#pragma once
#include <QString>

namespace Carica_Ostacoli {
// Loads a network file into the obstacle and arc lists.
void CaricaFileOstacoli(const QString &path);
}
