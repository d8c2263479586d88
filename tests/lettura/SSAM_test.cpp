#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include "AiutiCaricamento.h"
#include "lettura/GeometriaSSAM.h"
#include "lettura/LetturaFile.h"
#include "rtl/FileTesto.h"

using namespace CostruzioneArchivio;

namespace {

const QString Percorso = QStringLiteral("/dati/prova.csv");

DatiArchivio Leggi(const QByteArray &t) { return LeggiFileSSAM(t, Percorso); }

QByteArray LeggiFile(const QString &p)
{
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << p.toStdString();
    return f.readAll();
}

// Vehicle j of the instant at index istante. at() throws on an index past the last instant.
const Veicolo &Primo(const DatiArchivio &d, size_t istante, int j = 0)
{
    return *d.Traiettorie.at(istante).Objects(j);
}

} // namespace

TEST(SSAM, DirectionOfAVector)
{
    struct Caso { double x1, y1, x2, y2, atteso; };
    // Degrees counterclockwise from the +x axis: straight down is 270, and a zero-length vector
    // gives 0.
    const Caso casi[] = {
        {0, 0, 0, 0, 0}, {0, 0, 5, 0, 0}, {0, 0, -5, 0, 180}, {0, 0, 0, 5, 90}, {0, 0, 0, -5, 270},
        {0, 0, 1, 1, 45}, {0, 0, -1, 1, 135}, {0, 0, -1, -1, 225}, {0, 0, 1, -1, 315},
    };
    for (const Caso &c : casi)
        EXPECT_NEAR(Carica_da_SSAM::DirezioneVettore(c.x1, c.y1, c.x2, c.y2), c.atteso, 1e-12)
            << c.x2 << "," << c.y2;
}

TEST(SSAM, OffsetIsTheSegmentTurnedByNinetyDegrees)
{
    struct Caso { double x1, y1, x2, y2, sx, sy; };
    // The offset is the unit direction turned by +90 degrees and scaled by the last argument. For
    // example, (3,4) has direction (0.6,0.8), which turns into (-0.8,0.6). Equal points give
    // (1,0).
    const Caso casi[] = {
        {0, 0, 0, 0, 1, 0},    // equal points
        {0, 0, 4, 0, 0, 1},  {0, 0, -4, 0, 0, -1}, {0, 0, 0, 4, -1, 0}, {0, 0, 0, -4, 1, 0},
        {0, 0, 3, 4, -0.8, 0.6}, {0, 0, -3, -4, 0.8, -0.6},
    };
    for (const Caso &c : casi) {
        // The result is left in the static fields ScostamentoX and ScostamentoY, so each pair must
        // be read right after its own call.
        Carica_da_SSAM::CalcolaScostamentoCoordinate(c.x1, c.y1, c.x2, c.y2, 1.0);
        EXPECT_NEAR(Carica_da_SSAM::ScostamentoX, c.sx, 1e-12) << c.x2 << "," << c.y2;
        EXPECT_NEAR(Carica_da_SSAM::ScostamentoY, c.sy, 1e-12) << c.x2 << "," << c.y2;
    }
}

TEST(SSAM, XShiftDependsOnTheSmallestPointX)
{
    // A vehicle driving along x: corner 0 lies at the rear point's x.
    const DatiArchivio a = Leggi(FileSSAM({"0.0", "0.0,1,0,1,-1,50,-5,50,4,2,10,0",
                                           "0.0,2,0,1,95,50,91,50,4,2,10,0", "0.5"}));
    // The two files differ only in vehicle 1's x values. With its rear at -5, corner 0 lands at x
    // 0; with its rear at 3, it lands at 10.
    EXPECT_EQ(Primo(a, 0).VeicoloDisegno_Vettore_Spigoli[0].X, 0.0f);
    EXPECT_EQ(Primo(a, 0).VeicoloDisegno_Angolo, 0.0);
    // Each file ends with a second time line, because a file with a single time line has no time
    // step and is refused.
    const DatiArchivio b = Leggi(FileSSAM({"0.0", "0.0,1,0,1,7,50,3,50,4,2,10,0",
                                           "0.0,2,0,1,95,50,91,50,4,2,10,0", "0.5"}));
    EXPECT_EQ(Primo(b, 0).VeicoloDisegno_Vettore_Spigoli[0].X, 10.0f);
}

TEST(SSAM, YAxisReversedAndShiftedOntoSixteenthsOfAMetre)
{
    // Vehicle 1's front y 14.1 is above its rear y 10.1, so in the file it drives towards larger
    // y.
    const DatiArchivio d = Leggi(FileSSAM({"0.0", "0.0,1,0,1,10.3,14.1,10.3,10.1,4,1.7,30,0.5",
                                           "0.0,2,0,1,25.7,33.3,21.8,33.9,4,1.7,30,0", "0.5",
                                           "0.5,1,0,1,10.3,16.2,10.3,12.2,4,1.7,30,0"}));
    const Veicolo &su = Primo(d, 0, 0);
    EXPECT_GT(su.VeicoloDisegno_Angolo, 180.0);   // towards larger y in the file
    EXPECT_LT(su.VeicoloDisegno_Angolo, 360.0);
    EXPECT_EQ(su.Velocita, 30.0);
    EXPECT_EQ(su.Accelerazione, 0.5);
    EXPECT_EQ(su.Corsia, 1);
    // With no mass in the file, the weight is length × width × 150, so 4 × 1.7 × 150.
    EXPECT_DOUBLE_EQ(su.Peso, 4 * 1.7 * 150);
    float minimo = 1e9f;
    for (const auto &l : d.Traiettorie)
        for (int j = 0; j < l.Count(); ++j)
            for (const TPointF &c : l.Objects(j)->VeicoloDisegno_Vettore_Spigoli) {
                minimo = std::min(minimo, c.Y);
                // Every corner y must be a whole number of sixteenths of a metre.
                EXPECT_EQ(c.Y * 16, std::floor(c.Y * 16)) << c.Y;
            }
    // After the shift, the smallest corner y over all instants is 20.
    EXPECT_EQ(minimo, 20.0f);
    float massimo = 0;
    for (const auto &l : d.Traiettorie)
        for (int j = 0; j < l.Count(); ++j)
            massimo = std::max(massimo, l.Objects(j)->VeicoloDisegno_Spigolo_Max.Y);
    // The work area reaches 20 beyond the highest corner y of any instant.
    EXPECT_EQ(d.AreaLavoroY, massimo + 20.0);
}

TEST(SSAM, CoincidentFrontAndRearGiveHeadingZero)
{
    // Vehicle 1 has front and rear both at (20,20). Vehicle 2 has the same rear point and a front
    // 4 m along +x.
    const DatiArchivio d = Leggi(FileSSAM({"0.0", "0.0,1,0,1,20,20,20,20,4,2,0,0",
                                           "0.0,2,0,1,24,20,20,20,4,2,0,0", "1.0"}));
    const Veicolo &a = Primo(d, 0, 0), &b = Primo(d, 0, 1);
    EXPECT_EQ(a.VeicoloDisegno_Angolo, 0.0);
    // the rear point is the same for both; only the half-width offset differs: (W/2, 0) and (0, W/2)
    EXPECT_EQ(a.VeicoloDisegno_Vettore_Spigoli[0].X - b.VeicoloDisegno_Vettore_Spigoli[0].X, 1.0f);
    EXPECT_EQ(b.VeicoloDisegno_Vettore_Spigoli[0].Y - a.VeicoloDisegno_Vettore_Spigoli[0].Y, 1.0f);
}

TEST(SSAM, RefusedFilesNameFileLineAndFault)
{
    VerificaRifiuti({
        {FileSSAM({"0,5", "0.5,1,0,1,1,1,0,1,1,1,0,0"}), "riga 16:", "2 campi"},
        {FileSSAM({"0.0,1,0,1,1,1,0,1,1,1,0,0", "0.0"}), "riga 16:", "prima del primo istante"},
        {FileSSAM({"0.0", "0.0,1,0,1,1,1,0,1,1,1,0"}), "riga 17:", "11 campi"},
        {FileSSAM({"0.0", ""}), "riga 17:", "riga vuota"},
        {FileSSAM({"0.0", "0.0,1,0,1,1,1,0,1,1,1,x,0"}), "riga 17:", "campo 11: numero non valido \"x\""},
        {FileSSAM({"1.0", "1.0", "2.0"}), "", "passo temporale"},
        {FileSSAM({"0.0", "0.0,1,0,1,1,1,0,1,1,1,0,0"}), "", "passo temporale"},
        {QByteArray("poche righe\n"), "", "intestazione"},
    }, Percorso, &LeggiFileSSAM);
}

TEST(SSAM, ConvertedTableWritesPlaceholdersAndReadsBack)
{
    const DatiArchivio d = Leggi(FileSSAM({"0.0", "0.0,7,0,1,14,20,10,20,4,2,36,0", "1.0", "2.0",
                                           "2.0,7,0,1,34,20,30,20,4,2,36,0"}));
    const QStringList righe = TabellaConvertita(d.Traiettorie);
    // The table has six lines: three before the data and one per instant. Instant 1 is the
    // placeholder with key -1, and its 0.1 m sizes are written from float, hence
    // 0,100000001490116.
    ASSERT_EQ(righe.size(), 6);
    EXPECT_EQ(righe[4], "1\t-1\t0\t0\t0,100000001490116\t0,1\t0,1\t0\t0,100000001490116\t"
                        "0,100000001490116\t0,100000001490116\t0\t0\t0");
    QTemporaryDir dir;
    const QString file = dir.filePath("convertito.txt");
    rtl::SalvaRighe(file, righe);
    const QByteArray byte = LeggiFile(file);
    // The saved file starts with a UTF-8 byte order mark and the title, and ends with exactly one
    // newline.
    EXPECT_TRUE(byte.startsWith("\xEF\xBB\xBFTABELLA RISULTATI TEMPORALI importata da SSAM\n"));
    EXPECT_TRUE(byte.endsWith("\n") && !byte.endsWith("\n\n"));
    const DatiArchivio t = LeggiTabellaTraiettorie(byte, file);
    // Reading back gives the same three instants: the placeholder keeps key "-1" and vehicle 7
    // keeps its corners.
    ASSERT_EQ(t.Traiettorie.size(), 3u);
    EXPECT_EQ(t.Traiettorie[1].Strings(0), "-1");
    EXPECT_EQ(t.Traiettorie[1].Objects(0)->identificativo, -1);
    EXPECT_EQ(t.Traiettorie[2].Strings(0), "7");
    EXPECT_EQ(t.Traiettorie[2].Objects(0)->VeicoloDisegno_Vettore_Spigoli,
              d.Traiettorie[2].Objects(0)->VeicoloDisegno_Vettore_Spigoli);
}

TEST(SSAM, AcceptanceFileConvertsByteForByte)
{
    const DatiArchivio d = Leggi(LeggiFile(TEST_DATA_DIR "/acceptance/inputs/incrocio_T_ssam/incrocio_T.csv"));
    // The acceptance file gives 180 instants.
    EXPECT_EQ(d.Traiettorie.size(), 180u);
    QTemporaryDir dir;
    const QString file = dir.filePath("incrocio_T_convertito.txt");
    rtl::SalvaRighe(file, TabellaConvertita(d.Traiettorie));
    const QList<QByteArray> scritte = LeggiFile(file).split('\n');
    const QList<QByteArray> attese =
        LeggiFile(TEST_DATA_DIR "/acceptance/expected/ssam/incrocio_T_convertito.txt").split('\n');
    ASSERT_EQ(scritte.size(), attese.size());
    int diverse = 0;
    // Every differing line is counted, but only the first five are printed, so one systematic
    // difference does not flood the output.
    for (qsizetype i = 0; i < scritte.size(); ++i)
        if (scritte[i] != attese[i] && ++diverse <= 5)
            ADD_FAILURE() << "line " << i + 1 << "\n  " << scritte[i].toStdString() << "\n  "
                          << attese[i].toStdString();
    EXPECT_EQ(diverse, 0);
}

TEST(SSAM, FarPointNamesBothEndsOfTheWorkArea)
{
    // Moved into the work-area frame, a glitch far south pushes every other vehicle far away:
    // the message names the lines of both ends.
    const DatiArchivio d = Leggi(FileSSAM({"0.0", "0.0,1,0,1,14.5,10,10,10,4.5,1.8,50,0",
                                           "0.0,2,0,1,34.5,-1e7,30,-1e7,4.5,1.8,50,0", "0.5",
                                           "0.5,1,0,1,15.5,10,11,10,4.5,1.8,50,0"}));
    try {
        ControllaAreaDiLavoro(d, 2, "Graphic drawing scale", "2", Percorso);
        ADD_FAILURE() << "accepted";
    } catch (const ErroreCaricamento &e) {
        const QString m = e.message();
        EXPECT_TRUE(m.contains(Percorso)) << m.toStdString();
        EXPECT_TRUE(m.contains("riga 18: il veicolo dista 10000012 m in y da quello della riga 17"))
            << m.toStdString();
    }
    // The same data at 0.001 pixels a metre fits and passes without throwing.
    ControllaAreaDiLavoro(d, 0.001, "Graphic drawing scale", "0,001", Percorso);   // fits at that scale
}
