// Temporary empty handlers so the tree links until their commands are written.
#include "MenuGE.h"

void TMenuGEN::Analisi_multipla_MENClick(QObject *) {}
