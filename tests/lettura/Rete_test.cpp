/*
 * Checks the network-file reader. After the header, each data line becomes either an obstacle
 * (kinds "rigido" and "elastico") or an arc ("arco"), keyed by its position in its own list. Each
 * entry gets four corners and their bounding box, and obstacles also get an angle. Kind names must
 * match exactly, numbers use the decimal comma, and a refused file is reported with its line and
 * its fault. Leggi passes every text under one fixed path so that messages can be compared.
 */
#include <gtest/gtest.h>
#include <QFile>
#include "AiutiCaricamento.h"
#include "lettura/LetturaFile.h"
#include "rtl/Numeri.h"

using namespace CostruzioneArchivio;

namespace {

const QString Percorso = QStringLiteral("/dati/rete.txt");
// Four corners as x,y pairs: (10,10), (14,10), (14,12), (10,12). Their bounding box runs from
// (10,10) to (14,12).
const QByteArray Quattro = "\t10\t10\t14\t10\t14\t12\t10\t12";

DatiRete Leggi(const QByteArray &t) { return LeggiFileRete(t, Percorso); }

} // namespace

TEST(Rete, KindsKeysAndIgnoredLines)
{
    // Only a first field of exactly "rigido", "elastico" or "arco" counts. A capital letter, a
    // trailing space or an unknown word skips the line, which leaves three obstacles and two arcs.
    const DatiRete r = Leggi("rigido" + Quattro + "\t0\n"          // header, never read
                             "rigido" + Quattro + "\t370\n"
                             "arco" + Quattro + "\n"
                             "Rigido" + Quattro + "\t0\n"
                             "ARCO" + Quattro + "\n"
                             "rigido " + Quattro + "\t0\n"
                             "commento\n"
                             "elastico" + Quattro + "\t-10\n"
                             "arco" + Quattro + "\t99\n"            // a tenth field is ignored
                             "elastico" + Quattro + "\t360");
    ASSERT_EQ(r.Ostacoli.Count(), 3);
    ASSERT_EQ(r.Archi.Count(), 2);
    EXPECT_EQ(r.Ostacoli.Strings(0), "0");
    EXPECT_EQ(r.Ostacoli.Strings(2), "2");
    EXPECT_EQ(r.Archi.Strings(1), "1");
    EXPECT_EQ(r.Ostacoli.Objects(0)->Tipo, "rigido");
    EXPECT_EQ(r.Ostacoli.Objects(1)->Tipo, "elastico");
    // 370 becomes 10 and -10 becomes 350, but 360 stays 360 rather than turning into 0.
    const double angoli[] = {10, 350, 360};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.Ostacoli.Objects(i)->OstacoloDisegno_Angolo, angoli[i]);
    const Ostacolo &o = *r.Ostacoli.Objects(0);
    EXPECT_EQ(o.OstacoloDisegno_Vettore_Spigoli[1], (TPointF{14, 10}));
    EXPECT_EQ(o.OstacoloDisegno_Spigolo_Max, (TPointF{14, 12}));
    EXPECT_EQ(o.OstacoloDisegno_Spigolo_Min, (TPointF{10, 10}));
    EXPECT_EQ(r.Archi.Objects(1)->ArcoDisegno_Spigolo_Max, (TPointF{14, 12}));
}

TEST(Rete, NumbersUseTheDecimalCommaWhateverTheProcessSetting)
{
    // The reader must parse "1,5" even when the process-wide separator is a point, and it must
    // leave that setting as it found it. The setting is put back before the value checks so it
    // cannot leak into later tests.
    const QChar prima = rtl::FormatSettings.DecimalSeparator;
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    const DatiRete r = Leggi("x\narco\t1,5\t2\t3\t4\t5\t6\t7\t8,25\n");
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char('.'));
    rtl::FormatSettings.DecimalSeparator = prima;
    EXPECT_EQ(r.Archi.Objects(0)->ArcoDisegno_Vettore_Spigoli[0].X, 1.5f);
    EXPECT_EQ(r.Archi.Objects(0)->ArcoDisegno_Vettore_Spigoli[3].Y, 8.25f);
}

TEST(Rete, RefusedFilesNameFileLineAndFault)
{
    VerificaRifiuti({
        {"x\narco" + Quattro + "\n\narco" + Quattro + "\n", "riga 3:", "riga vuota"},
        {"x\nrigido" + Quattro + "\n", "riga 2:", "ne servono 10"},
        {"x\narco\t1\t2\t3\t4\t5\t6\t7\n", "riga 2:", "ne servono 9"},
        {"x\nelastico" + Quattro + "\t1.5\n", "riga 2:", "campo 10: numero non valido \"1.5\""},
        {"x\narco\t1\t2\t3\tq\t5\t6\t7\t8\n", "riga 2:", "campo 5"},
    }, Percorso, &LeggiFileRete);
}

TEST(Rete, AcceptanceNetworkLoads)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/incrocio_T/rete/incrocio_T_rete.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const DatiRete r = Leggi(f.readAll());
    EXPECT_EQ(r.Archi.Count(), 29);
    EXPECT_EQ(r.Ostacoli.Count(), 16);
}
