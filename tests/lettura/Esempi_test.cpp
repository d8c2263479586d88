#include <gtest/gtest.h>
#include <QFile>
#include <array>
#include <string>
#include "AmbienteMuto.h"
#include "engine/MenuGE_Analisi.h"
#include "lettura/LetturaFile.h"

using namespace CostruzioneArchivio;

namespace {
QByteArray Esempio(const char *nome)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/../../examples/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}


// The collisions the summary counts: front, left and right between vehicles, then elastic and
// rigid obstacles.
using Conteggi = std::array<int64_t, 5>;

Conteggi Analizza(DatiArchivio d)
{
    ContestoAnalisi s;
    DatiRete rete = LeggiFileRete(Esempio("rete/incrocio_esempio_rete.txt"), "rete");
    s.Traiettorie = std::move(d.Traiettorie);
    s.AreaLavoroX = d.AreaLavoroX;
    s.AreaLavoroY = d.AreaLavoroY;
    s.Ostacoli = std::move(rete.Ostacoli);
    s.Archi = std::move(rete.Archi);
    s.scala = 2;
    s.LimiteAngolo = 15;
    s.LimiteEnergiaMinima = 0;
    AmbienteMuto amb;
    MenuGE::AnalisiTriettorie(s, amb, 0);
    return {s.CollFr, s.CollSX, s.CollDX, s.NumeroCollisioniOstacoliElastici,
            s.NumeroCollisioniOstacoliRigidi};
}
} // namespace

// The SSAM reader moves its data to its own frame (smallest point x at 10, lowest corner at
// y = 20, y reversed); the scene is placed where that move is none, so the network drawn for
// the table fits the SSAM file too. The scene's coordinates are multiples of 1/8 m, which the
// reader's 1/16 m steps near 1e6 keep: the rectangles are equal to the bit, not just close.
TEST(Esempi, SampleDatasetsLoadInTheSameFrame)
{
    const DatiArchivio t = LeggiTabellaTraiettorie(Esempio("incrocio_esempio.txt"), "tabella");
    const DatiArchivio s = LeggiFileSSAM(Esempio("ssam/incrocio_esempio.csv"), "ssam");
    const DatiRete r = LeggiFileRete(Esempio("rete/incrocio_esempio_rete.txt"), "rete");
    ASSERT_EQ(t.Traiettorie.size(), 41u);
    ASSERT_EQ(s.Traiettorie.size(), 41u);
    EXPECT_GT(r.Ostacoli.Count(), 0);
    EXPECT_TRUE(AvvisoIntervalli(t.Traiettorie, t.PassoTemporale).isEmpty());
    for (int i = 0; i < r.Ostacoli.Count(); ++i)
        EXPECT_LT(r.Ostacoli.Objects(i)->OstacoloDisegno_Spigolo_Max.X, t.AreaLavoroX + 10);
    EXPECT_EQ(s.AreaLavoroX, t.AreaLavoroX);
    EXPECT_EQ(s.AreaLavoroY, t.AreaLavoroY);
    for (size_t k = 0; k < t.Traiettorie.size(); ++k) {
        const ListaVeicoli &a = t.Traiettorie[k], &b = s.Traiettorie[k];
        ASSERT_EQ(a.Count(), b.Count()) << "istante " << k;
        for (int j = 0; j < a.Count(); ++j) {
            const Veicolo &u = *a.Objects(j), &v = *b.Objects(j);
            const auto dove = [&] {
                return "istante " + std::to_string(k) + " veicolo " + a.Strings(j).toStdString();
            };
            ASSERT_EQ(a.Strings(j), b.Strings(j)) << dove();
            EXPECT_EQ(u.VeicoloDisegno_Angolo, v.VeicoloDisegno_Angolo) << dove();
            EXPECT_EQ(u.Velocita, v.Velocita) << dove();
            // the first corner apart is enough to say where the frames part
            for (size_t c = 0; c < 4; ++c) {
                ASSERT_EQ(u.VeicoloDisegno_Vettore_Spigoli[c].X, v.VeicoloDisegno_Vettore_Spigoli[c].X)
                    << dove() << " spigolo " << c;
                ASSERT_EQ(u.VeicoloDisegno_Vettore_Spigoli[c].Y, v.VeicoloDisegno_Vettore_Spigoli[c].Y)
                    << dove() << " spigolo " << c;
            }
        }
    }
}

// The counts the summary reports, with the sample network, from either file. Every kind is
// there, so that a network missing its obstacles cannot pass as agreement.
TEST(Esempi, SampleDatasetsFindTheSameCollisions)
{
    const Conteggi t = Analizza(LeggiTabellaTraiettorie(Esempio("incrocio_esempio.txt"), "tabella"));
    const Conteggi s = Analizza(LeggiFileSSAM(Esempio("ssam/incrocio_esempio.csv"), "ssam"));
    for (int64_t n : t)
        EXPECT_GT(n, 0);
    EXPECT_EQ(t, s);
}
