#include <gtest/gtest.h>
#include "Ricerca_DatiCasuali.h"
#include "engine/Analisi_Ostacoli.h"
#include "engine/IndiceSpaziale.h"

using namespace dati_casuali;

namespace {

constexpr int Semi = 40;

// What the plain scan's box pre-test lets through: the query box S5..S4 against a stored box.
bool PassaPreTest(TPointF mn, TPointF mx, TPointF S5, TPointF S4)
{
    return !(S4.X < mn.X || S5.X > mx.X || S4.Y < mn.Y || S5.Y > mx.Y);
}

// Runs both searches for every vehicle of every instant from 1 on, each into its own running
// record, and checks the results, the records and the scratch outputs bit for bit.
void ConfrontaRicerche(Archivio &a, const RicercaCandidati &piana, const RicercaCandidati &indice,
                       bool ConAngoli, uint64_t seme, int &colpi)
{
    TCollisione rp, ri;
    ContestoAnalisi &s = a.s;
    LavoroRicerca wp, wi;
    EsitoDistrazione ep, ei;
    const Real angoli[] = {15, 0, 90};
    const Real durate[] = {3, 1, 1.5};
    for (int caso = 0; caso < 3; ++caso)
        for (Integer t = 1; t < static_cast<Integer>(s.Traiettorie.size()); ++t)
            for (Integer v = 0; v < s.Traiettorie[t].Count(); ++v) {
                CalcolaDistrazione(s, t, v, angoli[caso], durate[caso], piana, wp, ep);
                CalcolaDistrazione(s, t, v, angoli[caso], durate[caso], indice, wi, ei);
                ASSERT_TRUE(StessiEsiti(ep, ei)) << "seed " << seme << " t " << t << " v " << v;
                const bool r1 = ApplicaEsito(ep, s, rp, ConAngoli);
                const bool r2 = ApplicaEsito(ei, s, ri, ConAngoli);
                ASSERT_EQ(r1, r2);
                ASSERT_TRUE(StessiRecord(rp, ri)) << "seed " << seme << " t " << t << " v " << v;
                for (const auto &d : ep.Direzioni)
                    colpi += d.Colpito;
            }
}

} // namespace

// Lattice boxes touch each other and the queries exactly; some are not finite, inverted,
// enormous or a point at the origin.
TEST(RicercaIndiceComeScansione, LaGrigliaDaOgniScatolaCheIlPreTestLasciaPassareInOrdine)
{
    const float inf = INFINITY, nan = NAN;
    for (uint64_t seme = 1; seme <= Semi; ++seme) {
        Casuale r{std::mt19937_64(seme)};
        const int n = r.I(1, 150);
        std::vector<TPointF> mn(n), mx(n);
        std::vector<Scatola> scatole(n);
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(r.I(-10, 60)), y = static_cast<float>(r.I(-10, 60));
            const float w = static_cast<float>(r.I(0, 5)), h = static_cast<float>(r.I(0, 5));
            mn[i] = {x, y};
            mx[i] = {x + w, y + h};
            switch (r.I(0, 24)) {
            case 0: mn[i] = mx[i] = {0, 0}; break;                      // placeholder
            case 1: mx[i].X = x - 1; break;                             // inverted
            case 2: mn[i].Y = nan; break;
            case 3: mx[i].X = inf; break;
            case 4: mn[i] = {-1e6f, -3e5f}; mx[i] = {2e6f, 1e6f}; break; // enormous
            case 5: mn[i] = {x + 0.3f, y + 0.7f}; mx[i] = {x + 0.30001f, y + 0.7f}; break;
            default: break;
            }
            scatole[i] = {mn[i].X, mn[i].Y, mx[i].X, mx[i].Y};
        }
        GrigliaCaselle g;
        g.Costruisci(scatole);
        std::vector<Integer> candidati;
        for (int q = 0; q < 300; ++q) {
            TPointF S5{static_cast<float>(r.I(-15, 65)), static_cast<float>(r.I(-15, 65))};
            TPointF S4{S5.X + r.I(0, 8), S5.Y + r.I(0, 8)};
            if (q % 50 == 0) { S4 = {-1, -1}; S5 = {1e6f, 1e6f}; }  // corners all NaN
            if (q % 50 == 1) { S5 = {-inf, -5}; S4 = {3, inf}; }
            if (q % 50 == 2) { S5 = {2e5f, 3e5f}; S4 = {4e5f, 5e5f}; }
            candidati.clear();
            g.Candidati({S5.X, S5.Y, S4.X, S4.Y}, candidati);
            for (size_t i = 1; i < candidati.size(); ++i)
                ASSERT_LT(candidati[i - 1], candidati[i]);
            for (int i = 0; i < n; ++i) {
                if (PassaPreTest(mn[i], mx[i], S5, S4)) {
                    ASSERT_TRUE(std::binary_search(candidati.begin(), candidati.end(), i))
                        << "seed " << seme << " box " << i << " query " << q;
                }
            }
        }
    }
}

TEST(RicercaIndiceComeScansione, LaRicercaIndicizzataDeiVeicoliDaGliStessiRecordDellaScansione)
{
    int colpi = 0;
    for (uint64_t seme = 1; seme <= Semi; ++seme) {
        auto a = StoreCasuale(seme);
        IndiceVeicoli indice(a->s);
        ConfrontaRicerche(*a, ScansioneVeicoli(a->s), indice, false, seme, colpi);
        if (HasFatalFailure())
            return;
    }
    // the data must give the searches plenty of hits to agree on
    EXPECT_GT(colpi, 2000);
}

TEST(RicercaIndiceComeScansione, LaRicercaIndicizzataDegliOstacoliDaGliStessiRecordDellaScansione)
{
    int colpi = 0;
    for (uint64_t seme = 1; seme <= Semi; ++seme) {
        auto a = StoreCasuale(seme);
        ReteCasuale(*a, seme, static_cast<int>(seme % 7 == 0 ? 0 : 5 + (seme % 20) * 3));
        IndiceOstacoli indice(a->s);
        ConfrontaRicerche(*a, Analisi_Ostacoli::ScansioneOstacoli(a->s), indice, true, seme, colpi);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(colpi, 2000);
}

// The segment test's tolerance lets an edge meet a corner from up to about 3 mm away, outside
// the other's box. Obstacles have no box pre-test; for vehicles the pre-test compares the
// projection's box, whose largest corner starts at (-1, -1), so at negative coordinates it lets
// such near neighbours through. The index must offer them in both searches.
TEST(RicercaIndiceComeScansione, IContattiEntroLaTolleranzaFuoriDallaScatolaSonoCandidati)
{
    // several layouts, so that some gaps straddle a cell border
    for (uint64_t seme = 1; seme <= 8; ++seme) {
        for (const bool ostacoli : {true, false}) {
            Archivio a(1, 0.5);
            Casuale r{std::mt19937_64(seme)};
            const float base = ostacoli ? 0.0f : -20.0f;
            std::vector<TPointF> punti;
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 10; ++j) {
                    const TPointF p{static_cast<float>(base + i + r.U(0, 0.5)),
                                    static_cast<float>(base + j + r.U(0, 0.5))};
                    punti.push_back(p);
                    if (ostacoli)
                        a.s.Ostacoli.AddObject(QString::number(punti.size()),
                                               ricerca_dati::NuovoOstacolo({p, p, p, p}));
                    else
                        a.Aggiungi(0, static_cast<Integer>(punti.size()), 0, p, 0, 0, 0);
                }
            IndiceOstacoli indiceO(a.s);
            Analisi_Ostacoli::ScansioneOstacoli pianaO(a.s);
            IndiceVeicoli indiceV(a.s);
            ScansioneVeicoli pianaV(a.s);
            const RicercaCandidati &piana = ostacoli ? static_cast<const RicercaCandidati &>(pianaO) : pianaV;
            const RicercaCandidati &indice = ostacoli ? static_cast<const RicercaCandidati &>(indiceO) : indiceV;
            LavoroRicerca wp, wi;
            int trovati = 0;
            for (size_t o = 0; o < punti.size(); ++o)
                for (const float delta : {0.0005f, 0.001f, 0.002f, 0.003f})
                    for (int lato = 0; lato < 4; ++lato) {
                        // a 0.3 m square beside the point, delta away on one side
                        const float x = punti[o].X, y = punti[o].Y, l = 0.3f;
                        float x0 = x - l / 2, y0 = y - l / 2;
                        if (lato == 0) y0 = y + delta;
                        if (lato == 1) y0 = y - delta - l;
                        if (lato == 2) x0 = x + delta;
                        if (lato == 3) x0 = x - delta - l;
                        SpigoliProiettati S{TPointF{x0, y0}, TPointF{x0 + l, y0}, TPointF{x0 + l, y0 + l},
                                            TPointF{x0, y0 + l}};
                        // the projection's box rule
                        S[4] = {std::max(-1.0f, x0 + l), std::max(-1.0f, y0 + l)};
                        S[5] = {std::min(1e6f, x0), std::min(1e6f, y0)};
                        wp.appunti = wi.appunti = Appunti{};
                        const EsitoRicerca ep = piana.Cerca(0, 0, S, wp), ei = indice.Cerca(0, 0, S, wi);
                        ASSERT_EQ(ep.indice, ei.indice) << ostacoli << " " << o << " " << delta << " " << lato;
                        ASSERT_TRUE(StessiBit(ep.angolo, ei.angolo));
                        ASSERT_TRUE(StessiAppunti(wp.appunti, wi.appunti));
                        trovati += ep.indice == static_cast<Integer>(o);
                    }
            // the sides across y meet the point, the sides across x run parallel to its degenerate
            // edges; for vehicles the pre-test still rejects the square beyond the point's larger y
            EXPECT_EQ(trovati, ostacoli ? 800 : 400);
        }
    }
}
