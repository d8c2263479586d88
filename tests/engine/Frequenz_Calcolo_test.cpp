/*
 * Checks the frequency-table helpers: reading a tab-separated value/count table into two arrays,
 * grouping counts into threshold bands and percentages, building uniform thresholds, the
 * band-table text, the pyramid geometry and the axis tick step. Reading depends on
 * rtl::FormatSettings' decimal separator, so those tests set the comma through a guard that
 * restores the previous one. The pyramid tests measure slice areas with a shoelace helper and
 * check how slices stack inside 20-unit margins.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "rtl/Numeri.h"
#include "engine/Frequenz_Calcolo.h"

using namespace Frequenz;

namespace {

// Sets the comma for one test and restores the separator found on construction, so no test leaves
// it changed.
struct SeparatoreVirgola {
    QChar prima = rtl::FormatSettings.DecimalSeparator;
    SeparatoreVirgola() { rtl::FormatSettings.DecimalSeparator = QLatin1Char(','); }
    ~SeparatoreVirgola() { rtl::FormatSettings.DecimalSeparator = prima; }
};

// Shoelace formula over n points in order, wrapping to the first. The absolute value ignores
// winding: the square (0,0),(2,0),(2,2),(0,2) sums to 8 and gives 4.
double AreaPoligono(const TPointF *p, int n)
{
    double a = 0;
    for (int i = 0; i < n; ++i) {
        const TPointF &u = p[i], &v = p[(i + 1) % n];
        // Products are taken in double so the float coordinates lose no precision.
        a += double(u.X) * v.Y - double(v.X) * u.Y;
    }
    return std::fabs(a) / 2;
}

} // namespace

TEST(FrequenzLettura, ReadsValuesCountsMinAndMaxInFileOrder)
{
    SeparatoreVirgola virgola;
    std::vector<Real> valori;
    std::vector<Integer> conteggi;
    // The first line is a header and is skipped. Entries keep file order, and Min and Max are
    // taken over the values.
    const auto esito = LeggiTabellaFrequenze(
        {"Energia\tOccorrenze", "30000\t1", "2500\t4", "600000\t5"}, valori, conteggi);
    EXPECT_TRUE(esito.Riuscita);
    EXPECT_EQ(esito.Messaggio, "Caricati 3 valori");
    EXPECT_EQ(valori, (std::vector<Real>{30000, 2500, 600000}));
    EXPECT_EQ(conteggi, (std::vector<Integer>{1, 4, 5}));
    EXPECT_EQ(esito.Min, 2500);
    EXPECT_EQ(esito.Max, 600000);
}

TEST(FrequenzLettura, DecimalValuesUseTheCommaAndExtraFieldsAreIgnored)
{
    SeparatoreVirgola virgola;
    std::vector<Real> valori;
    std::vector<Integer> conteggi;
    // Fields past the second are ignored; 2,5 reads as 2.5 under the comma.
    const auto esito = LeggiTabellaFrequenze({"Gravita\tOccorrenze", "2,5\t3\textra"}, valori, conteggi);
    ASSERT_TRUE(esito.Riuscita);
    EXPECT_EQ(valori, std::vector<Real>{2.5});
    EXPECT_EQ(conteggi, std::vector<Integer>{3});
}

TEST(FrequenzLettura, BlankLineKeepsItsEntryAndCountsInTheMessage)
{
    SeparatoreVirgola virgola;
    // Fresh arrays: the blank line's entry is 0 and 0.
    std::vector<Real> valori;
    std::vector<Integer> conteggi;
    auto esito = LeggiTabellaFrequenze({"Energia\tOccorrenze", "1000\t2", ""}, valori, conteggi);
    EXPECT_TRUE(esito.Riuscita);
    // The message counts every line after the header, the blank one included.
    EXPECT_EQ(esito.Messaggio, "Caricati 2 valori");
    EXPECT_EQ(valori, (std::vector<Real>{1000, 0}));
    EXPECT_EQ(conteggi, (std::vector<Integer>{2, 0}));
    // Min and Max leave out the blank line's 0.
    EXPECT_EQ(esito.Min, 1000);
    EXPECT_EQ(esito.Max, 1000);

    // Arrays from an earlier table: the blank line keeps the old entry, the rest is cut.
    valori = {7, 8, 9};
    conteggi = {70, 80, 90};
    esito = LeggiTabellaFrequenze({"Energia\tOccorrenze", "1000\t2", ""}, valori, conteggi);
    // Arrays are resized to the two data lines, and the blank entry at index 1 keeps 8 and 80.
    EXPECT_EQ(valori, (std::vector<Real>{1000, 8}));
    EXPECT_EQ(conteggi, (std::vector<Integer>{2, 80}));
}

TEST(FrequenzLettura, BadLineStopsTheLoadNamingItAndKeepsEarlierEntries)
{
    SeparatoreVirgola virgola;
    const struct { const char *riga; } casi[] = {
        {"5000"},            // a single field
        {"5000\t"},          // empty count
        {"abc\t3"},          // value not a number
        {"5000\t3,5"},       // count not an integer
        {"5000.5\t3"},       // point where the comma is in force
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.riga);
        // Four −1 entries show which ones the load writes and which it cuts.
        std::vector<Real> valori{-1, -1, -1, -1};
        std::vector<Integer> conteggi{-1, -1, -1, -1};
        const auto esito = LeggiTabellaFrequenze(
            {"Energia\tOccorrenze", "1000\t2", QString::fromUtf8(caso.riga), "9000\t1"}, valori, conteggi);
        EXPECT_FALSE(esito.Riuscita);
        EXPECT_TRUE(esito.Messaggio.contains("Riga 3")) << esito.Messaggio.toStdString();
        EXPECT_TRUE(esito.Messaggio.contains(QString::fromUtf8(caso.riga)));
        // Arrays are cut to the three data lines. The good line before is kept, and the bad line
        // and the unread one after it keep −1.
        EXPECT_EQ(valori, (std::vector<Real>{1000, -1, -1}));
        EXPECT_EQ(conteggi, (std::vector<Integer>{2, -1, -1}));
    }
}

TEST(FrequenzLettura, EmptyFileLoadsNothing)
{
    std::vector<Real> valori{1, 2};
    std::vector<Integer> conteggi{3, 4};
    // With no header line the load fails with a message and leaves both arrays as they were.
    const auto esito = LeggiTabellaFrequenze({}, valori, conteggi);
    EXPECT_FALSE(esito.Riuscita);
    EXPECT_FALSE(esito.Messaggio.isEmpty());
    EXPECT_EQ(valori, (std::vector<Real>{1, 2}));
    EXPECT_EQ(conteggi, (std::vector<Integer>{3, 4}));
}

TEST(FrequenzBande, DefaultThresholdsPlaceBoundsInTheLowerBand)
{
    // With the last threshold repeated, band i takes values above soglie[i−1] up to and including
    // soglie[i], and the last band takes everything above 500000.
    const std::vector<Real> soglie{2500, 10000, 50000, 100000, 500000, 500000};
    const struct { Real x; int riga; } casi[] = {
        {0, 0}, {2500, 0}, {2500.5, 1}, {10000, 1}, {10000.01, 2}, {50000, 2},
        {100000, 3}, {499999, 4}, {500000, 4}, {500000.5, 5}, {1e9, 5},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.x);
        // One value with count 3: the result must hold 3 at the expected row and 0 elsewhere.
        const auto bande = ContaBande({caso.x}, {3}, soglie);
        std::vector<int64_t> attese(6, 0);
        attese[static_cast<size_t>(caso.riga)] = 3;
        EXPECT_EQ(bande, attese);
    }
}

TEST(FrequenzBande, OneRowTakesEverythingAndARaisedLastThresholdSkipsValues)
{
    // A single row takes every count, 1 + 2 + 4 = 7, whatever the threshold.
    EXPECT_EQ(ContaBande({1, 50, 1000}, {1, 2, 4}, {50}), std::vector<int64_t>{7});
    // Last threshold above the one before: values between the two fall in no band.
    EXPECT_EQ(ContaBande({5, 15, 25, 35}, {1, 2, 4, 8}, {10, 20, 30}), (std::vector<int64_t>{1, 2, 8}));
    // No thresholds give no bands.
    EXPECT_TRUE(ContaBande({1}, {1}, {}).empty());
}

TEST(FrequenzBande, PercentagesOfTheTotalAndNoneForAZeroTotal)
{
    // Percentages of the total 10: 4 gives 40, 1 gives 10, 5 gives 50.
    const auto p = CalcolaPercentuali({4, 0, 1, 0, 0, 5});
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0], 40.0);
    EXPECT_EQ(p[2], 10.0);
    EXPECT_EQ(p[5], 50.0);
    EXPECT_NEAR(CalcolaPercentuali({1, 2})[0], 33.333333333333336, 1e-12);
    // Large counts must not overflow when multiplied by 100.
    EXPECT_EQ(CalcolaPercentuali({2000000000, 2000000000})[0], 50.0);
    // A zero total, or no bands, gives an empty vector rather than a division by zero.
    EXPECT_TRUE(CalcolaPercentuali({0, 0, 0}).empty());
    EXPECT_TRUE(CalcolaPercentuali({}).empty());
}

TEST(FrequenzSoglie, UniformThresholdsRepeatTheLastStep)
{
    // Steps of max/n for the first n−1 thresholds, then the last one repeated: 100 and 4 give 25,
    // 50, 75, 75. Fewer than two rows give none.
    EXPECT_EQ(SoglieUniformi(100, 4), (std::vector<Real>{25, 50, 75, 75}));
    EXPECT_EQ(SoglieUniformi(100, 2), (std::vector<Real>{50, 50}));
    EXPECT_TRUE(SoglieUniformi(100, 1).empty());
    EXPECT_TRUE(SoglieUniformi(100, 0).empty());
}

TEST(FrequenzTesto, BandTableTextAndPictureBaseName)
{
    // A header line, then one tab-joined line per row; an empty row still yields two tabs.
    EXPECT_EQ(TestoTabellaSoglie({{"4", "40,000", "2500"}, {"", "", ""}}),
              (QStringList{"Frequenza\t%Frequenza\tSoglie", "4\t40,000\t2500", "\t\t"}));
    EXPECT_EQ(TestoTabellaSoglie({}), QStringList{"Frequenza\t%Frequenza\tSoglie"});
    // The .png extension is dropped in either case, and a name without it is unchanged.
    EXPECT_EQ(BaseNomeImmagine("/tmp/Grafico.png"), "/tmp/Grafico");
    EXPECT_EQ(BaseNomeImmagine("/tmp/Grafico.PNG"), "/tmp/Grafico");
    EXPECT_EQ(BaseNomeImmagine("/tmp/Grafico"), "/tmp/Grafico");
}

TEST(FrequenzPiramide, EqualPercentagesGiveEqualAreasAndTallerUpperSlices)
{
    const Real W = 300, H = 200;
    // The triangle sits inside a 20 margin on each side: base W−40, height H−40, so the area is
    // 130·160 = 20800.
    const Real areaTotale = (W - 40) / 2 * (H - 40);
    // Two 30% slices in three rows leave 40% for the apex triangle.
    const auto p = CalcolaPiramide(W, H, {30, 30}, 3);
    ASSERT_EQ(p.Fette.size(), 2u);
    ASSERT_TRUE(p.ConVertice);
    const double a0 = AreaPoligono(p.Fette[0].Punti, 4);
    const double a1 = AreaPoligono(p.Fette[1].Punti, 4);
    // Each slice holds its percentage of the triangle's area to within 0.2.
    EXPECT_NEAR(a0, 0.3 * areaTotale, 0.2);
    EXPECT_NEAR(a1, 0.3 * areaTotale, 0.2);
    const double h0 = p.Fette[0].Punti[0].Y - p.Fette[0].Punti[1].Y;
    const double h1 = p.Fette[1].Punti[0].Y - p.Fette[1].Punti[1].Y;
    // Equal areas need more height higher up, where the triangle narrows.
    EXPECT_GT(h1, h0 * 1.1);
    // Slices stack: each starts where the one below ended, the red top fills the rest.
    EXPECT_EQ(p.Fette[0].Punti[0].Y, float(H - 20));
    EXPECT_EQ(p.Fette[1].Punti[0].Y, p.Fette[0].Punti[1].Y);
    EXPECT_EQ(p.Vertice[0].Y, p.Fette[1].Punti[1].Y);
    // The apex is at the horizontal centre, on the top margin.
    EXPECT_EQ(p.Vertice[1].X, float(W / 2));
    EXPECT_EQ(p.Vertice[1].Y, 20.0f);
    EXPECT_NEAR(AreaPoligono(p.Vertice, 3), 0.4 * areaTotale, 0.5);
}

TEST(FrequenzPiramide, OneRowIsTheWholeTriangleAndNoRowsDrawNothing)
{
    // With one row and no percentages the apex is the whole triangle, with corners (20, H−20),
    // (W/2, 20) and (W−20, H−20).
    const auto uno = CalcolaPiramide(300, 200, {}, 1);
    EXPECT_TRUE(uno.Fette.empty());
    ASSERT_TRUE(uno.ConVertice);
    EXPECT_EQ(uno.Vertice[0], (TPointF{20, 180}));
    EXPECT_EQ(uno.Vertice[1], (TPointF{150, 20}));
    EXPECT_EQ(uno.Vertice[2], (TPointF{280, 180}));

    const auto nessuna = CalcolaPiramide(300, 200, {}, 0);
    EXPECT_TRUE(nessuna.Fette.empty());
    EXPECT_FALSE(nessuna.ConVertice);
    // Too small for the margins: nothing rather than a degenerate search.
    EXPECT_FALSE(CalcolaPiramide(40, 200, {}, 1).ConVertice);
}

TEST(FrequenzPiramide, ZeroBandIsOneStepHighAndTheSearchNeverPassesTheApex)
{
    for (Real W : {500.0, 1600.0}) {   // narrow and wider than the tolerance allows
        SCOPED_TRACE(W);
        const auto p = CalcolaPiramide(W, 300, {0, 50}, 3);
        ASSERT_EQ(p.Fette.size(), 2u);
        // A 0% band still gets a height of about 0.0001, one minimal step.
        EXPECT_NEAR(p.Fette[0].Punti[0].Y - p.Fette[0].Punti[1].Y, 0.0001, 0.00005);
        // The 50% slice keeps its area within a tolerance that grows with W.
        EXPECT_NEAR(AreaPoligono(p.Fette[1].Punti, 4), 0.5 * (W - 40) / 2 * 260, W * 0.0002 + 0.11);
    }
    // Rounded percentages above the whole area stop at the apex.
    const auto oltre = CalcolaPiramide(300, 200, {60, 40.001}, 3);
    ASSERT_EQ(oltre.Fette.size(), 2u);
    // Neither the last slice nor the apex corners rise above the top margin y = 20.
    EXPECT_GE(oltre.Fette[1].Punti[1].Y, 20.0f);
    EXPECT_EQ(oltre.Vertice[1].Y, 20.0f);
    EXPECT_GE(oltre.Vertice[0].Y, 20.0f);
}

TEST(FrequenzAssi, TickStepIsTheSmallestRoundStepWithTheDecimalsItNeeds)
{
    const Real infinito = std::numeric_limits<Real>::infinity();
    struct Caso {
        const char *nome;
        Real min, max;
        int parti;
        Real passoMinimo, passo;
        int decimali;
    };
    // The step is the smallest 1, 2 or 5 times a power of ten not below range/parts, and never
    // below the smallest step. For example, 1549.5/5 = 309.9 gives 500 and 1/4 = 0.25 gives 0.5. A
    // tolerance keeps 1 + 1e-12 on 1, and an empty or endless range gives 1.
    const Caso casi[] = {
        {"two", 0, 10, 5, 0, 2, 0},
        {"five hundred", 0, 1549.5, 5, 0, 500, 0},
        {"a half", 0, 1, 4, 0, 0.5, 1},
        {"a hundredth", 0, 0.05, 5, 0, 0.01, 2},
        {"exactly ten steps of one", 0, 10, 10, 0, 1, 0},
        {"just above one step stays on it", 0, 5 * (1 + 1e-12), 5, 0, 1, 0},
        {"past five carries to the next power", 0, 950, 1, 0, 1000, 0},
        {"0.3 / 3 just below a tenth", 0, 0.3, 3, 0, 0.1, 1},
        {"never below the smallest step", 0, 3, 10, 1, 1, 0},
        {"no range", 5, 5, 5, 0, 1, 0},
        {"no range, smallest step", 5, 5, 5, 2, 2, 0},
        {"endless range", 0, infinito, 5, 0, 1, 0},
        {"no parts is one part", 0, 10, 0, 0, 10, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Decimals are those the step needs to print: 0.5 needs 1 and 0.01 needs 2.
        const Tacche t = CalcolaTacche(c.min, c.max, c.parti, c.passoMinimo);
        EXPECT_DOUBLE_EQ(t.Passo, c.passo);
        EXPECT_EQ(t.Decimali, c.decimali);
    }
}
