/*
 * Checks the driving loop of AnalisiTriettorie: which instants and vehicles it examines, how many
 * pairs it counts, the progress bar and its marks, and the console lines. It also covers stops,
 * whether the time step is negative or zero, or the user stops the run. It covers the grid reset
 * between datasets of a multiple run. ModelloProva supplies the trajectories, and AmbienteProva
 * records examined pairs, calls and console text. IstantiEsaminati and Da turn the examined pairs
 * and an inclusive range into sets of instants to compare.
 */
#include <gtest/gtest.h>
#include <set>
#include "Analisi_Supporto.h"

using namespace MenuGE;

namespace {
std::set<int> IstantiEsaminati(const AmbienteProva &a)
{
    std::set<int> t;
    // Each entry of Esaminati is an (instant, vehicle) pair; only the instant is kept, so
    // duplicates merge.
    for (auto [i, v] : a.Esaminati)
        t.insert(i);
    return t;
}
std::set<int> Da(int a, int b)
{
    std::set<int> r;
    for (int i = a; i <= b; ++i)
        r.insert(i);
    return r;
}
}

TEST(Analisi_Driver, ExaminedInstantsLeaveAWholeDistractionTime)
{
    ModelloProva m;
    AmbienteProva a;
    m.Istanti(20, 0.5, [](int) { return QStringList{"1"}; });
    AnalisiTriettorie(m.s, a, 0);
    // With the default time, 20 instants examine 2 to 13 and leave 6 instants after the last one;
    // one vehicle counts 6 pairs per examined instant.
    EXPECT_EQ(IstantiEsaminati(a), Da(2, 13));
    EXPECT_EQ(m.s.Coppie, 12 * 6);

    AmbienteProva b;
    m.Istanti(8, 0.5, [](int) { return QStringList{"1"}; });
    AnalisiTriettorie(m.s, b, 0);
    // 8 instants are too few to leave room after instant 2, so nothing is examined, yet the
    // closing line is still written.
    EXPECT_TRUE(b.Esaminati.empty());
    EXPECT_EQ(b.Console.last(), "Traiettorie:\tprova");

    // Tmax / dt = 2.5 rounds to 2 (half to even), 3.5 to 4.
    for (auto [tempo, ultimo] : {std::pair{"1.25", 17}, std::pair{"1.75", 15}}) {
        AmbienteProva c;
        c.TestoTempo = tempo;
        m.Istanti(20, 0.5, [](int) { return QStringList{"1"}; });
        // The times are written with a point, so the separator is switched only for this call and
        // put back to ',' before the checks.
        rtl::FormatSettings.DecimalSeparator = '.';
        AnalisiTriettorie(m.s, c, 0);
        rtl::FormatSettings.DecimalSeparator = ',';
        // Tmax / 0.5 steps are kept free at the end: 2 steps leave 19 - 2 = 17 as the last
        // instant, 4 steps leave 15.
        EXPECT_EQ(IstantiEsaminati(c), Da(2, ultimo)) << tempo;
    }
}

TEST(Analisi_Driver, ProgressMaximumAndMarks)
{
    ModelloProva m;
    AmbienteProva a;
    a.NonMostrare = true;
    m.Istanti(100, 0.25, [](int) { return QStringList{"1"}; });
    int massimo = -1;
    // Only the first mark records the maximum, so this shows the value set before the loop starts.
    a.AllaMarca = [&] { if (massimo < 0) massimo = a.Massimo; };
    AnalisiTriettorie(m.s, a, 0);
    EXPECT_EQ(massimo, 97);   // whatever the time step
    // Marks fall every 10 instants from instant 2, and the bar ends at the maximum.
    EXPECT_EQ(a.Marche, (std::vector<int>{2, 12, 22, 32, 42, 52, 62, 72, 82}));
    EXPECT_EQ(a.Valore, 97);
}

TEST(Analisi_Driver, OnlyVehiclesPresentTwoInstantsBefore)
{
    ModelloProva m;
    AmbienteProva a;
    m.Istanti(20, 0.5, [](int k) { return k >= 5 ? QStringList{"1", "2"} : QStringList{"1"}; });
    AnalisiTriettorie(m.s, a, 0);
    int primo = -1;
    for (auto [t, v] : a.Esaminati)
        if (v == 1 && primo < 0)
            primo = t;
    // Vehicle "2" appears at instant 5 and is examined only two instants later, from 7.
    EXPECT_EQ(primo, 7);
    EXPECT_EQ(a.RicercheOstacoli, 0);   // no network, no obstacle search
    // Instants 2 to 4 hold one vehicle, worth 6 pairs each; instants 5 to 13 hold two, worth 4 × 6
    // each: 18 + 216 = 234.
    EXPECT_EQ(m.s.Coppie, 3 * 6 + 9 * 4 * 6);

    // With obstacles the obstacle search runs for every examined vehicle, hit or not.
    m.s.Ostacoli.AddObject("0", new Ostacolo);
    AmbienteProva b;
    // Every examined vehicle now reports a vehicle hit too, yet the obstacle search count still
    // matches the examined count.
    b.Veicoli = [](Integer, Integer) { return true; };
    AnalisiTriettorie(m.s, b, 0);
    EXPECT_EQ(b.RicercheOstacoli, int(b.Esaminati.size()));
}

TEST(Analisi_Driver, BadTimeStepStopsAfterOneVehicle)
{
    ModelloProva m;
    for (double passo : {-0.5, 0.0}) {
        AmbienteProva a;
        m.Istanti(10, 0.5, [](int) { return QStringList{"1", "2"}; });
        // Instant 5 is moved so that its interval from instant 4 is the negative or zero step.
        m.s.Traiettorie[5].Objects(0)->istante = 2.0 + passo;   // instant 4 is at 2.0
        AnalisiTriettorie(m.s, a, 0);
        EXPECT_EQ(a.Storia.first(), QString("intervallo dIst[%1] < 0 File: 0")
                                        .arg(rtl::FloatToStr(passo)));
        EXPECT_TRUE(a.Ferma);
        // Only vehicle 0 of instant 2 is examined before the driver sets Ferma and stops.
        EXPECT_EQ(a.Esaminati, (std::vector<std::pair<int, int>>{{2, 0}})) << passo;
        // The driver's own stop is no stop by the user, also for a later dataset that finds
        // the box still ticked.
        EXPECT_EQ(a.Console.last(), "Traiettorie:\tprova");
        m.Istanti(10, 0.5, [](int) { return QStringList{"1", "2"}; });
        // The second dataset starts with Ferma still true, yet records no stop instant and no
        // user-stop line.
        AnalisiTriettorie(m.s, a, 1);
        EXPECT_EQ(m.s.IstanteFermata, -1);
        EXPECT_EQ(a.Console.last(), "Traiettorie:\tprova");
    }
}

TEST(Analisi_Driver, FewerThanTwoInstantsGiveAnEmptyRun)
{
    ModelloProva m;
    for (int n : {0, 1}) {
        AmbienteProva a;
        m.Istanti(n, 0.5, [](int) { return QStringList{"1"}; });
        AnalisiTriettorie(m.s, a, 0);
        EXPECT_TRUE(a.Esaminati.empty());
        EXPECT_TRUE(a.Console.contains("Collisioni:\t0"));
        // 0 or 1 instants give no examined pair, but the summary and closing lines are still
        // written.
        EXPECT_EQ(a.Console.last(), "Traiettorie:\tprova");
    }
}

TEST(Analisi_Driver, ResetOnlyForTheFirstDatasetUnlessIndividually)
{
    ModelloProva m;
    m.Istanti(20, 0.5, [](int) { return QStringList{"1"}; });
    m.s.AnalisiMultipla = true;
    AmbienteProva a;
    a.TestoLato = "10";
    AnalisiTriettorie(m.s, a, 0);
    // NumFiliX is AreaLavoroX / side + 1; with side 10 this gives 11, and the grids hold NumFiliY
    // + 1 = 7 rows of NumFiliX + 1 = 12 cells.
    EXPECT_EQ(m.s.NumFiliX, 11);
    EXPECT_EQ(m.s.NumFiliY, 6);
    EXPECT_EQ(m.s.AreeCollisioni.size(), 7u);
    EXPECT_EQ(m.s.AreeCollisioni[0].size(), 12u);
    m.s.AreaLavoroX = 500;   // a later dataset keeps the first grid
    AnalisiTriettorie(m.s, a, 1, true);
    // Dataset 1 of a multiple run adds its 72 pairs to the earlier 72 and builds neither the grid
    // nor the network again.
    EXPECT_EQ(m.s.Coppie, 144);
    EXPECT_EQ(m.s.NumFiliX, 11);
    EXPECT_EQ(a.Chiamate.count("rete"), 1);

    a.Singolarmente = true;
    AnalisiTriettorie(m.s, a, 1, true);
    EXPECT_EQ(m.s.Coppie, 72);
    // Singolarmente resets each dataset: the pairs restart at 72, the grid is rebuilt from 500 /
    // 10 + 1 = 51 and the network is asked for again.
    EXPECT_EQ(m.s.NumFiliX, 51);
    EXPECT_EQ(a.Chiamate.count("rete"), 2);

    a.TestoLato = "x";
    // A side that is not a number throws a conversion error, and a side of 0 throws rtl::Errore.
    EXPECT_THROW(AnalisiTriettorie(m.s, a, 0), rtl::ErroreConversione);
    a.TestoLato = "0";
    EXPECT_THROW(AnalisiTriettorie(m.s, a, 0), rtl::Errore);
}

TEST(Analisi_Driver, StopTakesEffectAtTheNextMark)
{
    ModelloProva m;
    AmbienteProva a;
    m.Istanti(100, 0.5, [](int) { return QStringList{"1"}; });
    // Ferma is read only at a mark, so setting it at the mark of instant 12 examines 2 to 12 and
    // records 12 as the stop.
    a.AllaMarca = [&] { if (a.Valore == 12) a.Ferma = true; };
    AnalisiTriettorie(m.s, a, 0);
    EXPECT_EQ(IstantiEsaminati(a), Da(2, 12));
    EXPECT_EQ(m.s.IstanteFermata, 12);
    EXPECT_EQ(a.Console.mid(a.Console.size() - 2),
              (QStringList{"Traiettorie:\tprova",
                           "Analisi interrotta dall'utente all'istante 12 di 100"}));
    // The bar is left at the stop, on the scale of the loop.
    EXPECT_EQ(a.Massimo, 97);
    EXPECT_EQ(a.Valore, 12);

    // The next call starts unstopped.
    a.Ferma = false;
    a.AllaMarca = nullptr;
    AnalisiTriettorie(m.s, a, 0);
    EXPECT_EQ(m.s.IstanteFermata, -1);
    EXPECT_EQ(a.Console.last(), "Traiettorie:\tprova");
}

TEST(Analisi_Driver, StopInAMultipleAnalysisSaysWhichDatasetsWereLeftOut)
{
    struct Caso {
        PostoNellaCorsa posto;
        const char *coda;   // after "... all'istante 12 di 100"
    };
    // The tail lists the datasets left out: a run of consecutive files reads "da a to b", and
    // single files are joined by ", " before a final " e ".
    const Caso casi[] = {
        {{3, 3, {}}, " del file 3 di 3"},
        {{2, 3, {3}}, " del file 2 di 3: il file 3 non è stato analizzato"},
        {{1, 3, {2, 3}}, " del file 1 di 3: i file da 2 a 3 non sono stati analizzati"},
        {{3, 6, {1, 4, 5, 6}}, " del file 3 di 6: i file 1 e da 4 a 6 non sono stati analizzati"},
        {{4, 6, {1, 3, 5, 6}}, " del file 4 di 6: i file 1, 3 e da 5 a 6 non sono stati analizzati"},
    };
    for (const Caso &c : casi) {
        ModelloProva m;
        AmbienteProva a;
        m.Istanti(100, 0.5, [](int) { return QStringList{"1"}; });
        a.AllaMarca = [&] { if (a.Valore == 12) a.Ferma = true; };
        a.PostoCorsa = c.posto;
        // The dataset index passed is File - 1, so the run stops in the file named by posto.
        AnalisiTriettorie(m.s, a, c.posto.File - 1);
        EXPECT_EQ(a.Console.last(),
                  QStringLiteral("Analisi interrotta dall'utente all'istante 12 di 100") +
                      QString::fromUtf8(c.coda));
    }
}
