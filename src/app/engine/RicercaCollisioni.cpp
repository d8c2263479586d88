/*
 * Moves the examined vehicle's rectangle from the previous instant forward at its constant speed
 * along three headings (straight, minus the angle, plus the angle), one step at a time. Each
 * step's rectangle, with its bounding box, goes to a search callback. The first hit per direction
 * is stored into the TCollisione through member pointers, so one loop serves all three directions.
 * The drifting rectangles pass through s.AltoDestro, s.BassoDestro and s.BassoSinistro, and the
 * hit point through s.CentroCollisione. The vehicle search scans every other vehicle of the step
 * instant.
 */
#include "RicercaCollisioni.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "rtl/Numeri.h"

namespace {
constexpr double GradiInRadianti = 0.017453292519943295;

// The fields of one direction of a TCollisione.
struct CampiDirezione {
    // Member pointers let the same reset and store code fill the front, left or right fields of
    // the record.
    bool TCollisione::*Flag;
    Integer TCollisione::*ID;
    Real TCollisione::*Istante;
    Integer TCollisione::*ID_Istante;
    TPointF TCollisione::*VerticeBase;
    TPointF TCollisione::*Centro;
    Real TCollisione::*Angolo;
};

// Front, left drift, right drift: the order of the tests within one step.
constexpr CampiDirezione Direzioni[3] = {
    {&TCollisione::CollisioneFrontale, &TCollisione::ID_VeicCollisioneFrontale,
     &TCollisione::Istante_CollisioneFrontale, &TCollisione::ID_Istante_CollisioneFrontale,
     &TCollisione::VerticeBaseDopo_CollisioneFrontale, &TCollisione::CentroCollisioneFrontale,
     &TCollisione::AngoloFraRetteOstacoloFR},
    {&TCollisione::CollisioneLateraleSX, &TCollisione::ID_VeicCollisioneLateraleSX,
     &TCollisione::Istante_CollisioneLateraleSX, &TCollisione::ID_Istante_CollisioneLateraleSX,
     &TCollisione::VerticeBaseDopo_CollisioneLateraleSX, &TCollisione::CentroCollisioneLateraleSX,
     &TCollisione::AngoloFraRetteOstacoloSX},
    {&TCollisione::CollisioneLateraleDX, &TCollisione::ID_VeicCollisioneLateraleDX,
     &TCollisione::Istante_CollisioneLateraleDX, &TCollisione::ID_Istante_CollisioneLateraleDX,
     &TCollisione::VerticeBaseDopo_CollisioneLateraleDX, &TCollisione::CentroCollisioneLateraleDX,
     &TCollisione::AngoloFraRetteOstacoloDX},
};

// Number of steps: Round(DurataDistrazione / dt), half to even, at most ultimo. A step of zero
// or a negative ratio gives no step.
Integer NumeroPassi(Real DurataDistrazione, Real dt, Integer ultimo)
{
    // Example: a duration of 2 with step 0.1 gives 20 steps, or 15 when ultimo is 15. A NaN ratio
    // also gives 0.
    const Extended rapporto = static_cast<Extended>(DurataDistrazione) / dt;
    if (dt == 0 || !(rapporto > 0))
        return 0;
    if (rapporto > ultimo)
        return ultimo;
    return static_cast<Integer>(rtl::Round(rapporto));
}

// Corner + d along the heading a (degrees), stored as single precision.
inline TPointF Sposta(TPointF spigolo, Extended d, Extended coseno, Extended seno)
{
    return {static_cast<float>(spigolo.X + d * coseno), static_cast<float>(spigolo.Y + d * seno)};
}
}

bool ProiettaDistrazione(StatoMenuGE &s, TCollisione &c, Integer ID_TempoEsaminare,
                         Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione,
                         bool ConAngoli, CercaCollisione cerca)
{
    const Integer t = ID_TempoEsaminare;
    const ListaVeicoli &istante = s.Traiettorie.at(t);
    const ListaVeicoli &precedente = s.Traiettorie.at(t - 1);
    // The vehicle is matched at the previous instant by its string. On a miss, or on a speed that
    // is not positive, the function returns before the direction fields are reset, so those keep
    // the earlier search's values.
    const Integer idx = precedente.IndexOf(istante.Strings(ID_VeicoloEsame));
    c.ID_VeicoloEsame_IstantePrecedente = idx;
    if (idx == -1)
        return false;
    const Veicolo &P = *precedente.Objects(idx);
    if (!(P.Velocita > 0))
        return false;
    const Veicolo &V = *istante.Objects(ID_VeicoloEsame);

    const Real dt = V.istante - P.istante;
    const Integer ultimo = static_cast<Integer>(s.Traiettorie.size()) - 1;
    const Integer n = NumeroPassi(DurataDistrazione, dt, ultimo);

    for (const CampiDirezione &dir : Direzioni) {
        c.*dir.Flag = false;
        c.*dir.ID = -1;
        c.*dir.Istante = -1.0;
        c.*dir.ID_Istante = -1;
        if (ConAngoli)
            c.*dir.Angolo = -1.0;
    }

    // Headings of the three directions; the drifted ones are named quantities in double.
    const Real intestazioni[3] = {P.VeicoloDisegno_Angolo, P.VeicoloDisegno_Angolo - angolo,
                                  P.VeicoloDisegno_Angolo + angolo};
    // Steps run from t to t + n - 1, clipped at the last instant; n = 0 gives no step.
    const Integer fine = static_cast<Integer>(
        std::min<int64_t>(static_cast<int64_t>(t) + n - 1, ultimo));
    for (Integer k = t; k <= fine; ++k) {
        // Stops early once all three directions have a hit.
        if (c.CollisioneFrontale && c.CollisioneLateraleSX && c.CollisioneLateraleDX)
            break;
        // The step time is k·dt, and d is the speed in m/s times the time since P. With dt 0.1, k
        // 12, P at 1.0 and speed 36 km/h, d = 10 × 0.2 = 2.
        const Real tk = k * dt;
        const Real d = (P.Velocita / 3.6) * (tk - P.istante);
        for (int i = 0; i < 3; ++i) {
            const CampiDirezione &dir = Direzioni[i];
            if (c.*dir.Flag)
                continue;
            const Real a = intestazioni[i];
            const Extended r = static_cast<Extended>(a) * GradiInRadianti;
            const Extended coseno = cosl(r), seno = sinl(r);
            SpigoliProiettati S;
            // Straight on, the four loaded corners are translated along the heading. The drifted
            // rectangles are rebuilt from corner 0 so that they turn with the new heading.
            if (i == 0) {
                // the loaded rectangle moved as a whole
                for (int j = 0; j < 4; ++j)
                    S[j] = Sposta(P.VeicoloDisegno_Vettore_Spigoli[j], d, coseno, seno);
            } else {
                // rebuilt from the moved corner 0 along the drifted heading
                S[0] = Sposta(P.VeicoloDisegno_Vettore_Spigoli[0], d, coseno, seno);
                ValutaSpigoliDelVeicolo(s, S[0], a, P.VeicoloDisegno_Lunghezza,
                                        P.VeicoloDisegno_Larghezza);
                S[1] = s.AltoDestro;
                S[2] = s.BassoDestro;
                S[3] = s.BassoSinistro;
            }
            // S[4] collects the largest and S[5] the smallest corner coordinates, seeded with -1
            // and 1e6.
            S[4] = {-1.0f, -1.0f};
            S[5] = {1.0e6f, 1.0e6f};
            for (int j = 0; j < 4; ++j) {
                if (S[j].X > S[4].X) S[4].X = S[j].X;
                if (S[j].Y > S[4].Y) S[4].Y = S[j].Y;
                if (S[j].X < S[5].X) S[5].X = S[j].X;
                if (S[j].Y < S[5].Y) S[5].Y = S[j].Y;
            }

            const EsitoRicerca esito = cerca(s, k, V.identificativo, S);
            if (esito.indice < 0)
                continue;
            c.*dir.Flag = true;
            c.*dir.ID = esito.indice;
            c.*dir.Istante = tk;
            c.*dir.ID_Istante = k;
            c.*dir.VerticeBase = S[0];
            // Copied from s.CentroCollisione, which the callback sets on a hit.
            c.*dir.Centro = s.CentroCollisione;
            if (ConAngoli)
                c.*dir.Angolo = esito.angolo;
        }
    }
    return c.CollisioneFrontale || c.CollisioneLateraleSX || c.CollisioneLateraleDX;
}

EsitoRicerca CercaVeicoloInCollisione(StatoMenuGE &s, Integer k, Integer identificativo,
                                      const SpigoliProiettati &S)
{
    // Returns the first match in list order and skips the examined vehicle by its number; the
    // angle is always -1 for vehicles.
    const ListaVeicoli &lista = s.Traiettorie[static_cast<size_t>(k)];
    const Integer conta = lista.Count();
    for (Integer j = 0; j < conta; ++j) {
        const Veicolo &O = *lista.Oggetto(j);
        if (O.identificativo == identificativo)
            continue;
        if (RettangoloControVeicolo(O, S.data(), s.CentroCollisione))
            return {j, -1.0};
    }
    return {};
}

bool DistrazioneConCollisione(StatoMenuGE &s, TCollisione &c, Integer ID_TempoEsaminare,
                              Integer ID_VeicoloEsame, Real angolo, Real DurataDistrazione)
{
    return ProiettaDistrazione(s, c, ID_TempoEsaminare, ID_VeicoloEsame, angolo,
                               DurataDistrazione, false, CercaVeicoloInCollisione);
}
