#pragma once
// The road network drawn on a pair of pictures (energy drawing and drift-type drawing):
// every element a filled polygon of its four corners times the drawing scale.
#include <QImage>
#include "engine/Modello.h"

void DisegnaOstacoli(QImage &disegno, QImage &sbandamenti, Real scala,
                     const rtl::TStringList<Ostacolo> &ostacoli);
void DisegnaArchi(QImage &disegno, QImage &sbandamenti, Real scala,
                  const rtl::TStringList<Arco> &archi);
