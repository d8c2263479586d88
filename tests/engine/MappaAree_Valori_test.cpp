// Cell values, colour classes, legend rows and table text, on a plain state without windows.
#include <gtest/gtest.h>
#include "Griglie.h"
#include "engine/MappaAree_Valori.h"

using namespace MappaAree;
using M = TipoMappaArea;

namespace {

// Each statistic pairs a kind with the grid it reads; Numero has no grid because counts come from
// NumeroCollisioni, as the count case shows by ignoring its real entries of 99.
const StatisticaArea Somma{TipoStatisticaArea::Somma, &StatoMenuGE::AreeCollisioni};
const StatisticaArea Media{TipoStatisticaArea::Media, &StatoMenuGE::AreeCollisioni};
const StatisticaArea Numero{TipoStatisticaArea::Numero, nullptr};
const StatisticaArea Massimo{TipoStatisticaArea::Massimo, &StatoMenuGE::AreeEnergia_Max};

// One cell's four kind entries and four counts, with the expected values on the vehicle-vehicle,
// vehicle-obstacle and total maps.
struct CasoCella {
    const char *nome;
    StatisticaArea statistica;
    std::array<Real, 4> reali;
    std::array<Integer, 4> conteggi;
    Real vv, vo, tot;
};

TEST(ValoreCella, EachStatisticOverTheKindsOfEachMap)
{
    // Entries 0 to 2 feed the vehicle-vehicle map and entry 3 the vehicle-obstacle map: the sum
    // case gives 1+2+4=7, 8 and 15; the average case gives 100/1, 900/3 and 1000/4.
    const CasoCella casi[] = {
        {"sum", Somma, {1, 2, 4, 8}, {0, 0, 0, 0}, 7, 8, 15},
        // the total is the quotient of the sums, not the mean of the averages
        {"average 100, 300, 250", Media, {100, 0, 0, 900}, {1, 0, 0, 3}, 100, 300, 250},
        {"average without collisions", Media, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0},
        // a multiple run rounds the counts: energy left without a count averages to 0
        {"average with counts rounded to 0", Media, {50, 0, 0, 70}, {0, 0, 0, 0}, 0, 0, 0},
        {"count", Numero, {99, 99, 99, 99}, {1, 2, 0, 3}, 3, 3, 6},
        {"maximum 5 7 7 2", Massimo, {5, 7, 7, 2}, {0, 0, 0, 0}, 7, 2, 7},
        {"maximum of negative entries", Massimo, {-3, -1, -2, -5}, {0, 0, 0, 0}, -1, -5, -1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        StatoMenuGE s;
        // A 1 by 1 grid has 2 by 2 cells, so [1][0] has a zero neighbour at [0][1].
        griglie::FormaGriglie(s, 1, 1);
        s.AreeCollisioni[1][0] = c.reali;
        s.AreeEnergia_Max[1][0] = c.reali;
        s.NumeroCollisioni[1][0] = c.conteggi;
        // The two indexes follow the grids' subscript order, since (1, 0) reads the cell filled at
        // [1][0] while (0, 1) reads zero.
        EXPECT_EQ(ValoreCella(s, c.statistica, M::VeicoloVeicolo, 1, 0), c.vv);
        EXPECT_EQ(ValoreCella(s, c.statistica, M::VeicoloOstacolo, 1, 0), c.vo);
        EXPECT_EQ(ValoreCella(s, c.statistica, M::Totale, 1, 0), c.tot);
        EXPECT_EQ(ValoreCella(s, c.statistica, M::Totale, 0, 1), 0.0) << "the neighbour stays 0";
    }
}

// Minimum and step come back 0 with no collision. One cell of 500 among zeros keeps the minimum at
// 0 and gives a step of (500 - 0) / 10 = 50.
TEST(CalcolaIntervallo, RangeStartsFromOneBillionAndZero)
{
    StatoMenuGE s;
    griglie::FormaGriglie(s, 2, 1);

    auto r = CalcolaIntervallo(s, Somma, M::Totale);   // no collision at all
    EXPECT_EQ(r.Minimo, 0.0);
    EXPECT_EQ(r.Massimo, 0.0);
    EXPECT_EQ(r.Passo, 0.0);

    // In a 3-column, 2-row grid only entry 3 is set, so the total map sees 500 and the
    // vehicle-vehicle map sees nothing.
    s.AreeCollisioni[1][2][3] = 500;   // one positive cell
    r = CalcolaIntervallo(s, Somma, M::Totale);
    EXPECT_EQ(r.Minimo, 0.0);
    EXPECT_EQ(r.Passo, 50.0);
    EXPECT_EQ(CalcolaIntervallo(s, Somma, M::VeicoloVeicolo).Massimo, 0.0) << "each map has its own range";

    // With every cell at 3e9 + 1, no value falls below the starting minimum of 1e9, so the minimum
    // stays 1e9.
    for (auto &riga : s.AreeCollisioni)   // every value above 1e9
        for (auto &cella : riga)
            cella = {2e9, 0, 0, 1e9 + 1};
    r = CalcolaIntervallo(s, Somma, M::Totale);
    EXPECT_EQ(r.Minimo, 1e9);
    EXPECT_EQ(r.Massimo, 3e9 + 1);
    EXPECT_EQ(r.Passo, (3e9 + 1 - 1e9) / 10);
}

TEST(CalcolaIntervallo, SingleCellGrid)
{
    StatoMenuGE s;
    // The single cell counts 2, so minimum equals maximum, the step is 0, and the value lands in
    // class 9.
    griglie::FormaGriglie(s, 0, 0);
    s.NumeroCollisioni[0][0] = {1, 1, 0, 0};
    const auto r = CalcolaIntervallo(s, Numero, M::VeicoloVeicolo);
    EXPECT_EQ(r.Minimo, 2.0);
    EXPECT_EQ(r.Massimo, 2.0);
    EXPECT_EQ(ClasseColore(2, r.Minimo, r.Passo), 9);
}

// Class k covers min + k*step up to the next bound, capped at 9. For example, with m = 3 and step
// 0.7, the value 3.7 is class 1 and 10 is class 9.
TEST(ClasseColore, BoundsBelongToTheHigherClass)
{
    const Real m = 3, passo = 0.7;
    for (Integer k = 0; k <= 9; ++k) {
        EXPECT_EQ(ClasseColore(k * passo + m, m, passo), k) << "on the lower bound of class " << k;
        if (k < 9) {
            // Only classes 0 to 8 have a midpoint check, since class 9 is open above.
            EXPECT_EQ(ClasseColore((k + 0.5) * passo + m, m, passo), k) << "inside class " << k;
        }
    }
    EXPECT_EQ(ClasseColore(10 * passo + m, m, passo), 9) << "the maximum";
    EXPECT_EQ(ClasseColore(1e12, m, passo), 9);
    // step 0: every value is class 9
    EXPECT_EQ(ClasseColore(0, 0, 0), 9);
    EXPECT_EQ(ClasseColore(5, 5, 0), 9);
    // one positive cell: zero cells class 0, the cell class 9
    EXPECT_EQ(ClasseColore(0, 0, 50), 0);
    EXPECT_EQ(ClasseColore(500, 0, 50), 9);
}

TEST(TestoRigaLegenda, OneDecimalAndThousandsWithTheSeparatorsInForce)
{
    // FormatSettings is global, so each test sets it first and restores it at the end for the
    // tests that follow.
    rtl::FormatSettings = rtl::TFormatSettings();   // decimal comma, thousands point
    EXPECT_EQ(TestoRigaLegenda(0, 0, 0), "0,0 <= E < 0,0");
    EXPECT_EQ(TestoRigaLegenda(9, 0, 0), "0,0 <= E < 0,0");
    // Row 3 runs from 1000 + 3*412.25 = 2236.75, shown as 2.236,8, to 1000 + 4*412.25 = 2649.
    EXPECT_EQ(TestoRigaLegenda(3, 1000, 412.25), "2.236,8 <= E < 2.649,0");
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    rtl::FormatSettings.ThousandSeparator = QLatin1Char(',');
    EXPECT_EQ(TestoRigaLegenda(1, 0, 0.5), "0.5 <= E < 1.0") << "counts too get one decimal";
    rtl::FormatSettings = rtl::TFormatSettings();
}

TEST(TestiLegendaEnergie, ThresholdsAsTheyStandWithoutDecimals)
{
    rtl::FormatSettings.ThousandSeparator = QLatin1Char(',');
    // Nine thresholds give ten rows: the first starts at 0 and the last is open above.
    std::vector<Real> soglie{2100, 4000, 10000, 20000, 40000, 70000, 100000, 250000, 500000};
    QStringList t = TestiLegendaEnergie(soglie);
    ASSERT_EQ(t.size(), 10);
    EXPECT_EQ(t[0], "0 <= E < 2,100");
    EXPECT_EQ(t[1], "2,100 <= E < 4,000");
    EXPECT_EQ(t[8], "250,000 <= E < 500,000");
    EXPECT_EQ(t[9], "E >= 500,000");

    // Thresholds are printed in the order given, without sorting.
    soglie[0] = 4000;   // not ascending
    soglie[1] = 2100.5;
    t = TestiLegendaEnergie(soglie);
    EXPECT_EQ(t[1], "4,000 <= E < 2,101") << "a half rounds up";
    rtl::FormatSettings = rtl::TFormatSettings();
}

TEST(TestiLegendaTipi, AngleTextEntersVerbatim)
{
    EXPECT_EQ(TestiLegendaTipi("15"),
              QStringList({"Collision at   0° (Front)", "Collision at -15° (Left)", "Collision at +15° (Right)"}));
    EXPECT_EQ(TestiLegendaTipi("7.5")[1], "Collision at -7.5° (Left)");
}

// Collects each row that ScriviRigheTabella hands to its callback.
QStringList RigheTabella(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m)
{
    QStringList righe;
    ScriviRigheTabella(s, st, m, [&](const QString &riga) { righe << riga; });
    return righe;
}

TEST(RigheTabella, LabelsWithoutDecimalsAndCellsWithOne)
{
    rtl::FormatSettings = rtl::TFormatSettings();
    StatoMenuGE s;
    // With 5 columns and a side of 0.4, the labels 0, 0.4, 0.8, 1.2 and 1.6 round to 0 0 1 1 2.
    // The data rows come out as row 0, then row 1.
    griglie::FormaGriglie(s, 4, 1, 0.4);
    s.NumeroCollisioni[1][2] = {1, 1, 0, 0};
    s.AreeCollisioni[0][4] = {1250.5, 0, 0, 0.04};
    EXPECT_EQ(RigheTabella(s, Numero, M::VeicoloVeicolo),
              QStringList({"VehicleVehicle\t0\t0\t1\t1\t2", "0\t0,0\t0,0\t0,0\t0,0\t0,0",
                           "0\t0,0\t0,0\t2,0\t0,0\t0,0"}));
    const QStringList tot = RigheTabella(s, Somma, M::Totale);
    EXPECT_EQ(tot[0], "Total\t0\t0\t1\t1\t2");
    // The total is 1250.5 + 0.04 = 1250.54, shown with one decimal.
    EXPECT_EQ(tot[1], "0\t0,0\t0,0\t0,0\t0,0\t1250,5") << "no thousands separator in tables";
    EXPECT_EQ(RigheTabella(s, Somma, M::VeicoloOstacolo)[1].section('\t', 0, 0), "0");
    EXPECT_TRUE(RigheTabella(s, Somma, M::VeicoloOstacolo)[0].startsWith("VehicleObject\t"));
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(RigheTabella(s, Somma, M::VeicoloVeicolo)[1], "0\t0.0\t0.0\t0.0\t0.0\t1250.5");
    rtl::FormatSettings = rtl::TFormatSettings();
}

TEST(NomeFile, TwoBlanksBeforeLAndOptionTextsAsTyped)
{
    // The name is the prefix, the map name, "Legenda " when the legend flag is set, the first
    // option, two blanks, "L.", the second option and the extension.
    EXPECT_EQ(NomeFile("Aree energia totale ", M::Totale, false, "3", "0", ".txt"),
              "Aree energia totale Totale 3  L.0.txt");
    EXPECT_EQ(NomeFile("Aree energia totale ", M::VeicoloVeicolo, true, "3", "0", ".png"),
              "Aree energia totale Veicolo-Veicolo Legenda 3  L.0.png");
    EXPECT_EQ(NomeFile("Aree Morti ", M::VeicoloOstacolo, false, "3,5", "1000", ".txt"),
              "Aree Morti Veicolo-Ostacolo 3,5  L.1000.txt");
}

TEST(GriglieFormate, OnlyWhenEveryGridHasTheShapeOfTheIndexes)
{
    StatoMenuGE s;
    // A default state has no grids. Changing NumFiliX or dropping one grid's row breaks the match
    // between grids and indexes.
    EXPECT_FALSE(GriglieFormate(s)) << "before any analysis";
    griglie::FormaGriglie(s, 3, 2);
    EXPECT_TRUE(GriglieFormate(s));
    s.NumFiliX = 4;
    EXPECT_FALSE(GriglieFormate(s));
    s.NumFiliX = 3;
    s.AreeFeriti.pop_back();
    EXPECT_FALSE(GriglieFormate(s));
}

} // namespace
