/*
 * Tests a projected vehicle rectangle against the obstacles of the network and measures the angle
 * between the edges that met. The single-obstacle tests call LatiInContatto on the rectangle's
 * four corners and the obstacle's four corners, and record the meeting point and both edges.
 * ScansioneOstacoli::Cerca tries obstacles in list order and stops at the first hit.
 * DistrazioneConCollisioneConOstacoli hands that scan to ProiettaDistrazione. The angle comes from
 * the law of cosines on the meeting point and one corner of each edge.
 */
#include "Analisi_Ostacoli.h"
#include <cmath>
#include "Angoli.h"

namespace Analisi_Ostacoli {

namespace {
// Of the two corners of an edge, the one with the larger x, on equal x the larger y; the first
// when they coincide.
TPointF SpigoloMaggiore(TPointF inizio, TPointF fine)
{
    // For example, (1,3) and (1,5) share x, so the larger y wins and (1,5) is returned.
    if (fine.X > inizio.X || (fine.X == inizio.X && fine.Y > inizio.Y))
        return fine;
    return inizio;
}

Real Distanza(TPointF A, TPointF B)
{
    // Casting before subtracting keeps the difference in Real precision rather than in the float
    // precision of the point coordinates.
    const Real dx = static_cast<Real>(A.X) - B.X, dy = static_cast<Real>(A.Y) - B.Y;
    return std::sqrt(dx * dx + dy * dy);
}
}

bool VeicoloInCollisioneConOstacolo(ContestoAnalisi &s, Integer k, std::span<const TPointF> Spigoli)
{
    const Ostacolo &O = *s.Ostacoli.Objects(k);
    Integer e, f;
    // LatiInContatto reports only the first edge pair that meets, so at most one contact is
    // recorded per obstacle.
    if (!LatiInContatto(Spigoli.data(), O.OstacoloDisegno_Vettore_Spigoli, s.CentroCollisione, e, f))
        return false;
    s.SpigoloVeicoloInizio = e;
    // Edges wrap around, so edge 3 runs from corner 3 back to corner 0.
    s.SpigoloVeicoloFine = (e + 1) % 4;
    s.SpigoloOstacoloInizio = f;
    s.SpigoloOstacoloFine = (f + 1) % 4;
    return true;
}

Real AngoloFraRette(TPointF C, TPointF VeicoloInizio, TPointF VeicoloFine, TPointF OstacoloInizio,
                    TPointF OstacoloFine)
{
    const TPointF PV = SpigoloMaggiore(VeicoloInizio, VeicoloFine);
    const TPointF PO = SpigoloMaggiore(OstacoloInizio, OstacoloFine);
    // The three distances are the sides of the triangle C, PV, PO, and the angle at C is opposite
    // side c.
    const Real a = Distanza(C, PV), b = Distanza(C, PO), c = Distanza(PV, PO);
    // C on an end of either edge leaves no angle to measure: 0
    if (a == 0 || b == 0)
        return 0.0;
    const Extended A = a, B = b, Cc = c;
    // Law of cosines, computed in Extended. For example, a=3, b=4, c=5 gives (9+16-25)/24 = 0,
    // which is 90 degrees.
    Extended coseno = (A * A + B * B - Cc * Cc) / (2 * A * B);
    // rounding can carry it just outside the arc cosine's domain
    if (coseno > 1) coseno = 1;
    if (coseno < -1) coseno = -1;
    // acosl returns radians, which RadiantiInGradi turns into degrees in the range 0 to 180.
    return static_cast<Real>(acosl(coseno) * static_cast<Extended>(RadiantiInGradi));
}

EsitoRicerca ProvaOstacolo(const StatoMenuGE &s, Integer o, const SpigoliProiettati &S, Appunti &a)
{
    const auto &spigoli = s.Ostacoli.Oggetto(o)->OstacoloDisegno_Vettore_Spigoli;
    Integer e, f;
    if (!LatiInContatto(S.data(), spigoli, a.CentroCollisione, e, f))
        return {};
    // These flags mark that the meeting point and the edge numbers in a were written by this hit.
    a.CentroScritto = a.LatiScritti = true;
    a.SpigoloVeicoloInizio = e;
    a.SpigoloVeicoloFine = (e + 1) % 4;
    a.SpigoloOstacoloInizio = f;
    a.SpigoloOstacoloFine = (f + 1) % 4;
    // The edge numbers index S and the obstacle corners directly, so each edge's two corners are
    // taken in the same order LatiInContatto used.
    return {o, AngoloFraRette(a.CentroCollisione, S[a.SpigoloVeicoloInizio], S[a.SpigoloVeicoloFine],
                              spigoli[a.SpigoloOstacoloInizio], spigoli[a.SpigoloOstacoloFine])};
}

EsitoRicerca ScansioneOstacoli::Cerca(Integer, Integer, const SpigoliProiettati &S,
                                      LavoroRicerca &w) const
{
    const Integer conta = s.Ostacoli.Count();
    // The scan goes in list order, so when several obstacles meet S, the lowest index wins.
    for (Integer o = 0; o < conta; ++o) {
        const EsitoRicerca esito = ProvaOstacolo(s, o, S, w.appunti);
        if (esito.indice >= 0)
            return esito;
    }
    return {};
}

bool DistrazioneConCollisioneConOstacoli(ContestoAnalisi &s, TCollisione &c, Integer ID_TempoEsaminare,
                                         Integer ID_VeicoloEsame, Real angolo,
                                         Real DurataDistrazione)
{
    return ProiettaDistrazione(s, c, ID_TempoEsaminare, ID_VeicoloEsame, angolo, DurataDistrazione,
                               true, ScansioneOstacoli(s));
}

} // namespace Analisi_Ostacoli
