#pragma once
// Geometric primitives of the collision search: the meeting point of two segments, the
// corners of a vehicle rectangle, and the rectangle tests built on them.
// Plain functions over plain data; the main window's methods are thin wrappers around them.
#include <span>
#include "Modello.h"

// Corners 1, 2 and 3 of a rectangle from corner 0 (AltroSinistro), the heading Rotazione in
// degrees, the length along the heading and the width toward the heading minus 90 degrees.
void CalcolaSpigoliDelVeicolo(TPointF AltroSinistro, Real Rotazione, Real Lunghezza,
                              Real Larghezza, TPointF &AltoDestro, TPointF &BassoDestro,
                              TPointF &BassoSinistro);

// As CalcolaSpigoliDelVeicolo, writing the corners to s.AltoDestro, s.BassoDestro, s.BassoSinistro.
void ValutaSpigoliDelVeicolo(StatoMenuGE &s, TPointF AltroSinistro, Real Rotazione,
                             Real Lunghezza, Real Larghezza);
