/*
 * Checks the analysis engine's evaluation functions one by one: vehicle-vehicle and
 * vehicle-obstacle energies and speed vectors, heading normalisation, energy colour classes, the
 * four probability curves and how their values are appended to the context, and how a collision
 * centre is placed on the grid. Each test builds its own ModelloProva and, where the function
 * takes one, an AmbienteProva. An empty Console afterwards shows that no line was reported.
 * Expected values are recomputed inline from the formulas, so any change of formula, range or
 * rounding shows up.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>
#include "Analisi_Supporto.h"

using namespace MenuGE;

namespace {
// Reduced mass m1·m2/(m1+m2); the expected energies are half of it times the squared relative
// speed in m/s.
double Ridotta(double m1, double m2) { return m1 * m2 / (m1 + m2); }
}

TEST(Analisi_Valutazione, EnergyAndSpeedVectorOfTypicalHits)
{
    // Speeds are in km/h, and u1 and u2 are the same speeds in m/s (divided by 3.6). The masses
    // give a reduced mass of 1800000/2700 ≈ 666.7 kg.
    const double m1 = 1200, m2 = 1500, V1 = 50, V2 = 30, u1 = V1 / 3.6, u2 = V2 / 3.6;
    struct Caso {
        const char *nome;
        double A1, A2, E, W, dA;
    };
    // Law of cosines for headings 20 degrees apart: 0.5·666.7·(13.89² + 8.33² − 2·13.89·8.33·cos
    // 20°) ≈ 0.5·666.7·44.8 ≈ 14.9 kJ.
    const double E20 = 0.5 * Ridotta(m1, m2) *
                       (u1 * u1 + u2 * u2 - 2 * u1 * u2 * std::cos(20 * GradiInRadianti));
    // Head-on adds the speeds and rear-end subtracts them. For 350 against 10, dA is the plain
    // difference 340, and the energy still equals the 20-degree one because cos 340° = cos 20°.
    const Caso casi[] = {
        {"head-on", 0, 180, 0.5 * Ridotta(m1, m2) * (u1 + u2) * (u1 + u2), V1 + V2, 180},
        {"rear-end", 90, 90, 0.5 * Ridotta(m1, m2) * (u1 - u2) * (u1 - u2), V1 - V2, 0},
        {"350 and 10", 350, 10, E20, std::sqrt(V1 * V1 + V2 * V2 - 2 * V1 * V2 * std::cos(20 * GradiInRadianti)), 340},
    };
    for (const Caso &c : casi) {
        // The last two arguments are instants: with 10 and 12 the test expects D = 2 and severity
        // G = E/D.
        const ValoriCollisione x = ValutaCollisioneVeicoli(V1, m1, c.A1, V2, m2, c.A2, 10, 12);
        EXPECT_NEAR(x.E, c.E, 1e-9 * c.E) << c.nome;
        EXPECT_NEAR(x.W, c.W, 1e-9) << c.nome;
        EXPECT_DOUBLE_EQ(x.dA, c.dA) << c.nome;
        EXPECT_DOUBLE_EQ(x.D, 2) << c.nome;
        EXPECT_DOUBLE_EQ(x.G, x.E / 2) << c.nome;
        // The absorbed energies add up to E up to the single-precision velocities.
        EXPECT_NEAR(x.Ee + x.Ec, x.E, 1e-4 * x.E + 1e-3) << c.nome;
    }
}

TEST(Analisi_Valutazione, DegenerateHitsGiveZero)
{
    // Same heading and speed: nothing is lost, the relative speed is 0 (no NaN from the root).
    const ValoriCollisione pari = ValutaCollisioneVeicoli(50, 1000, 33, 50, 1200, 33, 1, 2);
    EXPECT_EQ(pari.E, 0);
    EXPECT_EQ(pari.W, 0);
    // Both masses 0: E, Ee and Ec are recorded as 0; the speed vector is still computed.
    const ValoriCollisione senzaMassa = ValutaCollisioneVeicoli(50, 0, 0, 30, 0, 180, 1, 2);
    EXPECT_EQ(senzaMassa.E, 0);
    EXPECT_EQ(senzaMassa.Ee, 0);
    EXPECT_EQ(senzaMassa.Ec, 0);
    // Headings 0 and 180 are head-on, so W = 50 + 30 = 80 even with no mass.
    EXPECT_DOUBLE_EQ(senzaMassa.W, 80);
    // A hit at the previous instant's own time has no severity.
    EXPECT_EQ(ValutaCollisioneVeicoli(50, 1000, 0, 30, 1000, 180, 2, 2).G, 0);
}

TEST(Analisi_Valutazione, HeadingsAreBroughtIntoRangeOnce)
{
    // NormaAngolo adds or subtracts 360 once: 370 gives 10 and −15 gives 345, while 360 is kept
    // and 800 only drops to 440.
    EXPECT_EQ(NormaAngolo(370), 10);
    EXPECT_EQ(NormaAngolo(-15), 345);
    EXPECT_EQ(NormaAngolo(360), 360);
    EXPECT_EQ(NormaAngolo(800), 440);
}

TEST(Analisi_Valutazione, EnergyClassesIncludeTheirLowerBound)
{
    ModelloProva m;
    const auto &S = m.s.ScalaEnergie;
    const auto &C = m.s.ScalaColori;
    // Each class includes its lower bound: 2099.99 is class 0 and 2100 class 1. 500000 opens the
    // last colour, and any larger energy stays in it.
    const std::pair<double, Cardinal> casi[] = {
        {0, C[0]},      {2099.99, C[0]}, {2100, C[1]},      {3999, C[1]},
        {4000, C[2]},   {250000, C[8]},  {499999, C[8]},    {500000, C[9]}, {1e9, C[9]},
    };
    for (const auto &[E, colore] : casi)
        EXPECT_EQ(ColoreClasseEnergia(E, S, C), colore) << E;
}

TEST(Analisi_Valutazione, ProbabilityCurves)
{
    // Reference values at 50, matched to the fourth decimal.
    EXPECT_NEAR(double(ProbabilitaMortiSenzaCinture(50)), 0.0547, 5e-5);
    EXPECT_NEAR(double(ProbabilitaMortiConCinture(50)), 0.0258, 5e-5);
    EXPECT_NEAR(double(ProbabilitaFeritiSenzaCinture(50)), 0.1872, 5e-5);
    EXPECT_NEAR(double(ProbabilitaFeritiConCinture(50)), 0.1313, 5e-5);
    // Each curve with its D: the base 0.621371·v/D reaches 1 at v = D/0.621371, about 113.6 for
    // 70.61.
    const std::pair<long double (*)(Real), double> soglie[] = {
        {ProbabilitaMortiSenzaCinture, 70.61}, {ProbabilitaMortiConCinture, 69.18},
        {ProbabilitaFeritiSenzaCinture, 66.09}, {ProbabilitaFeritiConCinture, 67.43}};
    for (const auto &[curva, D] : soglie) {
        const double v1 = D / 0.621371;   // where the curve reaches 1
        // Just below that speed the curve is under 1; just above it, and at 200, it is capped at
        // exactly 1; at 0 it is exactly 0.
        EXPECT_LT(double(curva(v1 * 0.999)), 1.0);
        EXPECT_EQ(double(curva(v1 * 1.001)), 1.0);
        EXPECT_EQ(double(curva(200)), 1.0);
        EXPECT_EQ(double(curva(0)), 0.0);
    }
}

// The curves skip powl where its result is certain to round the same: as Single (capped at 1)
// and as Real they must match powl's exactly, for any speed.
TEST(Analisi_Valutazione, ProbabilityCurvesRoundExactlyAsPowl)
{
    // Each curve with its D and exponent, as used below for the reference powl(0.621371·v/D,
    // exponent).
    const std::pair<long double (*)(Real), std::pair<double, double>> curve[] = {
        {ProbabilitaMortiSenzaCinture, {70.61, 3.54}}, {ProbabilitaMortiConCinture, {69.18, 4.57}},
        {ProbabilitaFeritiSenzaCinture, {66.09, 2.22}}, {ProbabilitaFeritiConCinture, {67.43, 2.62}}};
    const double inf = std::numeric_limits<double>::infinity();
    // Edge inputs where a shortcut could part from powl: signed zeros, negatives, infinities, NaN,
    // the largest doubles and subnormals.
    std::vector<double> velocita = {0.0, -0.0, -50, -inf, inf, std::nan(""), 1e300,
                                    std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::denorm_min(), 1e-300, 1e-17};
    for (const auto &[curva, c] : curve) {
        // Around the speed where the curve reaches 1 and the smallest base estimated.
        for (const double v : {c.first / 0.621371, 0x1p-64 * c.first / 0.621371}) {
            double w = v;
            // Step 50 representable doubles down from v, then collect 100 consecutive ones upward,
            // so the boundary is covered at the finest spacing.
            for (int i = 0; i < 50; ++i)
                w = std::nextafter(w, 0.0);
            for (int i = 0; i < 100; ++i, w = std::nextafter(w, inf))
                velocita.push_back(w);
        }
    }
    // Fixed seed, so failures repeat. Half the speeds are uniform in [0, 130) and half are
    // log-uniform from 1e-20 to 1e4.
    std::mt19937_64 g(20240611);
    std::uniform_real_distribution<double> uniforme(0, 130), esponente(-20, 4);
    for (int i = 0; i < 100000; ++i)
        velocita.push_back(i % 2 ? uniforme(g) : std::pow(10.0, esponente(g)));

    int errori = 0;
    for (const auto &[curva, c] : curve)
        for (const double v : velocita) {
            // Reference built in long double exactly as the formula reads: base first, then powl,
            // then capped at 1.
            const long double base = static_cast<long double>(0.621371) * v / static_cast<long double>(c.first);
            const long double q = powl(base, static_cast<long double>(c.second));
            const long double attesa = q < 1.0L ? q : 1.0L; // NaN too gives 1
            const long double p = curva(v);
            // Both results are compared bitwise after rounding to Single (capped at 1) and to
            // Real. Even +0 against −0 counts as a mismatch.
            const Single sa = std::min(static_cast<Single>(attesa), 1.0f), sp = std::min(static_cast<Single>(p), 1.0f);
            const Real ra = static_cast<Real>(attesa), rp = static_cast<Real>(p);
            // Only the first five mismatches are printed, in hex so the last bit shows; errori
            // still counts them all.
            if ((std::memcmp(&sa, &sp, sizeof sa) != 0 || std::memcmp(&ra, &rp, sizeof ra) != 0) && ++errori <= 5)
                ADD_FAILURE() << std::hexfloat << "D " << c.first << " v " << v << ": " << rp << " instead of " << ra;
        }
    EXPECT_EQ(errori, 0);
}

TEST(Analisi_Valutazione, ProbabilitiesAreAppendedAsSinglesAndCappedAtOne)
{
    ModelloProva m;
    AmbienteProva a;
    // Each call appends one value per curve at the given speed. 150 is above every D/0.621371 (the
    // largest is about 113.6), so the second entries cap at 1.
    ValutaProbabiliMorti(m.s, a, 50);
    ValutaProbabiliFeriti(m.s, a, 50);
    ValutaProbabiliMorti(m.s, a, 150);
    ValutaProbabiliFeriti(m.s, a, 150);
    ASSERT_EQ(m.s.ProbabilitaMorti_SenzaCinture.size(), 2u);
    ASSERT_EQ(m.s.ProbabilitaFeriti_ConCinture.size(), 2u);
    // The stored entry is the long double curve value converted to Single.
    EXPECT_EQ(m.s.ProbabilitaMorti_SenzaCinture[0], Single(ProbabilitaMortiSenzaCinture(50)));
    EXPECT_EQ(m.s.ProbabilitaFeriti_ConCinture[0], Single(ProbabilitaFeritiConCinture(50)));
    for (auto *serie : {&m.s.ProbabilitaMorti_SenzaCinture, &m.s.ProbabilitaMorti_ConCinture,
                        &m.s.ProbabilitaFeriti_SenzaCinture, &m.s.ProbabilitaFeriti_ConCinture})
        EXPECT_EQ((*serie)[1], 1.0f);
    EXPECT_TRUE(a.Console.isEmpty());
}

namespace {
// Sets the cell side and wire counts, then reshapes every per-cell table to filiY+1 rows of
// filiX+1 cells. The tables are then indexed [row][column][third argument of
// PosizionaCollisioneSullaGriglia].
void Griglia(StatoMenuGE &s, double lato, int filiX, int filiY)
{
    s.LatoArea = lato;
    s.NumFiliX = filiX;
    s.NumFiliY = filiY;
    // decay_t yields the outer vector's element type, so one lambda shapes each table whatever its
    // cell type.
    auto forma = [&](auto &g) { g.assign(filiY + 1, typename std::decay_t<decltype(g)>::value_type(filiX + 1)); };
    forma(s.AreeCollisioni);
    forma(s.AreeEnergia_Max);
    forma(s.AreeVettVelocita);
    forma(s.AreeMorti);
    forma(s.AreeFeriti);
    forma(s.NumeroCollisioni);
}
}

TEST(Analisi_Valutazione, GridCellOfACentre)
{
    ModelloProva m;
    AmbienteProva a;
    Griglia(m.s, 5, 4, 3);
    // On a border the centre belongs to the cell it starts.
    PosizionaCollisioneSullaGriglia(m.s, a, TPointF{5, 0}, 2, 1000, 50);
    // x = 5 with side 5 gives column 1 and y = 0 gives row 0; the last index is the argument 2.
    EXPECT_EQ(m.s.NumeroCollisioni[0][1][2], 1);
    EXPECT_EQ(m.s.NumeroCollisioni[0][0][2], 0);
    EXPECT_EQ(m.s.AreeCollisioni[0][1][2], 1000);
    EXPECT_EQ(m.s.AreeVettVelocita[0][1][2], 50);
    // Death and injury cells receive the belted curves at the last argument, here 50.
    EXPECT_EQ(m.s.AreeMorti[0][1][2], double(ProbabilitaMortiConCinture(50)));
    EXPECT_EQ(m.s.AreeFeriti[0][1][2], double(ProbabilitaFeritiConCinture(50)));
    // A smaller energy keeps the maximum; count and sums still grow.
    PosizionaCollisioneSullaGriglia(m.s, a, TPointF{9.9f, 4.9f}, 2, 400, 20);
    EXPECT_EQ(m.s.AreeEnergia_Max[0][1][2], 1000);
    EXPECT_EQ(m.s.NumeroCollisioni[0][1][2], 2);
    EXPECT_EQ(m.s.AreeCollisioni[0][1][2], 1400);
    // Last row and column exist (index NumFili); outside the grid nothing is added.
    PosizionaCollisioneSullaGriglia(m.s, a, TPointF{24.9f, 19.9f}, 3, 1, 1);
    // 24.9/5 gives column 4 and 19.9/5 gives row 3, which equal NumFiliX and NumFiliY.
    EXPECT_EQ(m.s.NumeroCollisioni[3][4][3], 1);
    // Points just past each side: below 0, or at x = 25 = 5·(4+1), or at y = 20 = 5·(3+1).
    for (TPointF fuori : {TPointF{-0.1f, 1}, TPointF{1, -0.1f}, TPointF{25, 1}, TPointF{1, 20}})
        PosizionaCollisioneSullaGriglia(m.s, a, fuori, 0, 1, 1);
    int totale = 0;
    for (auto &riga : m.s.NumeroCollisioni)
        for (auto &cella : riga)
            for (int n : cella)
                totale += n;
    // Only the three hits inside landed; the four outside added nothing and wrote no console line.
    EXPECT_EQ(totale, 3);
    EXPECT_TRUE(a.Console.isEmpty());
}

TEST(Analisi_Valutazione, ObstacleEnergyByKind)
{
    Ostacolo elastico, rigido, maiuscolo;
    elastico.Tipo = "elastico";
    rigido.Tipo = "rigido";
    maiuscolo.Tipo = "Elastico";
    elastico.OstacoloDisegno_Angolo = rigido.OstacoloDisegno_Angolo = maiuscolo.OstacoloDisegno_Angolo = 30;
    // 72 km/h is 20 m/s, so a rigid hit at 1000 kg absorbs 0.5·1000·400 = 200000 J.
    const double u1 = 72 / 3.6, Erigido = 0.5 * 1000 * u1 * u1;

    // An elastic obstacle takes only the component across it. Heading 30 along its angle 30 gives
    // sin 0 = 0, heading 120 is 90 degrees off and takes all, and heading 15 keeps sin 15°.
    const ValoriOstacolo lungo = ValutaCollisioneOstacolo(72, 1000, 30, elastico);
    EXPECT_EQ(lungo.E, 0);
    EXPECT_EQ(lungo.W, 0);
    const ValoriOstacolo retto = ValutaCollisioneOstacolo(72, 1000, 120, elastico);
    EXPECT_NEAR(retto.E, Erigido, 1e-9 * Erigido);
    EXPECT_NEAR(retto.W, 72, 1e-12);
    const ValoriOstacolo deriva = ValutaCollisioneOstacolo(72, 1000, 15, elastico);
    const double s15 = std::sin(15 * GradiInRadianti);
    EXPECT_NEAR(deriva.E, 0.5 * 1000 * (u1 * s15) * (u1 * s15), 1e-6);
    // At 180 degrees the sine is zero only up to rounding.
    EXPECT_GT(ValutaCollisioneOstacolo(72, 1000, 210, elastico).E, 0);

    // Tipo is matched case-sensitively, so "Elastico" counts as rigid. Rigid takes the full energy
    // and speed at any angle.
    for (const Ostacolo *o : {&rigido, &maiuscolo}) {
        const ValoriOstacolo x = ValutaCollisioneOstacolo(72, 1000, 30, *o);
        EXPECT_FALSE(x.Elastico);
        EXPECT_DOUBLE_EQ(x.E, Erigido);
        EXPECT_EQ(x.W, 72);
    }
    // Zero mass gives zero energy.
    EXPECT_EQ(ValutaCollisioneOstacolo(72, 0, 100, rigido).E, 0);
}
