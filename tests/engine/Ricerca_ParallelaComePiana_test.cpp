#include <gtest/gtest.h>
#include "Ricerca_DatiCasuali.h"
#include "engine/RicercaParallela.h"

using namespace dati_casuali;

namespace {

// What a search leaves behind: its result, its record and the scratch outputs.
struct Traccia {
    bool risultato;
    TCollisione record;
    TPointF centro, alto, basso, bassoSx;
    Integer spigoli[4];
};

Traccia Fotografa(bool r, const ContestoAnalisi &s, const TCollisione &c)
{
    return {r, c, s.CentroCollisione, s.AltoDestro, s.BassoDestro, s.BassoSinistro,
            {s.SpigoloVeicoloInizio, s.SpigoloVeicoloFine, s.SpigoloOstacoloInizio,
             s.SpigoloOstacoloFine}};
}

bool Uguali(const Traccia &x, const Traccia &y)
{
    return x.risultato == y.risultato && StessiRecord(x.record, y.record) && StessiBit(x.centro, y.centro) &&
           StessiBit(x.alto, y.alto) && StessiBit(x.basso, y.basso) && StessiBit(x.bassoSx, y.bassoSx) &&
           StessiBit(x.spigoli, y.spigoli);
}

} // namespace

// The same store twice: one copy searched call after call with the plain scans, the other in
// blocks of instants on four threads and replayed in the analysis order; after every call the
// records and scratch outputs agree bit for bit. Odd seeds compute the next block ahead; some
// of them then ask for blocks of another length, so the block computed ahead is dropped.
TEST(RicercaParallelaComePiana, IBlocchiSuPiuThreadRiproduconoLaSequenzaDelleRicerchePiane)
{
    int colpi = 0;
    for (uint64_t seme = 1; seme <= 24; ++seme) {
        auto a = StoreCasuale(seme), b = StoreCasuale(seme);
        const int ostacoli = static_cast<int>(seme % 5 == 0 ? 0 : 10 + seme);
        ReteCasuale(*a, seme, ostacoli);
        ReteCasuale(*b, seme, ostacoli);
        const Real angolo = seme % 2 ? 15 : 40, durata = seme % 3 ? 3 : 1;
        int blocco = static_cast<int>(1 + seme % 4);
        const bool anticipo = seme % 2 == 1, crescente = seme % 4 == 3;
        Integer prossimoBlocco = 2;
        RicerchePrecalcolate pre(b->s, angolo, durata, ostacoli > 0, 4);
        TCollisione va, oa, vb, ob;
        const Integer n = static_cast<Integer>(a->s.Traiettorie.size());
        for (Integer t = 2; t < n; ++t) {
            if (t == prossimoBlocco) {
                pre.Calcola(t, t + blocco - 1, anticipo ? n - 1 : -1);
                prossimoBlocco = t + blocco;
                blocco += crescente;
            }
            for (Integer v = 0; v < a->s.Traiettorie[t].Count(); ++v) {
                if (!VeicoloEsaminato(a->s.Traiettorie, t, v))
                    continue;
                const bool r1 = DistrazioneConCollisione(a->s, va, t, v, angolo, durata);
                const Traccia x = Fotografa(r1, a->s, va);
                const Traccia y = Fotografa(pre.Veicoli(b->s, vb, t, v), b->s, vb);
                ASSERT_TRUE(Uguali(x, y)) << "seed " << seme << " t " << t << " v " << v;
                colpi += r1;
                if (ostacoli == 0)
                    continue;
                const Traccia xo = Fotografa(
                    Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(a->s, oa, t, v, angolo, durata),
                    a->s, oa);
                const Traccia yo = Fotografa(pre.Ostacoli(b->s, ob, t, v), b->s, ob);
                ASSERT_TRUE(Uguali(xo, yo)) << "obstacles, seed " << seme << " t " << t << " v " << v;
                colpi += xo.risultato;
            }
        }
    }
    EXPECT_GT(colpi, 400);
}

// A pair the block does not hold (here: asked before any block was computed) is searched on
// the spot with the same result.
TEST(RicercaParallelaComePiana, UnaCoppiaFuoriDalBloccoSiCercaSulPosto)
{
    auto a = StoreCasuale(3), b = StoreCasuale(3);
    RicerchePrecalcolate pre(b->s, 15, 3, false, 2);
    TCollisione ca, cb;
    for (Integer v = 0; v < a->s.Traiettorie[4].Count(); ++v) {
        const bool r1 = DistrazioneConCollisione(a->s, ca, 4, v, 15, 3);
        const bool r2 = pre.Veicoli(b->s, cb, 4, v);
        ASSERT_EQ(r1, r2);
        ASSERT_TRUE(StessiRecord(ca, cb));
    }
}
