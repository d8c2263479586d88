/*
 * Checks the summary text written at the end of a dataset and at the end of a run. RigaStatistiche
 * formats one line of statistics. A run with no hits writes a fixed template. Counts and
 * percentages stay right past 32 bits. ScriviRiepilogoDellaCorsa divides totals by the number of
 * datasets. TempoTrascorso handles midnight, and the legend of the 38 columns is checked.
 */
#include <gtest/gtest.h>
#include "Analisi_Supporto.h"

using namespace MenuGE;

TEST(Analisi_Riepilogo, StatisticsLines)
{
    SeparatorePunto punto;
    // For {10, 30}: min 10, mean 20, max 30, sample variance (10² + 10²) / 1 = 200, deviation
    // 14.142, and a last field of 40 / 1; the model changes only the number of decimals.
    EXPECT_EQ(RigaStatistiche("Totale     :\t", {10, 30}, 1, Modelli::P2),
              "Totale     :\t10.0000\t20.000\t30.000\t200.000\t14.142\t40.000");
    EXPECT_EQ(RigaStatistiche("x\t", {10, 30}, 1, Modelli::P1),
              "x\t10.0000\t20.00\t30.00\t200.000\t14.142\t40.000");
    // The last field is the sum divided by the third argument: 0.625 / 2 = 0.3125, which is
    // written as 0.3 here.
    EXPECT_EQ(RigaStatistiche("x\t", {0.125f, 0.5f}, 2, Modelli::P3),
              "x\t0.1250\t0.3125\t0.500\t0.070\t0.265\t0.3");
    // One element: no sample variance, written as 0.
    EXPECT_EQ(RigaStatistiche("x\t", {5}, 1, Modelli::P2), "x\t5.0000\t5.000\t5.000\t0.000\t0.000\t5.000");
}

TEST(Analisi_Riepilogo, RunWithoutCollisionsWritesTheWholeTemplate)
{
    OrologioFermo orologio;
    ModelloProva m;
    AmbienteProva a;
    m.Istanti(20, 0.5, [](int) { return QStringList{"1"}; });
    m.s.EnergiaMassimaDiCollisioneRilevata = 123;
    // Neither clock moves, so the time taken prints as 00:00:00.
    AnalisiTriettorie(m.s, a, 0);
    const QStringList atteso = {
        "Energia impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J=kg*m^2/s^2]", "",
        "durata distrazion.\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[s]", "",
        "Gravita' impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J/s]", "",
        "Energia impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J]", "",
        "Probabilita' [0.0-1.0]\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[incidenti]", "",
        "Coppie analizzate: \t\t72", "Collisioni:\t0", "",
        "Energia impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J=kg*m^2/s^2]", "",
        "durata distrazion.\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[s]", "",
        "Collisioni con ostacoli", "Elastici :\t0", "Rigidi :\t0", "",
        "Tempo impiegato:\t00:00:00", "", "Traiettorie:\tprova"};
    EXPECT_EQ(a.Console, atteso);
    // A run without hits leaves the maximum energy as it was and adds nothing to EnergTot.
    EXPECT_EQ(m.s.EnergiaMassimaDiCollisioneRilevata, 123);
    EXPECT_TRUE(m.s.EnergTot.empty());
    EXPECT_EQ(a.Chiamate, (QStringList{"rete", "mappe", "legenda tipi", "legenda energie"}));
}

TEST(Analisi_Riepilogo, CollisionCountLines)
{
    SeparatorePunto punto;
    struct Caso {
        int64_t coppie, fronte, sinistra, elastici;
        QStringList righe;
    };
    // Counts past 32 bits do not wrap.
    const Caso casi[] = {
        {2000, 3, 1, 0,
         {"Coppie analizzate: \t\t2000", "Collisioni:\t4\t:\t\t%\t0.20",
          "Angolo   0°:\t3\t:\t75.00\t%\t0.15", "Angolo -15°:\t1\t:\t25.00\t%\t0.05",
          "Angolo +15°:\t0\t:\t0.00\t%\t0.00"}},
        {5000000000, 2200000000, 1, 3000000000,
         {"Coppie analizzate: \t\t5000000000", "Collisioni:\t2200000001\t:\t\t%\t44.00",
          "Angolo   0°:\t2200000000\t:\t100.00\t%\t44.00", "Angolo -15°:\t1\t:\t0.00\t%\t0.00",
          "Angolo +15°:\t0\t:\t0.00\t%\t0.00"}},
    };
    for (const Caso &c : casi) {
        ModelloProva m;
        AmbienteProva a;
        m.s.Coppie = c.coppie;
        m.s.CollFr = c.fronte;
        m.s.CollSX = c.sinistra;
        m.s.NumeroCollisioniOstacoliElastici = c.elastici;
        ScriviRiepilogo(m.s, a, {});
        const int i = a.Console.indexOf(c.righe[0]);
        ASSERT_GE(i, 0) << c.righe[0].toStdString();
        EXPECT_EQ(a.Console.mid(i, 5), c.righe);
        EXPECT_TRUE(a.Console.contains("Elastici :\t" + QString::number(c.elastici)));
    }
    ModelloProva m;
    AmbienteProva a;
    m.s.Coppie = 2000;
    m.s.CollSX = 1;
    m.s.LimiteAngolo = 7;
    ScriviRiepilogo(m.s, a, {});
    // The angle labels follow LimiteAngolo, not a fixed 15.
    EXPECT_TRUE(a.Console.contains("Angolo -7°:\t1\t:\t100.00\t%\t0.05"));
    EXPECT_TRUE(a.Console.contains("Angolo +7°:\t0\t:\t0.00\t%\t0.00"));
}

TEST(Analisi_Riepilogo, PairsCountPastThirtyTwoBitsAcrossDatasets)
{
    SeparatorePunto punto;
    ModelloProva m;
    AmbienteProva a;
    // The second dataset of a combined run takes the pairs past 2^31 - 1.
    m.Istanti(20, 0.5, [](int) { return QStringList{"1"}; });
    m.s.AnalisiMultipla = true;
    // The pairs start just below 2^31 - 1, so adding this dataset's 72 passes it.
    m.s.Coppie = 2147483647 - 10;
    AnalisiTriettorie(m.s, a, 1, true);
    ScriviRiepilogoDellaCorsa(m.s, a, 2);
    EXPECT_EQ(m.s.Coppie, int64_t{2147483647} - 10 + 72);
    // Divided over 2 datasets: (2147483637 + 72) / 2 = 1073741854.5, which prints as 1073741854.
    EXPECT_TRUE(a.Console.contains("Coppie analizzate: \t\t1073741854"));
}

TEST(Analisi_Riepilogo, CombinedRunDividesByTheNumberOfDatasets)
{
    SeparatorePunto punto;
    ModelloProva m;
    AmbienteProva a;
    m.s.AnalisiMultipla = true;
    m.s.Coppie = 1000;
    m.s.CollFr = 10;
    m.s.EnergFR = {10, 30};
    m.s.LatoArea = 5;
    m.s.NumFiliX = m.s.NumFiliY = 0;
    for (auto *g : {&m.s.AreeCollisioni, &m.s.AreeEnergia_Max, &m.s.AreeVettVelocita, &m.s.AreeMorti,
                    &m.s.AreeFeriti})
        g->assign(1, std::vector<std::array<Real, 4>>(1, {9, 0, 0, 0}));
    m.s.NumeroCollisioni.assign(1, std::vector<std::array<Integer, 4>>(1, {5, 7, 0, 0}));

    // A dataset's own closing stage: only the closing lines, no maps, grids untouched.
    ScriviRiepilogo(m.s, a, {});
    EXPECT_EQ(a.Console.size(), 4);
    EXPECT_TRUE(a.Chiamate.isEmpty());
    EXPECT_EQ(m.s.NumeroCollisioni[0][0][0], 5);

    // The run's summary over the three datasets analysed.
    ScriviRiepilogoDellaCorsa(m.s, a, 3);
    // The statistics are those of {10, 30}, except the total: 40 / 3 = 13.333.
    EXPECT_TRUE(a.Console.contains("Angolo   0°:\t10.0000\t20.00\t30.00\t200.000\t14.142\t13.333"));
    EXPECT_TRUE(a.Console.contains("Coppie analizzate: \t\t333"));
    // 10 / 3 is shown as 3 collisions, while the percentage stays 10 / 1000 = 1.00.
    EXPECT_TRUE(a.Console.contains("Collisioni:\t3\t:\t\t%\t1.00"));
    // Counts are rounded, not truncated: 5 / 3 and 7 / 3 both give 2.
    EXPECT_EQ(m.s.NumeroCollisioni[0][0][0], 2);
    EXPECT_EQ(m.s.NumeroCollisioni[0][0][1], 2);
    EXPECT_EQ(m.s.AreeCollisioni[0][0][0], 3);
    // Energy maxima keep 9, while collision areas are divided, 9 / 3 = 3; the run's maximum energy
    // becomes the largest value in EnergFR, 30.
    EXPECT_EQ(m.s.AreeEnergia_Max[0][0][0], 9);   // maxima are not averaged
    EXPECT_EQ(m.s.EnergiaMassimaDiCollisioneRilevata, 30);

    m.s.NumeroCollisioni[0][0] = {5, 7, 0, 0};
    ScriviRiepilogoDellaCorsa(m.s, a, 2);
    // Halves round to even: 5 / 2 = 2.5 gives 2 and 7 / 2 = 3.5 gives 4.
    EXPECT_EQ(m.s.NumeroCollisioni[0][0][0], 2);
    EXPECT_EQ(m.s.NumeroCollisioni[0][0][1], 4);
}

TEST(Analisi_Riepilogo, ElapsedTimeAcrossMidnight)
{
    const double secondo = 1.0 / 86400;
    // Times are fractions of a day, so 75 seconds print as 00:01:15.
    EXPECT_EQ(TempoTrascorso(0.25, 0.25 + 75 * secondo), "00:01:15");
    // The end is earlier than the start, so 10 seconds before midnight and 10 after add up to
    // 00:00:20.
    EXPECT_EQ(TempoTrascorso(1 - 10 * secondo, 10 * secondo), "00:00:20");
}

TEST(Analisi_Riepilogo, ColumnLegend)
{
    const QStringList righe = TestoSignificatoColonne().split("\r\n");
    // The legend holds one line per column, 38 in all, joined by CRLF with none at the end, and
    // the headers match it line for line.
    ASSERT_EQ(righe.size(), 38);
    EXPECT_FALSE(TestoSignificatoColonne().endsWith("\n"));
    EXPECT_EQ(righe[0], "Istante\t:\tIstante temporale in cui il veicolo e' stato rilevato\t[s]");
    EXPECT_EQ(righe[18], "Vel.Dx\t:\tVelocita' del veicolo colliso a causa di uno sbandamento di +15°\t[km/h]");
    EXPECT_EQ(righe[26], "Grav.SX\t:\tIndice di gravita' della della collisione a causa di uno sbandamento di -15°\t[J/s]");
    EXPECT_EQ(righe[37], "E.c.DX\t:\tEnergia assorbita dal veicolo colliso a causa di uno sbandamento di +15°\t[J]");
    EXPECT_EQ(IntestazioniTabella().size(), 38);
    EXPECT_EQ(IntestazioniTabella()[18], "Vel.Dx");
}
