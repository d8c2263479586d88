#pragma once
#include <QString>

namespace Carica_da_VESPARO {
// Loads a trajectory table into the trajectory store.
void CaricaFileTraiettorie(const QString &path);
}
