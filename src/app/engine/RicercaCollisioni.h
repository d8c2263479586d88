#pragma once
// The distraction projection: the examined vehicle, as it was at the previous instant, moved on
// at constant speed straight on and drifting left and right, step by step up to the maximum
// distraction time; the first collision per direction goes into a TCollisione.
#include "Geometria.h"

// What a candidate search of one direction at one step found: the position of what was hit
// (-1 for nothing) and, for obstacles, the angle between the two edges that met.
struct EsitoRicerca {
    Integer indice = -1;
    Real angolo = -1.0;
};

// The candidates of one direction at step k: S is the projected rectangle, identificativo the
// examined vehicle's number. On a hit s.CentroCollisione holds the meeting point.
using CercaCollisione = EsitoRicerca (*)(StatoMenuGE &s, Integer k, Integer identificativo,
                                         const SpigoliProiettati &S);

// The projection shared by the vehicle and the obstacle search. ConAngoli: the record's angle
// fields are reset and filled (obstacle search). True when any direction found a collision.
bool ProiettaDistrazione(StatoMenuGE &s, TCollisione &c, Integer ID_TempoEsaminare,
                         Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione,
                         bool ConAngoli, CercaCollisione cerca);

// Plain scan of the vehicles of instant k: the first item whose identificativo differs from the
// examined one and whose rectangle S meets. This is the reference for any faster search.
EsitoRicerca CercaVeicoloInCollisione(StatoMenuGE &s, Integer k, Integer identificativo,
                                      const SpigoliProiettati &S);

// The vehicle search of item ID_VeicoloEsame of instant ID_TempoEsaminare, into c.
bool DistrazioneConCollisione(StatoMenuGE &s, TCollisione &c, Integer ID_TempoEsaminare,
                              Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione);
