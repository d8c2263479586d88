/*
 * Tests for AnalisiOccorrenze. ValutaOccorrenze rounds the energy, severity and duration vectors
 * in place, counts how often each rounded value occurs, and writes one tab-separated UTF-8 table
 * per quantity into Opzioni.CartellaTabelle, reporting progress and console timings through a
 * TRiscontro. The fixture gives each test a fresh temporary folder and the comma decimal
 * separator, and Registro records every callback for comparison. Separate tests check
 * CalcolaOccorrenze against a long-double rounding and sorted-count reference, and the quick sort
 * that orders values together with their counts.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include "engine/AnalisiOccorrenze.h"
#include "rtl/Errori.h"
#include "rtl/Numeri.h"

using namespace AnalisiOccorrenze;

namespace {

// Stores every progress, event and console callback in call order, so a test can compare whole
// sequences.
class Registro : public TRiscontro {
public:
    void ImpostaMassimoBarra(int m) override { Massimi.push_back(m); }
    void ImpostaValoreBarra(int v) override { Valori.push_back(v); }
    void ProcessaEventi() override { ++Eventi; }
    void ScriviConsole(const QString &r) override { Console << r; }
    std::vector<int> Massimi, Valori;
    int Eventi = 0;
    QStringList Console;
};

// A clock that moves one second at every reading.
double Secondi = 0;
// TDateTime counts days, so dividing by 86400 turns each one-second step into a day fraction.
// Secondi is global and must be reset before a test relies on the readings.
rtl::TDateTime OrologioAvanzante() { return (Secondi++) / 86400.0; }

QByteArray Leggi(const QString &percorso)
{
    QFile f(percorso);
    // An unreadable file yields a marker text instead of an empty array, so it can never match an
    // expected table.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Table body as text, header and byte-order mark excluded.
QString Corpo(const QString &percorso)
{
    // Skips the three UTF-8 byte-order-mark bytes, then the header line. If there is no line feed,
    // indexOf gives -1 and the whole text is kept.
    QString t = QString::fromUtf8(Leggi(percorso).mid(3));
    return t.mid(t.indexOf('\n') + 1);
}

class Occorrenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Cartella.isValid());
        Opzioni.CartellaTabelle = Cartella.path();
        rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    }
    QString Tabella(const char *etichetta) { return PercorsoTabella(etichetta, Opzioni); }
    void Imposta(int indice, const char *passo)
    {
        Opzioni.IndiceArrotondamento = indice;
        Opzioni.PassoArrotondamento = passo;
    }
    QTemporaryDir Cartella;
    TOpzioniOccorrenze Opzioni;
    StatoMenuGE S;
    TabellaOccorrenze T;
    Registro R;
};

} // namespace

// Each case is checked for energy and severity alike. For step 10: 14.99→1.499→10, 24.96→20,
// 25→2.5 ties to 2→20, 35→3.5 ties to 4→40, giving the table 10:1, 20:2, 40:1.
TEST_F(Occorrenze, RoundsEnergyAndSeverityToTheChosenStepHalvesToEven)
{
    struct Caso {
        int indice;
        const char *passo;
        std::vector<Single> valori;
        const char *tabella;
        std::vector<Single> arrotondati;
    };
    const Caso casi[] = {
        {1, "10", {14.99f, 24.96f, 25, 35}, "10\t1\n20\t2\n40\t1\n", {10, 20, 20, 40}},
        {0, "1", {2.5f, 3.5f, 2.4f, -0.5f}, "0\t1\n2\t2\n4\t1\n", {2, 4, 2, 0}},
        {3, "1000", {1500, 2500, 499.9f, 3499}, "0\t1\n2000\t2\n3000\t1\n", {2000, 2000, 0, 3000}},
        // the product with the step does not wrap at 32 bits
        {4, "10000", {3.0e9f}, "3000000000\t1\n", {3.0e9f}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.passo);
        Imposta(c.indice, c.passo);
        S.EnergTot = c.valori;
        S.GravTot = c.valori;
        // S is shared across loop iterations; clearing the durations keeps their table empty in
        // every case.
        S.DistrTot.clear();
        ValutaOccorrenze(S, T, Opzioni, R);
        EXPECT_EQ(Corpo(Tabella("Energia")), c.tabella);
        EXPECT_EQ(Corpo(Tabella("Gravita")), c.tabella);
        EXPECT_EQ(S.EnergTot, c.arrotondati);   // rounded in place
    }
}

// Under step 10000, 0.5→0, 1.5→2, 2.5→2 (tie to even) and 2.7→3 still land on whole seconds.
TEST_F(Occorrenze, DurationsGoToWholeSecondsWhateverTheStep)
{
    Imposta(4, "10000");
    S.DistrTot = {0.5f, 1.5f, 2.5f, 2.7f};
    ValutaOccorrenze(S, T, Opzioni, R);
    EXPECT_EQ(Corpo(Tabella("Distrazione")), "0\t1\n2\t2\n3\t1\n");
}

TEST_F(Occorrenze, TableIsAscendingWithBomHeaderAndFinalLineFeed)
{
    // The expected file name comes from the default duration and energy-limit options, not from
    // the step.
    Imposta(1, "10");
    S.EnergTot = {40, 10, 40, 20, 120};
    ValutaOccorrenze(S, T, Opzioni, R);
    // whole values carry no decimal part under the comma separator
    EXPECT_EQ(Leggi(Cartella.filePath("Occorrenze - Energia 3 L.0.txt")),
              QByteArray("\xEF\xBB\xBF" "Energia\tOccorrenze\n10\t1\n20\t1\n40\t2\n120\t1\n"));
    // T keeps the last table built; severity is processed last, and here its vector is empty.
    EXPECT_EQ(T.ValoriOccorrenze.size(), 0u);   // left holding the (empty) severity table
}

TEST_F(Occorrenze, EmptyQuantitiesWriteTheHeaderAloneAndConsoleShowsCumulativeTimes)
{
    Opzioni.TempoDistrazione = "2,5";
    Opzioni.LimiteEnergiaMinima = "100";
    // The expected times below follow from this stepping clock starting at zero.
    Secondi = 0;
    rtl::ImpostaOrologio(OrologioAvanzante);
    ValutaOccorrenze(S, T, Opzioni, R);
    // Removes the stepping clock, so later tests do not read it.
    rtl::ImpostaOrologio(nullptr);
    EXPECT_EQ(Leggi(Cartella.filePath("Occorrenze - Gravita 2,5 L.100.txt")),
              QByteArray("\xEF\xBB\xBFGravita\tOccorrenze\n"));
    EXPECT_EQ(Leggi(Cartella.filePath("Occorrenze - Distrazione 2,5 L.100.txt")),
              QByteArray("\xEF\xBB\xBF" "Distrazione\tOccorrenze\n"));
    EXPECT_EQ(R.Console, QStringList({"", "Occorrenze Energia:\t00:00:01", "",
                                      "Occorrenze Distrazione:\t00:00:02", "",
                                      "Occorrenze Gravita:\t00:00:03"}));
}

TEST_F(Occorrenze, ProgressMarksEveryTenElementsAndEndsAtMaximum)
{
    S.EnergTot.assign(25, 1000);
    S.GravTot.assign(25, 1000);
    S.DistrTot.assign(25, 1);
    ValutaOccorrenze(S, T, Opzioni, R);
    // per quantity: counting over 25 elements, then writing one line
    const std::vector<int> perGrandezza = {0, 10, 20, 24, 0, 0};
    std::vector<int> attesi;
    for (int k = 0; k < 3; ++k)
        attesi.insert(attesi.end(), perGrandezza.begin(), perGrandezza.end());
    EXPECT_EQ(R.Valori, attesi);
    EXPECT_EQ(R.Massimi, std::vector<int>({24, 0, 24, 0, 24, 0}));
    EXPECT_EQ(R.Eventi, 3 * 4);
}

TEST_F(Occorrenze, MissingFolderRaisesFileErrorAfterRounding)
{
    // The subfolder is never created, so opening the table fails.
    Opzioni.CartellaTabelle = Cartella.filePath("Tabelle");
    S.EnergTot = {1499};
    EXPECT_THROW(ValutaOccorrenze(S, T, Opzioni, R), rtl::ErroreFile);
    // Rounding with the default options has already changed 1499 to 1000 before the failure.
    EXPECT_EQ(S.EnergTot, std::vector<Single>({1000}));
    EXPECT_TRUE(R.Console.isEmpty());
}

// The counting takes shortcuts (a double quotient, a hash on the value); over many values of
// every size, ties of each step included, it must match the extended division and a table
// built by sorting the rounded values.
TEST(CalcolaOccorrenze, MatchesExtendedRoundingAndASortedCountOverManyValues)
{
    std::mt19937 caso(11);
    // Magnitudes reach 1e21, where a double quotient can no longer hold every integer exactly.
    std::uniform_real_distribution<double> esponente(-3, 21);   // up to 1e21, past 2^51
    for (int64_t passo : {1, 10, 100, 1000, 10000, 7}) {
        SCOPED_TRACE(passo);
        std::vector<Single> valori;
        for (int k = 0; k < 20000; ++k) {
            const double m = std::pow(10.0, esponente(caso)) * (caso() % 2 ? 1 : -1);
            // The midpoint of a step interval, plus its neighbours just below and above, tests
            // half-to-even ties. The small integers below 5000 create many duplicates.
            const Single tie = static_cast<Single>((std::floor(m / passo) + 0.5) * passo);
            valori.insert(valori.end(), {static_cast<Single>(m), tie, std::nextafter(tie, 0.0f),
                                         std::nextafter(tie, 1e30f), static_cast<Single>(caso() % 5000)});
        }
        std::vector<Single> attesi;
        for (Single x : valori) {
            const int64_t q = rtl::Round(static_cast<long double>(x) / passo);
            // The product is taken in unsigned 64-bit arithmetic and converted back to signed
            // before becoming a Single.
            attesi.push_back(static_cast<Single>(static_cast<int64_t>(static_cast<uint64_t>(q) * passo)));
        }
        // the table: each distinct value once, ascending, with how often it occurs
        std::vector<Single> ordinati = attesi;
        std::sort(ordinati.begin(), ordinati.end());
        std::vector<double> distinti;
        std::vector<Integer> conteggi;
        for (size_t k = 0; k < ordinati.size(); ++k) {
            if (k == 0 || ordinati[k] != ordinati[k - 1]) {
                distinti.push_back(ordinati[k]);
                conteggi.push_back(0);
            }
            ++conteggi.back();
        }

        // No callbacks are checked here, so a plain TRiscontro is passed.
        TRiscontro muto;
        TabellaOccorrenze tab;
        CalcolaOccorrenze(tab, valori, passo, muto);
        // ASSERT stops the case: if the rounding differs, the table comparison would say nothing
        // more.
        ASSERT_EQ(valori, attesi);
        EXPECT_EQ(tab.ValoriOccorrenze, distinti);
        EXPECT_EQ(tab.ConteggiOccorrenze, conteggi);
    }
}

TEST(OrdinaVettori, SortsValuesCarryingCountsAndLeavesEmptyRangesAlone)
{
    TabellaOccorrenze tab;
    // Bounds are inclusive, so 0 to -1 is an empty range on an empty table.
    OrdinaVettoriAlgoritmoQuickSortInteri(tab, 0, -1);   // must not read an element
    EXPECT_TRUE(tab.ValoriOccorrenze.empty());

    // Each count equals its value's rank, so every count must travel with its value, negatives
    // included.
    std::vector<int> ordine(200);
    std::iota(ordine.begin(), ordine.end(), 0);
    std::shuffle(ordine.begin(), ordine.end(), std::mt19937(7));
    for (int v : ordine) {
        tab.ValoriOccorrenze.push_back(v * 10.0 - 500);
        tab.ConteggiOccorrenze.push_back(v);
    }
    OrdinaVettoriAlgoritmoQuickSortInteri(tab, 0, 199);
    for (int k = 0; k < 200; ++k) {
        EXPECT_EQ(tab.ValoriOccorrenze[k], k * 10.0 - 500);
        EXPECT_EQ(tab.ConteggiOccorrenze[k], k);
    }
}
