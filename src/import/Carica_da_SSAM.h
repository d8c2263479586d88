#pragma once
#include <QString>

namespace Carica_da_SSAM {
// Loads an SSAM trajectory file into the trajectory store.
void CaricaFileTraiettorie(const QString &path);
}
