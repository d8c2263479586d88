/*
 * Plane geometry for the SSAM import: the direction of a segment in degrees, and an offset across
 * it that is left in shared globals.
 */
#include <cmath>
#include "Carica_da_SSAM.h"

namespace Carica_da_SSAM {

// Outputs of CalcolaScostamentoCoordinate, read by the caller right after each call.
Real ScostamentoX = 0, ScostamentoY = 0, CoefficienteAngolare = 0;

Real DirezioneVettore(Real x1, Real y1, Real x2, Real y2)
{
    const Real dx = x2 - x1, dy = y2 - y1;
    if (dx >= 0 && dy == 0) return 0;
    if (dx < 0 && dy == 0) return 180;
    if (dx == 0 && dy > 0) return 90;
    if (dx == 0 && dy < 0) return 270;
    // The axis cases above avoid dividing by zero. Since atan gives -90..90, dx<0 adds 180 and
    // dy<0 adds 360: dx=-1, dy=1 gives -45+180=135.
    const Real a = std::atan(dy / dx) * 180.0 / M_PI;
    if (dx < 0) return a + 180.0;
    if (dy < 0) return a + 360.0;
    return a;
}

void CalcolaScostamentoCoordinate(Real x1, Real y1, Real x2, Real y2, Real d)
{
    CoefficienteAngolare = 0;
    if (x1 == x2) {
        ScostamentoX = d;
        ScostamentoY = 0;
    } else if (y1 == y2) {
        ScostamentoX = 0;
        ScostamentoY = d;
    } else {
        const Real m = (y2 - y1) / (x2 - x1);
        CoefficienteAngolare = m;
        // Length d across a segment of slope m: for m=1, X is about 0.707·d and Y equals X.
        ScostamentoX = std::sqrt(std::fabs(1.0 / (1.0 + 1.0 / (m * m)))) * d;
        ScostamentoY = std::fabs((-1.0 / m) * ScostamentoX);
    }
    if (y1 < y2) ScostamentoX = -ScostamentoX;
    if (x1 > x2) ScostamentoY = -ScostamentoY;
}

} // namespace Carica_da_SSAM
