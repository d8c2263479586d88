// Temporary empty loaders so the tree links until the loaders are written.
#include "Carica_Ostacoli.h"
#include "Carica_da_SSAM.h"
#include "Carica_da_VESPARO.h"

void Carica_da_VESPARO::CaricaFileTraiettorie(const QString &) {}
void Carica_da_SSAM::CaricaFileTraiettorie(const QString &) {}
void Carica_Ostacoli::CaricaFileOstacoli(const QString &) {}
