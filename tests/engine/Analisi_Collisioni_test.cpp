/*
 * Checks how AnalisiTriettorie turns hits between vehicles, and hits against obstacles, into table
 * rows, counters, energy series, grid counts and map marks. Scena builds 20 instants, 0.5 apart,
 * each holding vehicles "1" and "2". It gives vehicle 0 of instant 4 and vehicle 1 of instant 7
 * their speed, weight and heading. Colpi installs the vehicle-search callback, which reports a hit
 * only for vehicle 0 at instant 5. Each test picks the directions of the hit, runs the analysis on
 * dataset 0 and then reads what the shared model and environment hold.
 */
#include <gtest/gtest.h>
#include <set>
#include "Analisi_Supporto.h"

using namespace MenuGE;

namespace {
// Vehicles "1" and "2" at 20 instants; vehicle "1" at instant 4 is the examined one's past.
struct Scena {
    ModelloProva m;
    AmbienteProva a;
    Scena()
    {
        m.Istanti(20, 0.5, [](int) { return QStringList{"1", "2"}; });
        // Vehicle 0 at instant 4, at time 2.0, is the past that durations are measured from: 36
        // km/h is 10 m/s, with heading 10.
        Veicolo &P = m.V(4, 0);
        P.Velocita = 36;
        P.Peso = 1000;
        P.VeicoloDisegno_Angolo = 10;
        Veicolo &Q = m.V(7, 1);
        Q.Velocita = 18;
        Q.Peso = 1500;
        Q.VeicoloDisegno_Angolo = 200;
    }
    // At instant 5 (and at 9 when asked) vehicle 0 hits vehicle 1 of instant 7.
    void Colpi(bool fr, bool sx, bool dx, bool ancheA9 = false)
    {
        a.Veicoli = [this, fr, sx, dx, ancheA9](Integer t, Integer v) {
            // Every other vehicle and every other instant reports no hit, so each run holds
            // exactly one examined vehicle with hits, or two when ancheA9 is set.
            if (v != 0 || (t != 5 && !(ancheA9 && t == 9)))
                return false;
            TCollisione &c = m.veicoli;
            c.ID_VeicoloEsame_IstantePrecedente = 0;
            c.CollisioneFrontale = fr;
            c.CollisioneLateraleSX = sx;
            c.CollisioneLateraleDX = dx;
            // All three directions point at vehicle 1 of instant 7, at time 3.5 and centre (10,
            // 20), so the directions differ only in the heading used.
            c.ID_VeicCollisioneFrontale = c.ID_VeicCollisioneLateraleSX = c.ID_VeicCollisioneLateraleDX = 1;
            c.ID_Istante_CollisioneFrontale = c.ID_Istante_CollisioneLateraleSX =
                c.ID_Istante_CollisioneLateraleDX = 7;
            c.Istante_CollisioneFrontale = c.Istante_CollisioneLateraleSX = c.Istante_CollisioneLateraleDX = 3.5;
            c.CentroCollisioneFrontale = c.CentroCollisioneLateraleSX = c.CentroCollisioneLateraleDX = {10, 20};
            return true;
        };
    }
};
}

TEST(Analisi_Collisioni, LeftOnlyHitFillsItsColumnsAndCountsOnce)
{
    Scena s;
    s.Colpi(false, true, false);
    AnalisiTriettorie(s.m.s, s.a, 0);
    ASSERT_EQ(s.a.Tabella.size(), 1u);
    const RigaTabella &r = s.a.Tabella[0];
    const std::set<int> piene = {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 23, 26, 28, 30, 34, 35};
    for (int c = 0; c < NumeroColonneTabella; ++c)
        EXPECT_EQ(r[c].isEmpty(), !piene.count(c)) << c;
    // The left hit is valued with the heading drifted by -15 degrees: 10 - 15 = -5, which wraps to
    // 355.
    const ValoriCollisione x = ValutaCollisioneVeicoli(36, 1000, 355, 18, 1500, 200, 2, 3.5);
    EXPECT_EQ(r[0], "2");
    EXPECT_EQ(r[1], "1");
    EXPECT_EQ(r[3], "10");        // heading without drift
    // The comma in "3,5" follows the decimal separator in force while the test runs.
    EXPECT_EQ(r[10], "3,5");
    EXPECT_EQ(r[11], "2");
    EXPECT_EQ(r[13], "200");
    EXPECT_EQ(r[14], "155");      // 355 - 200
    EXPECT_EQ(r[15], rtl::FloatToStr(x.E));
    EXPECT_EQ(r[23], "1,5");
    EXPECT_EQ(r[28], "1000");
    EXPECT_EQ(r[30], "1500");

    EXPECT_EQ(s.m.s.CollSX, 1);
    EXPECT_EQ(s.m.s.CollFr + s.m.s.CollDX, 0);
    // The left series gets exactly one value, the energy of the hit; the front and right counters
    // stay at 0.
    EXPECT_EQ(s.m.s.EnergSX, std::vector<Single>{Single(x.E)});
    EXPECT_EQ(s.m.s.GravSX, std::vector<Single>{Single(x.E / 1.5)});
    EXPECT_EQ(s.m.s.EnergES, std::vector<Single>{Single(x.Ee)});
    EXPECT_EQ(s.m.s.ProbabilitaFeriti_ConCinture.size(), 1u);
    // The hit leaves two marks: first a red drift mark, then a mark coloured by the energy class.
    ASSERT_EQ(s.a.Segni.size(), 2u);
    EXPECT_TRUE(s.a.Segni[0].sbandamento);
    EXPECT_EQ(s.a.Segni[0].colore, 0xFF0000FFu);
    EXPECT_EQ(s.a.Segni[0].K, (TPointF{20, 40}));
    EXPECT_FALSE(s.a.Segni[1].sbandamento);
    EXPECT_EQ(s.a.Segni[1].colore, ColoreClasseEnergia(x.E, s.m.s.ScalaEnergie, s.m.s.ScalaColori));
    // The last index 1 is the left direction; the front hit in the next test uses index 0.
    EXPECT_EQ(s.m.s.NumeroCollisioni[4][2][1], 1);
    EXPECT_EQ(s.m.s.EnergiaMassimaDiCollisioneRilevata, Single(x.E));
}

TEST(Analisi_Collisioni, EnergyEqualToTheThresholdIsShownButNotCounted)
{
    Scena s;
    s.Colpi(true, false, false);
    // The threshold is set exactly to the energy of the front hit, heading 10 undrifted.
    s.m.s.LimiteEnergiaMinima = ValutaCollisioneVeicoli(36, 1000, 10, 18, 1500, 200, 2, 3.5).E;
    AnalisiTriettorie(s.m.s, s.a, 0);
    ASSERT_EQ(s.a.Tabella.size(), 1u);
    // The energy still reaches the table, but no counter, series, probability, mark or grid cell
    // changes, so only energies above the threshold are counted.
    EXPECT_FALSE(s.a.Tabella[0][Colonna::EnergiaFR].isEmpty());
    EXPECT_EQ(s.m.s.CollFr, 0);
    EXPECT_TRUE(s.m.s.EnergFR.empty());
    EXPECT_TRUE(s.m.s.ProbabilitaMorti_SenzaCinture.empty());
    EXPECT_TRUE(s.a.Segni.empty());
    EXPECT_EQ(s.m.s.NumeroCollisioni[4][2][0], 0);
}

TEST(Analisi_Collisioni, DirectionsOfOneVehicleShareARow)
{
    Scena s;
    s.Colpi(true, false, true);
    AnalisiTriettorie(s.m.s, s.a, 0);
    ASSERT_EQ(s.a.Tabella.size(), 1u);
    EXPECT_FALSE(s.a.Tabella[0][Colonna::TempoFR].isEmpty());
    EXPECT_TRUE(s.a.Tabella[0][Colonna::TempoSX].isEmpty());
    EXPECT_FALSE(s.a.Tabella[0][Colonna::TempoDX].isEmpty());
    EXPECT_EQ(s.m.s.CollFr, 1);
    EXPECT_EQ(s.m.s.CollDX, 1);
    // Each counted direction adds its own value to EnergES, so the front and right hits give 2
    // values and 4 marks.
    EXPECT_EQ(s.m.s.EnergES.size(), 2u);
    EXPECT_EQ(s.a.Segni.size(), 4u);
    EXPECT_EQ(s.a.Segni[2].colore, 0xFF006400u);

    // Table not shown: one reused row, the grid keeps its 0 rows.
    Scena t;
    // With NonMostrare set, the hits at instants 5 and 9 are still both counted, yet the grid is
    // never given rows.
    t.a.NonMostrare = true;
    t.Colpi(true, false, false, true);
    AnalisiTriettorie(t.m.s, t.a, 0);
    EXPECT_EQ(t.m.s.CollFr, 2);
    EXPECT_EQ(t.a.RigheImpostate, 0);
}

TEST(Analisi_Collisioni, ObstacleHitsByKind)
{
    Scena s;
    auto *elastico = new Ostacolo;
    elastico->Tipo = "elastico";
    elastico->OstacoloDisegno_Angolo = 100;   // across the heading 10
    auto *rigido = new Ostacolo;
    rigido->Tipo = "rigido";
    auto *lungo = new Ostacolo;
    lungo->Tipo = "elastico";
    lungo->OstacoloDisegno_Angolo = 10;       // along the heading: no energy
    // The keys "0", "1" and "2" match the obstacle ids that the callback gives to the front, left
    // and right hits.
    s.m.s.Ostacoli.AddObject("0", elastico);
    s.m.s.Ostacoli.AddObject("1", rigido);
    s.m.s.Ostacoli.AddObject("2", lungo);
    s.a.Ostacoli = [&](Integer t, Integer v) {
        if (t != 5 || v != 0)
            return false;
        TCollisione &c = s.m.ostacoli;
        c.ID_VeicoloEsame_IstantePrecedente = 0;
        c.CollisioneFrontale = c.CollisioneLateraleSX = c.CollisioneLateraleDX = true;
        c.ID_VeicCollisioneFrontale = 0;
        c.ID_VeicCollisioneLateraleSX = 1;
        c.ID_VeicCollisioneLateraleDX = 2;
        c.Istante_CollisioneFrontale = 3;
        c.Istante_CollisioneLateraleSX = 3.5;
        c.Istante_CollisioneLateraleDX = 3.5;
        c.CentroCollisioneFrontale = c.CentroCollisioneLateraleSX = c.CentroCollisioneLateraleDX = {1, 1};
        return true;
    };
    AnalisiTriettorie(s.m.s, s.a, 0);
    // Obstacle hits add no row to the table and leave the vehicle counters at 0.
    EXPECT_TRUE(s.a.Tabella.empty());
    EXPECT_EQ(s.m.s.NumeroCollisioniOstacoliElastici, 2);   // the drifted heading meets "lungo"
    EXPECT_EQ(s.m.s.NumeroCollisioniOstacoliRigidi, 1);
    // The front hit on elastico is 0.5 × 1000 kg × (10 m/s)² = 50000.
    EXPECT_EQ(s.m.s.EnergieOstacoliElastici[0], Single(0.5 * 1000 * 10 * 10));
    // Durations are the hit time less the time of instant 4: 3 - 2 = 1 for the front hit, 3.5 - 2
    // = 1.5 for the left one.
    EXPECT_EQ(s.m.s.DurateOstacoliElastici[0], 1.0f);
    EXPECT_EQ(s.m.s.DurateOstacoliRigidi[0], 1.5f);
    EXPECT_EQ(s.m.s.ProbabilitaMorti_ConCinture.size(), 3u);
    // All three hits have centre (1, 1), so they land in cell [0][0], under the obstacle index 3.
    EXPECT_EQ(s.m.s.NumeroCollisioni[0][0][3], 3);
    EXPECT_EQ(s.m.s.CollFr + s.m.s.CollSX + s.m.s.CollDX, 0);
    EXPECT_TRUE(s.a.Console.contains("Elastici :\t2"));
    EXPECT_TRUE(s.a.Console.contains("Rigidi :\t1"));
}
