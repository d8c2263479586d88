/*
 * Provides the geometry of the collision search. Edges are turned into slope and intercept in
 * Extended precision, IntersezioneTraDueLinee solves two such lines, and the result is checked
 * against both segments' ranges. LatiInContatto applies this to each edge pair of a rectangle and
 * a quadrilateral, and RettangoloControVeicolo puts a bounding-box rejection in front.
 * TrigonometriaDi and CalcolaSpigoliDelVeicolo build the corners of a rectangle from one corner, a
 * heading and its size; the remaining functions are wrappers writing into StatoMenuGE.
 */
#include "Geometria.h"
#include <algorithm>
#include <cmath>
#include "Angoli.h"

namespace {
// The negative tolerance lets a point lie slightly outside the bounds. With a=0, b=10 and
// X=10.0000005, the product is about -5e-6, which still passes. Because the tolerance applies to a
// product, its reach in x shrinks as the segment grows.
constexpr Extended Tolleranza = -1e-5L;

// (a - X)(X - b) within the tolerance: X lies between a and b.
inline bool Compreso(float a, float b, Extended X)
{
    return (a - X) * (X - b) >= Tolleranza;
}
}

void CreaEquazioneRetta(TPointF Pa, TPointF Pb, Extended &m, Extended &q)
{
    // Every vertical line gets the same slope, so two verticals count as parallel. Their q = Pa.Y
    // - 1e100·Pa.X still differs when their x differs.
    if (Pa.X == Pb.X)
        m = 1e100L;
    else
        m = (static_cast<Extended>(Pb.Y) - Pa.Y) / (static_cast<Extended>(Pb.X) - Pa.X);
    q = Pa.Y - m * Pa.X;
}

bool Sovrapposizione(TPointF A, TPointF B, Extended X, Extended Y)
{
    // Both bounds of each axis are the larger end coordinate.
    const float maxX = std::max(A.X, B.X);
    const float maxY = std::max(A.Y, B.Y);
    if (X < maxX) return false;
    if (X > maxX) return false;
    if (Y < maxY) return false;
    if (Y > maxY) return false;
    return true;
}

bool IntersezioneTraDueLinee(TPointF Linea1_Pinizio, TPointF Linea1_Pfine, TPointF Linea2_Pinizio,
                             TPointF Linea2_Pfine, bool EstendiLinee, TPointF &PuntoIntersezione)
{
    Extended m1, q1, m2, q2;
    CreaEquazioneRetta(Linea1_Pinizio, Linea1_Pfine, m1, q1);
    CreaEquazioneRetta(Linea2_Pinizio, Linea2_Pfine, m2, q2);

    // Parallel lines are detected by exact equality of their slopes.
    if (m1 == m2) {
        if (q1 != q2)
            return false;
        if (EstendiLinee)
            return true;
        // Each end point of one segment is tried against the other segment; the first that passes
        // becomes the meeting point.
        const TPointF *estremi[4][3] = {
            {&Linea2_Pinizio, &Linea2_Pfine, &Linea1_Pinizio},
            {&Linea2_Pinizio, &Linea2_Pfine, &Linea1_Pfine},
            {&Linea1_Pinizio, &Linea1_Pfine, &Linea2_Pinizio},
            {&Linea1_Pinizio, &Linea1_Pfine, &Linea2_Pfine},
        };
        for (const auto &e : estremi)
            if (Sovrapposizione(*e[0], *e[1], e[2]->X, e[2]->Y)) {
                PuntoIntersezione = *e[2];
                return true;
            }
        return false;
    }

    // Solving m1·x + q1 = m2·x + q2. X is read back from the stored float, so y is computed at the
    // rounded x.
    PuntoIntersezione.X = static_cast<float>((q2 - q1) / (m1 - m2));
    const Extended X = PuntoIntersezione.X;
    // y from the line with the smaller slope, so a vertical line never gives it
    if (fabsl(m2) <= fabsl(m1))
        PuntoIntersezione.Y = static_cast<float>(m2 * X + q2);
    else
        PuntoIntersezione.Y = static_cast<float>(m1 * X + q1);
    if (EstendiLinee)
        return true;

    const Extended Y = PuntoIntersezione.Y;
    // The point must lie within both coordinate ranges of both segments, each within the
    // tolerance.
    return Compreso(Linea1_Pinizio.X, Linea1_Pfine.X, X) && Compreso(Linea1_Pinizio.Y, Linea1_Pfine.Y, Y)
        && Compreso(Linea2_Pinizio.X, Linea2_Pfine.X, X) && Compreso(Linea2_Pinizio.Y, Linea2_Pfine.Y, Y);
}

bool LatiInContatto(const TPointF *S, const std::array<TPointF, 4> &O, TPointF &Centro,
                    Integer &SpigoloS, Integer &SpigoloO)
{
    // All 16 edge pairs are tried, rectangle edge outer, so the lowest e, then the lowest f, is
    // reported.
    for (Integer e = 0; e < 4; ++e)
        for (Integer f = 0; f < 4; ++f) {
            TPointF P;
            if (IntersezioneTraDueLinee(S[e], S[(e + 1) % 4], O[f], O[(f + 1) % 4], false, P)) {
                Centro = P;
                SpigoloS = e;
                SpigoloO = f;
                return true;
            }
        }
    return false;
}

bool RettangoloControVeicolo(const Veicolo &O, const TPointF *S, TPointF &Centro)
{
    const TPointF &Max = O.VeicoloDisegno_Spigolo_Max, &Min = O.VeicoloDisegno_Spigolo_Min;
    // Boxes that only touch go on to the edge test.
    if (S[4].X < Min.X || S[5].X > Max.X || S[4].Y < Min.Y || S[5].Y > Max.Y)
        return false;
    Integer e, f;
    return LatiInContatto(S, O.VeicoloDisegno_Vettore_Spigoli, Centro, e, f);
}

TrigonometriaRotazione TrigonometriaDi(Real Rotazione)
{
    const Real r = Rotazione * GradiInRadianti;
    // This is Rotazione minus 90 degrees in radians, so cs = sin R and ss = -cos R. Rotazione 0
    // gives 1, 0, 0, -1, the struct's defaults.
    const Real s = (90.0 - Rotazione) * -1.0 * GradiInRadianti;
    return {cosl(r), sinl(r), cosl(s), sinl(s)};
}

void CalcolaSpigoliDelVeicolo(TPointF AltroSinistro, const TrigonometriaRotazione &trig,
                              Real Lunghezza, Real Larghezza, TPointF &AltoDestro,
                              TPointF &BassoDestro, TPointF &BassoSinistro)
{
    const Extended L = Lunghezza, W = Larghezza;
    // Corner 1 lies at the length along the heading.
    AltoDestro.X = static_cast<float>(AltroSinistro.X + L * trig.cr);
    AltoDestro.Y = static_cast<float>(AltroSinistro.Y + L * trig.sr);
    // from the stored single-precision corner 1
    BassoDestro.X = static_cast<float>(AltoDestro.X + W * trig.cs);
    BassoDestro.Y = static_cast<float>(AltoDestro.Y + W * trig.ss);
    // Corners 2 and 3 are offset by the width toward the heading minus 90. Corner 0 at (0,0) with
    // heading 0, length 4 and width 2 gives (4,0), (4,-2) and (0,-2).
    BassoSinistro.X = static_cast<float>(AltroSinistro.X + W * trig.cs);
    BassoSinistro.Y = static_cast<float>(AltroSinistro.Y + W * trig.ss);
}

void CalcolaSpigoliDelVeicolo(TPointF AltroSinistro, Real Rotazione, Real Lunghezza,
                              Real Larghezza, TPointF &AltoDestro, TPointF &BassoDestro,
                              TPointF &BassoSinistro)
{
    CalcolaSpigoliDelVeicolo(AltroSinistro, TrigonometriaDi(Rotazione), Lunghezza, Larghezza,
                             AltoDestro, BassoDestro, BassoSinistro);
}

void ValutaSpigoliDelVeicolo(StatoMenuGE &s, TPointF AltroSinistro, Real Rotazione,
                             Real Lunghezza, Real Larghezza)
{
    CalcolaSpigoliDelVeicolo(AltroSinistro, Rotazione, Lunghezza, Larghezza, s.AltoDestro,
                             s.BassoDestro, s.BassoSinistro);
}

bool VeicoliInCollisione(StatoMenuGE &s, Integer ID_TempoEsaminare, Integer ID_VeicoloEsaminare,
                         std::span<const TPointF> SpigoliVeicolo)
{
    const Veicolo &O = *s.Traiettorie.at(ID_TempoEsaminare).Objects(ID_VeicoloEsaminare);
    return RettangoloControVeicolo(O, SpigoliVeicolo.data(), s.CentroCollisione);
}
