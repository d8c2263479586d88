/*
 * Angle and offset helpers for the SSAM conversion. CalcolaScostamento returns the perpendicular
 * offset and slope of a segment. CalcolaScostamentoCoordinate stores that same result in the three
 * namespace variables, which every caller shares.
 */
#include <cmath>
#include "GeometriaSSAM.h"

namespace Carica_da_SSAM {

Real ScostamentoX = 0, ScostamentoY = 0, CoefficienteAngolare = 0;

Real DirezioneVettore(Real x1, Real y1, Real x2, Real y2)
{
    const Real dx = x2 - x1, dy = y2 - y1;
    // Axis-aligned vectors are answered directly, which keeps atan from dividing by zero; a zero
    // vector gives 0.
    if (dx >= 0 && dy == 0) return 0;
    if (dx < 0 && dy == 0) return 180;
    if (dx == 0 && dy > 0) return 90;
    if (dx == 0 && dy < 0) return 270;
    // atan gives -90 to 90; (1, -1) gives -45 + 360 = 315.
    const Real a = std::atan(dy / dx) * 180.0 / M_PI;
    if (dx < 0) return a + 180.0;
    if (dy < 0) return a + 360.0;
    return a;
}

Scostamento CalcolaScostamento(Real x1, Real y1, Real x2, Real y2, Real d)
{
    Scostamento s;
    if (x1 == x2) {
        s.X = d;
        s.Y = 0;
    } else if (y1 == y2) {
        s.X = 0;
        s.Y = d;
    } else {
        const Real m = (y2 - y1) / (x2 - x1);
        s.Coefficiente = m;
        // This is d·|m|/√(1+m²), with Y = d/√(1+m²), so the offset has length d; for m = 1 and d =
        // 2 both parts are about 1.414. The slope stays 0 for axis-aligned segments.
        s.X = std::sqrt(std::fabs(1.0 / (1.0 + 1.0 / (m * m)))) * d;
        s.Y = std::fabs((-1.0 / m) * s.X);
    }
    if (y1 < y2) s.X = -s.X;
    if (x1 > x2) s.Y = -s.Y;
    return s;
}

void CalcolaScostamentoCoordinate(Real x1, Real y1, Real x2, Real y2, Real d)
{
    const Scostamento s = CalcolaScostamento(x1, y1, x2, y2, d);
    CoefficienteAngolare = s.Coefficiente;
    ScostamentoX = s.X;
    ScostamentoY = s.Y;
}

} // namespace Carica_da_SSAM
