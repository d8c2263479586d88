// Evaluation of the hits between an examined vehicle and the obstacles of the network.
#include <cmath>
#include "MenuGE_Analisi.h"

namespace MenuGE {

// Keeps the vehicle heading A1 and the obstacle heading normalised by NormaAngolo. Elastic
// obstacles count only the speed across the obstacle (u1·sin dA); rigid ones count the full speed.
// For example, V1=36, m1=1000, dA=30 gives u1=10 and a crossing speed of 5, so E=12500 and W=18;
// as rigid, E=50000 and W=36.
ValoriOstacolo ValutaCollisioneOstacolo(Real V1, Real m1, Real A1, const Ostacolo &O)
{
    using L = long double;
    ValoriOstacolo r;
    r.A1 = A1;
    r.A2 = NormaAngolo(O.OstacoloDisegno_Angolo);
    // The plain difference, with no wrap: headings 350 and 10 give 340. Its negative sine is
    // harmless, since E squares it and W takes its absolute value.
    r.dA = std::max(r.A1, r.A2) - std::min(r.A1, r.A2);
    // This is an exact, case-sensitive comparison, so any other spelling of the type counts as
    // rigid.
    r.Elastico = O.Tipo == QLatin1String("elastico");
    // u1 is V1 divided by 3.6, the km/h to m/s factor.
    const double u1 = V1 / 3.6;
    if (r.Elastico) {
        const L seno = sinl(static_cast<L>(r.dA) * static_cast<L>(GradiInRadianti));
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

ValutazioneOstacoli CalcolaValutazioneOstacoli(const StatoMenuGE &s, const TCollisione &co, Integer t)
{
    ValutazioneOstacoli val;
    val.Precedente = co.ID_VeicoloEsame_IstantePrecedente;
    // The item comes from the instant before t, so t must be at least 1.
    const Veicolo &P = *s.Traiettorie[t - 1].Objects(val.Precedente);
    for (int tipo = 0; tipo < 3; ++tipo) {
        ValutazioneOstacoli::Direzione &d = val.Direzioni[tipo];
        // Only the recorded-hit part of d is overwritten by LeggiColpo; x and the probability
        // fields are set below.
        static_cast<MenuGE::ColpoRegistrato &>(d) = MenuGE::LeggiColpo(co, tipo);
        if (!d.Colpito)
            continue;
        const Real A1 = MenuGE::IntestazioneDirezione(P.VeicoloDisegno_Angolo, s.LimiteAngolo, tipo);
        d.x = MenuGE::ValutaCollisioneOstacolo(P.Velocita, P.Peso, A1, *s.Ostacoli.Objects(d.ID));
        // Only energies strictly above the minimum get a stored probability; the others keep
        // Probabilita false.
        if (d.x.E > s.LimiteEnergiaMinima) {
            d.Probabilita = true;
            d.p = MenuGE::CalcolaProbabilita(d.x.W);
        }
    }
    return val;
}

void ApplicaValutazioneOstacoli(ContestoAnalisi &s, MenuGE::TAmbienteAnalisi &amb,
                                const ValutazioneOstacoli &val, Integer t)
{
    // Durations are measured from the time of the first item of instant t-1.
    const Real T0 = s.Traiettorie[t - 1].Objects(0)->istante;
    for (int tipo = 0; tipo < 3; ++tipo) {
        const ValutazioneOstacoli::Direzione &d = val.Direzioni[tipo];
        const MenuGE::ValoriOstacolo &x = d.x;
        // Low-energy hits are filtered again here, so an evaluation prepared elsewhere is held to
        // the same minimum.
        if (!d.Colpito || !(x.E > s.LimiteEnergiaMinima))
            continue;
        // When no probability was stored, it is computed now from the same W.
        const MenuGE::ProbabilitaCurve p = d.Probabilita ? d.p : MenuGE::CalcolaProbabilita(x.W);
        MenuGE::AggiungiProbabilita(s, amb, x.W, p);
        const Real D = d.Tempo - T0;
        if (x.Elastico) {
            s.NumeroCollisioniOstacoliElastici += 1;
            // The energy and duration vectors grow together with their count, so each index pairs
            // one energy with one duration.
            s.EnergieOstacoliElastici.push_back(static_cast<Single>(x.E));
            s.DurateOstacoliElastici.push_back(static_cast<Single>(D));
        } else {
            s.NumeroCollisioniOstacoliRigidi += 1;
            s.EnergieOstacoliRigidi.push_back(static_cast<Single>(x.E));
            s.DurateOstacoliRigidi.push_back(static_cast<Single>(D));
        }
        const MenuGE::ProbabilitaGriglia g = p.PerGriglia();
        MenuGE::SegniEGriglia(s, amb, d.Centro, MenuGE::ColoriSbandamento[tipo], 3, x.E, x.W, &g);
    }
}

void ValutaCollisioniOstacoli(ContestoAnalisi &s, MenuGE::TAmbienteAnalisi &amb, Integer t,
                              const ValutazioneOstacoli *pronta)
{
    const TCollisione &co = s.CollisioneOstacoli;
    // A ready evaluation is used only when Corrisponde matches it to the current obstacle record;
    // otherwise it is recomputed here for instant t.
    if (pronta && MenuGE::Corrisponde(*pronta, co))
        ApplicaValutazioneOstacoli(s, amb, *pronta, t);
    else
        ApplicaValutazioneOstacoli(s, amb, CalcolaValutazioneOstacoli(s, co, t), t);
}

} // namespace Analisi_Ostacoli
