#pragma once
// Geometric primitives of the collision search: the meeting point of two segments, the
// corners of a vehicle rectangle, and the test of a projected rectangle against a vehicle.
// Plain functions over plain data; the main window's methods are thin wrappers around them.
#include <array>
#include <span>
#include "Modello.h"

// A projected rectangle: corners 0..3, then [4] = (largest x, largest y) and
// [5] = (smallest x, smallest y) of the corners.
using SpigoliProiettati = std::array<TPointF, 6>;

// Slope and intercept of y = m x + q through two points; a vertical line gets the slope 1e100.
void CreaEquazioneRetta(TPointF Pa, TPointF Pb, Extended &m, Extended &q);

// End-point test of two segments on one line: true only when (X, Y) is the corner
// (largest x, largest y) of A and B.
bool Sovrapposizione(TPointF A, TPointF B, Extended X, Extended Y);

// True when the two segments (the unbounded lines with EstendiLinee) meet. PuntoIntersezione
// gets the crossing point of lines that are not parallel; for two segments on one line
// reported as meeting, the end point that passed the end-point test.
bool IntersezioneTraDueLinee(TPointF Linea1_Pinizio, TPointF Linea1_Pfine, TPointF Linea2_Pinizio,
                             TPointF Linea2_Pfine, bool EstendiLinee, TPointF &PuntoIntersezione);

// Edge e of the rectangle S (corners S[0..3]) against edge f of the quadrilateral O, e outer and
// f inner, in order; at the first pair that meets, Centro gets the meeting point, e and f are
// returned through SpigoloS and SpigoloO and the result is true.
bool LatiInContatto(const TPointF *S, const std::array<TPointF, 4> &O, TPointF &Centro,
                    Integer &SpigoloS, Integer &SpigoloO);

// Box pre-test, then the edges of S (six points) against the corners of O.
bool RettangoloControVeicolo(const Veicolo &O, const TPointF *S, TPointF &Centro);

// Corners 1, 2 and 3 of a rectangle from corner 0 (AltroSinistro), the heading Rotazione in
// degrees, the length along the heading and the width toward the heading minus 90 degrees.
void CalcolaSpigoliDelVeicolo(TPointF AltroSinistro, Real Rotazione, Real Lunghezza,
                              Real Larghezza, TPointF &AltoDestro, TPointF &BassoDestro,
                              TPointF &BassoSinistro);

// The cosines and sines CalcolaSpigoliDelVeicolo takes of a heading: the heading and the
// heading minus 90 degrees. Computed once, they rebuild any number of rectangles of that heading
// with the same corners, bit for bit, as CalcolaSpigoliDelVeicolo.
struct TrigonometriaRotazione {
    Extended cr = 1, sr = 0, cs = 0, ss = -1;
};
TrigonometriaRotazione TrigonometriaDi(Real Rotazione);
void CalcolaSpigoliDelVeicolo(TPointF AltroSinistro, const TrigonometriaRotazione &trig,
                              Real Lunghezza, Real Larghezza, TPointF &AltoDestro,
                              TPointF &BassoDestro, TPointF &BassoSinistro);

// As CalcolaSpigoliDelVeicolo, writing the corners to s.AltoDestro, s.BassoDestro, s.BassoSinistro.
void ValutaSpigoliDelVeicolo(StatoMenuGE &s, TPointF AltroSinistro, Real Rotazione,
                             Real Lunghezza, Real Larghezza);

// The projected rectangle SpigoliVeicolo (six points) against item ID_VeicoloEsaminare of
// instant ID_TempoEsaminare; on true s.CentroCollisione holds the meeting point.
bool VeicoliInCollisione(StatoMenuGE &s, Integer ID_TempoEsaminare, Integer ID_VeicoloEsaminare,
                         std::span<const TPointF> SpigoliVeicolo);
