#include <gtest/gtest.h>
#include <QFile>
#include "lettura/LetturaFile.h"

using namespace CostruzioneArchivio;

namespace {
QByteArray Esempio(const char *nome)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/../../examples/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}
} // namespace

TEST(Esempi, SampleDatasetsLoadInTheSameFrame)
{
    const DatiArchivio t = LeggiTabellaTraiettorie(Esempio("incrocio_esempio.txt"), "tabella");
    const DatiArchivio s = LeggiFileSSAM(Esempio("ssam/incrocio_esempio.csv"), "ssam");
    const DatiRete r = LeggiFileRete(Esempio("rete/incrocio_esempio_rete.txt"), "rete");
    EXPECT_EQ(t.Traiettorie.size(), 41u);
    EXPECT_EQ(s.Traiettorie.size(), 41u);
    EXPECT_GT(r.Ostacoli.Count(), 0);
    EXPECT_TRUE(AvvisoIntervalli(t.Traiettorie, t.PassoTemporale).isEmpty());
    for (int i = 0; i < r.Ostacoli.Count(); ++i)
        EXPECT_LT(r.Ostacoli.Objects(i)->OstacoloDisegno_Spigolo_Max.X, t.AreaLavoroX + 10);
}
