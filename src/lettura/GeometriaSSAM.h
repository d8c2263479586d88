#pragma once
// The two small geometry routines the SSAM conversion uses.
#include "rtl/Tipi.h"

namespace Carica_da_SSAM {

// Direction in degrees, 0 up to but excluding 360, of the vector from (x1, y1) to (x2, y2).
Real DirezioneVettore(Real x1, Real y1, Real x2, Real y2);

// The vector of length d perpendicular to the segment (x1, y1)-(x2, y2), the segment's
// direction turned by +90 degrees, into ScostamentoX and ScostamentoY.
void CalcolaScostamentoCoordinate(Real x1, Real y1, Real x2, Real y2, Real d);

// The same offset and slope without touching the unit's variables, for several threads.
struct Scostamento {
    Real X = 0, Y = 0, Coefficiente = 0;
};
Scostamento CalcolaScostamento(Real x1, Real y1, Real x2, Real y2, Real d);

extern Real ScostamentoX, ScostamentoY, CoefficienteAngolare;

} // namespace Carica_da_SSAM
