#pragma once
// SSAM trajectory files into the main window's store, with the offer to save them
// as a trajectory table; the conversion's geometry is in the reader.
#include <QString>
#include "lettura/GeometriaSSAM.h"

namespace Carica_da_SSAM {

// All or nothing: a bad file shows one message and leaves the current dataset loaded.
void CaricaFileTraiettorie(const QString &path);

} // namespace Carica_da_SSAM
