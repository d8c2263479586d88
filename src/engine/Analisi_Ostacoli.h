#pragma once
// Collisions of the examined vehicles with the obstacles of the road network.
#include <span>
#include "RicercaCollisioni.h"

namespace Analisi_Ostacoli {

// The projected rectangle (its first four points) against obstacle k of s.Ostacoli, without a
// box pre-test. On true s.CentroCollisione holds the meeting point and the four Spigolo
// variables name the vehicle edge and the obstacle edge that met.
bool VeicoloInCollisioneConOstacolo(ContestoAnalisi &s, Integer k, std::span<const TPointF> Spigoli);

// Angle in degrees at C between the vehicle edge and the obstacle edge that met: each edge is
// represented by its corner with the larger x (on equal x the larger y).
Real AngoloFraRette(TPointF C, TPointF VeicoloInizio, TPointF VeicoloFine, TPointF OstacoloInizio,
                    TPointF OstacoloFine);

// Obstacle o against the projected rectangle S, as the plain scan tests it; on a hit a holds
// the meeting point and the edges that met, and the result carries o and their angle.
EsitoRicerca ProvaOstacolo(const StatoMenuGE &s, Integer o, const SpigoliProiettati &S, Appunti &a);

// Every obstacle in list order; the first that S meets, with the angle of the edges that met.
// This is the reference for any faster search.
class ScansioneOstacoli : public RicercaSuStato {
public:
    using RicercaSuStato::RicercaSuStato;
    EsitoRicerca Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                       LavoroRicerca &w) const override;
};

// The obstacle search of item ID_VeicoloEsame of instant ID_TempoEsaminare, into c.
bool DistrazioneConCollisioneConOstacoli(ContestoAnalisi &s, TCollisione &c, Integer ID_TempoEsaminare,
                                         Integer ID_VeicoloEsame, Real angolo,
                                         Real DurataDistrazione);

} // namespace Analisi_Ostacoli
