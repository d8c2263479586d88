#include <gtest/gtest.h>
#include <cmath>
#include "Ricerca_Dati.h"
#include "engine/Analisi_Ostacoli.h"

using namespace ricerca_dati;

namespace {

struct CasoSegmenti {
    const char *nome;
    TPointF a1, a2, b1, b2;
    bool incontro;
    bool conPunto;   // the meeting point is defined
    TPointF punto;
};

const CasoSegmenti Casi[] = {
    {"orizzontale e verticale", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, true, {5, 0}},
    {"diagonali", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, true, {2, 2}},
    // the lines still cross at (2, 2), beyond the short segment
    {"diagonale accorciata", {0, 0}, {4, 4}, {0, 4}, {1, 3}, false, true, {2, 2}},
    {"estremo sull'altro (T)", {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, true, {2, 0}},
    {"poco oltre l'estremo, entro la tolleranza", {0, 0}, {2, 0}, {2.000001f, -1}, {2.000001f, 1},
     true, true, {2.000001f, 0}},
    {"oltre la tolleranza", {0, 0}, {2, 0}, {2.01f, -1}, {2.01f, 1}, false, true, {2.01f, 0}},
    {"paralleli ad altezze diverse", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, false, {}},
    {"sovrapposti sulla stessa retta", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, false, {}},
    // (4, 0) is the corner (largest x, largest y) of the first segment's ends
    {"consecutivi sulla stessa retta", {0, 0}, {4, 0}, {4, 0}, {6, 0}, true, true, {4, 0}},
    // vertical at x = 0: the intercept is the start point's y
    {"verticali su x = 0, inizi diversi", {0, 0}, {0, 4}, {0, 2}, {0, 6}, false, false, {}},
    {"verticali su x = 0, stesso inizio", {0, 1}, {0, 4}, {0, 1}, {0, -3}, true, true, {0, 1}},
    {"verticali su x diverse", {3, 0}, {3, 4}, {5, 0}, {5, 4}, false, false, {}},
};

} // namespace

TEST(Geometria, IntersezioneTraDueLineeCasiDiSegmenti)
{
    for (const CasoSegmenti &c : Casi) {
        SCOPED_TRACE(c.nome);
        const TPointF intatto{-99, -99};
        TPointF p = intatto;
        EXPECT_EQ(IntersezioneTraDueLinee(c.a1, c.a2, c.b1, c.b2, false, p), c.incontro);
        const TPointF atteso = c.conPunto ? c.punto : intatto;
        EXPECT_FLOAT_EQ(p.X, atteso.X);
        EXPECT_FLOAT_EQ(p.Y, atteso.Y);
    }
}

TEST(Geometria, LineeEsteseSiIncontranoOltreISegmenti)
{
    TPointF p;
    EXPECT_TRUE(IntersezioneTraDueLinee({0, 0}, {4, 4}, {0, 4}, {1, 3}, true, p));
    EXPECT_EQ(p, (TPointF{2, 2}));
    // one line: met without a point
    TPointF intatto{-99, -99};
    EXPECT_TRUE(IntersezioneTraDueLinee({0, 0}, {4, 0}, {2, 0}, {6, 0}, true, intatto));
    EXPECT_EQ(intatto, (TPointF{-99, -99}));
    EXPECT_FALSE(IntersezioneTraDueLinee({0, 0}, {4, 0}, {0, 1}, {4, 1}, true, p));
}

TEST(Geometria, SpigoliDelVeicoloPerDirezioni0e90)
{
    struct { Real angolo; TPointF ad, bd, bs; } casi[] = {
        {0, {14, 20}, {14, 18}, {10, 18}},
        {90, {10, 24}, {12, 24}, {12, 20}},
    };
    ContestoAnalisi s;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.angolo);
        ValutaSpigoliDelVeicolo(s, {10, 20}, c.angolo, 4, 2);
        EXPECT_FLOAT_EQ(s.AltoDestro.X, c.ad.X);
        EXPECT_FLOAT_EQ(s.AltoDestro.Y, c.ad.Y);
        EXPECT_FLOAT_EQ(s.BassoDestro.X, c.bd.X);
        EXPECT_FLOAT_EQ(s.BassoDestro.Y, c.bd.Y);
        EXPECT_FLOAT_EQ(s.BassoSinistro.X, c.bs.X);
        EXPECT_FLOAT_EQ(s.BassoSinistro.Y, c.bs.Y);
    }
}

namespace {

// Projected rectangle from its four corners, with the box the projection builds.
SpigoliProiettati Proiettato(std::array<TPointF, 4> c)
{
    SpigoliProiettati S{c[0], c[1], c[2], c[3], TPointF{-1, -1}, TPointF{1e6f, 1e6f}};
    for (int i = 0; i < 4; ++i) {
        S[4] = {std::max(S[4].X, c[i].X), std::max(S[4].Y, c[i].Y)};
        S[5] = {std::min(S[5].X, c[i].X), std::min(S[5].Y, c[i].Y)};
    }
    return S;
}

SpigoliProiettati Rettangolo(float x0, float y0, float x1, float y1)
{
    return Proiettato({TPointF{x0, y0}, TPointF{x1, y0}, TPointF{x1, y1}, TPointF{x0, y1}});
}

} // namespace

TEST(Geometria, VeicoliInCollisioneScartaIRiquadriSeparatiSuOgniLato)
{
    // The other vehicle's corners overlap the projected rectangle, but its box lies on one side:
    // the pre-test alone rejects it.
    Archivio a(1, 1);
    Veicolo &o = a.Aggiungi(0, 2, 0, {10, 10}, 0, 4, 2);   // corners (10,10)-(14,8)
    const SpigoliProiettati S = Rettangolo(12, 7, 20, 9);
    TPointF centroPrima{-7, -7};
    struct { const char *lato; TPointF max, min; } lati[] = {
        {"sinistra", {11.9f, 10}, {0, 0}}, {"destra", {30, 10}, {20.1f, 0}},
        {"sopra", {14, 6.9f}, {0, 0}}, {"sotto", {14, 30}, {0, 9.1f}},
    };
    for (const auto &l : lati) {
        SCOPED_TRACE(l.lato);
        o.VeicoloDisegno_Spigolo_Max = l.max;
        o.VeicoloDisegno_Spigolo_Min = l.min;
        a.s.CentroCollisione = centroPrima;
        EXPECT_FALSE(VeicoliInCollisione(a.s, 0, 0, S));
        EXPECT_EQ(a.s.CentroCollisione, centroPrima);
    }
    ImpostaRettangolo(o, {10, 10}, 0, 4, 2);
    EXPECT_TRUE(VeicoliInCollisione(a.s, 0, 0, S));
}

TEST(Geometria, RiquadriCheSiToccanoVannoAlTestDeiLati)
{
    Archivio a(1, 1);
    // (10,2)-(14,2)-(14,4)-(10,4): its box starts where the projected one ends
    Veicolo &o = a.Aggiungi(0, 2, 0, {10, 4}, 0, 4, 2);
    ASSERT_EQ(o.VeicoloDisegno_Spigolo_Min.X, 10);
    EXPECT_TRUE(VeicoliInCollisione(a.s, 0, 0, Rettangolo(0, 0, 10, 5)));
    EXPECT_EQ(a.s.CentroCollisione, (TPointF{10, 4}));
}

TEST(Geometria, LaPrimaCoppiaDiLatiCheSiIncontraDecideIlCentro)
{
    Archivio a(1, 1);
    a.Aggiungi(0, 2, 0, {10, 4}, 0, 4, 2);   // edges: 0 y=4, 1 x=14, 2 y=2, 3 x=10
    // edge 0 of S (y = 3) crosses the other's edge 1 (x = 14) and edge 3 (x = 10);
    // edge 1 is tried first
    EXPECT_TRUE(VeicoliInCollisione(a.s, 0, 0, Rettangolo(0, 3, 20, 3.5f)));
    EXPECT_EQ(a.s.CentroCollisione, (TPointF{14, 3}));
    // edge 0 of S misses; its edge 1 (x = 12) meets the other's edge 0 (y = 4) before edge 2
    EXPECT_TRUE(VeicoliInCollisione(a.s, 0, 0, Rettangolo(5, 1, 12, 5)));
    EXPECT_EQ(a.s.CentroCollisione, (TPointF{12, 4}));
}

TEST(Geometria, IlSegnapostoVieneProvatoSoloSeIlRiquadroContieneLOrigine)
{
    Archivio a(1, 1);
    a.Completa();
    // overlaps the 0.1 m square but its box leaves out the origin
    EXPECT_FALSE(VeicoliInCollisione(a.s, 0, 0, Rettangolo(0.05f, 0.05f, 1, 1)));
    EXPECT_TRUE(VeicoliInCollisione(a.s, 0, 0, Rettangolo(-1, -1, 0.05f, 0.05f)));
    EXPECT_EQ(a.s.CentroCollisione, (TPointF{0.05f, 0}));
}

TEST(Geometria, OstacoloSenzaPreTestNominaILatiCheSiIncontrano)
{
    ContestoAnalisi s;
    auto o = NuovoOstacolo({TPointF{0, 0}, TPointF{10, 0}, TPointF{10, 10}, TPointF{0, 10}});
    // the box fields are not consulted
    o->OstacoloDisegno_Spigolo_Max = {-5, -5};
    o->OstacoloDisegno_Spigolo_Min = {-6, -6};
    s.Ostacoli.AddObject("0", std::move(o));

    struct {
        SpigoliProiettati S;
        TPointF centro;
        Integer veicolo, ostacolo;
    } casi[] = {
        // edge 0 (y = 5) crosses only the obstacle's edge 3 (x = 0), which ends at corner 0
        {Rettangolo(-2, 5, 2, 6), {0, 5}, 0, 3},
        // edge 1 (x = 8) reaches edge 0 (y = 0) before edge 2 (y = 10)
        {Rettangolo(7, -1, 8, 11), {8, 0}, 1, 0},
    };
    for (const auto &c : casi) {
        EXPECT_TRUE(Analisi_Ostacoli::VeicoloInCollisioneConOstacolo(s, 0, c.S));
        EXPECT_EQ(s.CentroCollisione, c.centro);
        EXPECT_EQ(s.SpigoloVeicoloInizio, c.veicolo);
        EXPECT_EQ(s.SpigoloVeicoloFine, (c.veicolo + 1) % 4);
        EXPECT_EQ(s.SpigoloOstacoloInizio, c.ostacolo);
        EXPECT_EQ(s.SpigoloOstacoloFine, (c.ostacolo + 1) % 4);
    }

    // a miss leaves the outputs of the last hit
    EXPECT_FALSE(Analisi_Ostacoli::VeicoloInCollisioneConOstacolo(s, 0, Rettangolo(30, 30, 31, 31)));
    EXPECT_EQ(s.CentroCollisione, (TPointF{8, 0}));
    EXPECT_EQ(s.SpigoloVeicoloInizio, 1);
}

TEST(Geometria, AngoloFraIlLatoDelVeicoloEQuelloDellOstacolo)
{
    using Analisi_Ostacoli::AngoloFraRette;
    // PV = (4, 0), PO = (2, 1), a = 2, b = 1, c = sqrt 5
    EXPECT_NEAR(AngoloFraRette({2, 0}, {0, 0}, {4, 0}, {2, -1}, {2, 1}), 90.0, 1e-12);
    // a vertical vehicle edge takes its corner with the larger y: (3, 5), not (3, 0)
    EXPECT_NEAR(AngoloFraRette({3, 2}, {3, 0}, {3, 5}, {1, 0}, {5, 4}), 45.0, 1e-12);
    EXPECT_NEAR(AngoloFraRette({3, 2}, {3, 5}, {3, 0}, {5, 4}, {1, 0}), 45.0, 1e-12);
    // the meeting point on the chosen corner: no angle to measure
    EXPECT_EQ(AngoloFraRette({4, 0}, {0, 0}, {4, 0}, {4, -1}, {4, 1}), 0.0);
    EXPECT_EQ(AngoloFraRette({2, 1}, {0, 0}, {4, 0}, {2, -1}, {2, 1}), 0.0);
    // nearly collinear edges: the cosine is kept within [-1, 1]
    for (float x : {0.1f, 0.3f, 1.7f, 3.3f}) {
        const Real a = AngoloFraRette({x, x}, {0, 0}, {x * 2, x * 2}, {0, 0}, {x * 3, x * 3});
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, 0.0, 1e-3);
    }
}
