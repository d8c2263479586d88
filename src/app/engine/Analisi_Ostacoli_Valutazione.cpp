// Evaluation of the hits between an examined vehicle and the obstacles of the network.
#include <cmath>
#include "MenuGE_Analisi.h"

namespace MenuGE {

// With V1 in km/h, u1 is in m/s. For example, V1 = 36, m1 = 1000 and dA = 30 give u1 = 10; an
// elastic hit then gives a transverse speed of 5, E = 12500 and W = 18, while a rigid hit gives E
// = 50000 and W = 36.
ValoriOstacolo ValutaCollisioneOstacolo(Real V1, Real m1, Real A1, const Ostacolo &O)
{
    using L = long double;
    ValoriOstacolo r;
    r.A1 = A1;
    r.A2 = NormaAngolo(O.OstacoloDisegno_Angolo);
    // dA is the difference between the two normalised angles, taken with the larger one first, so
    // it is never negative.
    r.dA = std::max(r.A1, r.A2) - std::min(r.A1, r.A2);
    r.Elastico = O.Tipo == QLatin1String("elastico");
    const double u1 = V1 / 3.6;
    if (r.Elastico) {
        // The constant is π/180, which turns dA from degrees into radians.
        const L seno = sinl(static_cast<L>(r.dA) * static_cast<L>(0.017453292519943295));
        const L trasversale = u1 * seno;
        r.E = static_cast<Real>(0.5L * m1 * (trasversale * trasversale));
        r.W = static_cast<Real>(fabsl(V1 * seno));
    } else {
        r.E = static_cast<Real>(0.5L * m1 * (static_cast<L>(u1) * u1));
        r.W = V1;
    }
    return r;
}

} // namespace MenuGE

namespace Analisi_Ostacoli {

void ValutaCollisioniOstacoli(StatoMenuGE &s, MenuGE::TAmbienteAnalisi &amb, Integer t)
{
    const TCollisione &co = *CollisioneOstacoli;
    // Reading the list at t − 1 needs t ≥ 1; both the examined vehicle's state and T0 come from
    // that earlier instant.
    const ListaVeicoli &prec = s.Traiettorie[t - 1];
    const Veicolo &P = *prec.Objects(co.ID_VeicoloEsame_IstantePrecedente);
    const Real T0 = prec.Objects(0)->istante;

    struct Direzione {
        bool colpito;
        Integer ostacolo;
        Real tempo;
        TPointF centro;
        Real A1;
        Cardinal colore;
    };
    // The frontal hit uses the vehicle's heading, while the left and right hits turn that heading
    // by LimiteAngolo, minus and plus respectively; each direction also has its own mark colour.
    const Direzione direzioni[3] = {
        {co.CollisioneFrontale, co.ID_VeicCollisioneFrontale, co.Istante_CollisioneFrontale,
         co.CentroCollisioneFrontale, MenuGE::NormaAngolo(P.VeicoloDisegno_Angolo), 0xFFFFA500u},
        {co.CollisioneLateraleSX, co.ID_VeicCollisioneLateraleSX, co.Istante_CollisioneLateraleSX,
         co.CentroCollisioneLateraleSX,
         MenuGE::NormaAngolo(P.VeicoloDisegno_Angolo - s.LimiteAngolo), 0xFF0000FFu},
        {co.CollisioneLateraleDX, co.ID_VeicCollisioneLateraleDX, co.Istante_CollisioneLateraleDX,
         co.CentroCollisioneLateraleDX,
         MenuGE::NormaAngolo(P.VeicoloDisegno_Angolo + s.LimiteAngolo), 0xFF006400u},
    };

    for (const Direzione &d : direzioni) {
        if (!d.colpito)
            continue;
        const MenuGE::ValoriOstacolo x =
            MenuGE::ValutaCollisioneOstacolo(P.Velocita, P.Peso, d.A1, *s.Ostacoli.Objects(d.ostacolo));
        // Written as a negation, this test also skips an energy equal to the limit, or one that is
        // NaN.
        if (!(x.E > s.LimiteEnergiaMinima))
            continue;
        MenuGE::ValutaProbabiliMorti(s, amb, x.W);
        MenuGE::ValutaProbabiliFeriti(s, amb, x.W);
        // D is the time from the first object's instant in the earlier list to the hit.
        const Real D = d.tempo - T0;
        if (x.Elastico) {
            NumeroCollisioniOstacoliElastici += 1;
            EnergieOstacoliElastici.push_back(static_cast<Single>(x.E));
            DurateOstacoliElastici.push_back(static_cast<Single>(D));
        } else {
            NumeroCollisioniOstacoliRigidi += 1;
            EnergieOstacoliRigidi.push_back(static_cast<Single>(x.E));
            DurateOstacoliRigidi.push_back(static_cast<Single>(D));
        }
        MenuGE::SegniEGriglia(s, amb, d.centro, d.colore, 3, x.E, x.W);
    }
}

} // namespace Analisi_Ostacoli
