#pragma once
// What the evaluation of a hit computes before it touches a run: the values of a collision
// between two vehicles or with an obstacle, the probability curves and the evaluations of the
// three directions of an examined vehicle. Plain values over the state, read only, so the
// searches compute them ahead on any thread and the run applies them (MenuGE_Analisi.h).
#include <QByteArray>
#include <optional>
#include "Modello.h"
#include "rtl/Tipi.h"

namespace MenuGE {

// The examined vehicle's heading in direction tipo (0 front, 1 left drift, 2 right drift), normalised.
Real IntestazioneDirezione(Real Angolo, Real LimiteAngolo, int tipo);

// Values of one hit between two vehicles.
struct ValoriCollisione {
    Real A1 = 0, A2 = 0, dA = 0;
    Real E = 0, D = 0, G = 0, Ee = 0, Ec = 0, W = 0;
};
ValoriCollisione ValutaCollisioneVeicoli(Real V1, Real m1, Real A1, Real V2, Real m2, Real A2,
                                         Real T0, Real IstanteCollisione);

// Energy and speed vector of a hit on an obstacle; elastic only when Tipo is "elastico".
struct ValoriOstacolo {
    Real A1 = 0, A2 = 0, dA = 0, E = 0, W = 0;
    bool Elastico = false;
};
ValoriOstacolo ValutaCollisioneOstacolo(Real V1, Real m1, Real A1, const Ostacolo &O);

// The four probability curves of a speed vector in km/h, at most 1, extended precision.
long double ProbabilitaMortiSenzaCinture(Real v);
long double ProbabilitaMortiConCinture(Real v);
long double ProbabilitaFeritiSenzaCinture(Real v);
long double ProbabilitaFeritiConCinture(Real v);

// The with-belt probabilities a grid cell adds for a speed vector, as Real.
struct ProbabilitaGriglia {
    Real Morti = 0, Feriti = 0;
};
ProbabilitaGriglia ProbabilitaPerGriglia(Real VettoreVelocita);

// The four curves of one speed vector, computed once for the arrays and the grid.
struct ProbabilitaCurve {
    long double MortiSenza = 0, MortiCon = 0, FeritiSenza = 0, FeritiCon = 0;
    ProbabilitaGriglia PerGriglia() const
    {
        return {static_cast<Real>(MortiCon), static_cast<Real>(FeritiCon)};
    }
};
ProbabilitaCurve CalcolaProbabilita(Real VettoreVelocita);
// One direction of a collision record as the evaluations read it.
struct ColpoRegistrato {
    bool Colpito = false;
    Integer ID = -1, ID_Istante = -1;
    Real Tempo = 0;
    TPointF Centro;
};
// Direction tipo (0 front, 1 left drift, 2 right drift) of c.
ColpoRegistrato LeggiColpo(const TCollisione &c, int tipo);
// True when val (an evaluation of the three directions) was computed from the hits c records.
template <class Valutazione>
bool Corrisponde(const Valutazione &val, const TCollisione &c)
{
    if (val.Precedente != c.ID_VeicoloEsame_IstantePrecedente)
        return false;
    for (int tipo = 0; tipo < 3; ++tipo) {
        const ColpoRegistrato &a = val.Direzioni[tipo], b = LeggiColpo(c, tipo);
        if (a.Colpito != b.Colpito || (a.Colpito && (a.ID != b.ID || a.ID_Istante != b.ID_Istante ||
                                                     !rtl::BitUguali(a.Tempo, b.Tempo) ||
                                                     !rtl::BitUguali(a.Centro, b.Centro))))
            return false;
    }
    return true;
}

// What the evaluation of the vehicle hits of one examined vehicle computes before it touches
// the run: the values of every direction hit, the probabilities of those that pass the energy
// threshold, and the row texts. It only reads the state, so any thread may compute it.
struct ValutazioneVeicoli {
    struct Direzione : ColpoRegistrato {
        ValoriCollisione x;
        bool Probabilita = false;   // the curves of x.W below are computed
        ProbabilitaCurve p;
    };
    Integer Istante = -1, Veicolo = -1;   // t and v of the examined vehicle
    Integer Precedente = -1;
    Direzione Direzioni[3];          // front, left drift, right drift
    // The examined vehicle's columns and those of the directions hit, packed, when made ahead
    // for a shown table.
    std::optional<QByteArray> Riga;
};
// With ConTesti the row texts too; they are needed only while the table is shown.
ValutazioneVeicoli CalcolaValutazioneVeicoli(const StatoMenuGE &s, const TCollisione &c, Integer t,
                                             Integer v, bool ConTesti = true);


} // namespace MenuGE

namespace Analisi_Ostacoli {
// What the evaluation of the obstacle hits of one examined vehicle computes before it touches
// the run; any thread may compute it.
struct ValutazioneOstacoli {
    struct Direzione : MenuGE::ColpoRegistrato {
        MenuGE::ValoriOstacolo x;
        bool Probabilita = false;
        MenuGE::ProbabilitaCurve p;
    };
    Integer Precedente = -1;
    Direzione Direzioni[3];
};
ValutazioneOstacoli CalcolaValutazioneOstacoli(const StatoMenuGE &s, const TCollisione &c, Integer t);
}
