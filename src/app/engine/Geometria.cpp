/*
 * Builds the other three corners of a vehicle rectangle from one corner, a heading in degrees, a
 * length and a width. ValutaSpigoliDelVeicolo stores the result in the shared state's corner
 * fields, where the drifting projection reads it back.
 */
#include "Geometria.h"
#include <cmath>

namespace {
constexpr double GradiInRadianti = 0.017453292519943295;
}

void CalcolaSpigoliDelVeicolo(TPointF AltroSinistro, Real Rotazione, Real Lunghezza,
                              Real Larghezza, TPointF &AltoDestro, TPointF &BassoDestro,
                              TPointF &BassoSinistro)
{
    const Real r = Rotazione * GradiInRadianti;
    // s is the heading minus 90 degrees, in radians. A heading of 0 gives s = -90 degrees, so the
    // width runs along (0, -1) while the length runs along (1, 0).
    const Real s = (90.0 - Rotazione) * -1.0 * GradiInRadianti;
    const Extended L = Lunghezza, W = Larghezza;
    const Extended cr = cosl(r), sr = sinl(r), cs = cosl(s), ss = sinl(s);
    AltoDestro.X = static_cast<float>(AltroSinistro.X + L * cr);
    AltoDestro.Y = static_cast<float>(AltroSinistro.Y + L * sr);
    // from the stored single-precision corner 1
    BassoDestro.X = static_cast<float>(AltoDestro.X + W * cs);
    BassoDestro.Y = static_cast<float>(AltoDestro.Y + W * ss);
    BassoSinistro.X = static_cast<float>(AltroSinistro.X + W * cs);
    BassoSinistro.Y = static_cast<float>(AltroSinistro.Y + W * ss);
}

void ValutaSpigoliDelVeicolo(StatoMenuGE &s, TPointF AltroSinistro, Real Rotazione,
                             Real Lunghezza, Real Larghezza)
{
    CalcolaSpigoliDelVeicolo(AltroSinistro, Rotazione, Lunghezza, Larghezza, s.AltoDestro,
                             s.BassoDestro, s.BassoSinistro);
}
