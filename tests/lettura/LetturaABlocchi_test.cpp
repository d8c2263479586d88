// Reading in blocks on several threads must give the very store, offsets and messages
// that reading the whole text as one block gives.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "AiutiCaricamento.h"
#include "ImprontaArchivio.h"
#include "lettura/GeometriaSSAM.h"
#include "lettura/LetturaFile.h"

using namespace CostruzioneArchivio;

namespace {

const QString Percorso = QStringLiteral("/dati/blocchi");

// Blocks of a few lines for the duration of a test.
class BlocchiPiccoli {
public:
    explicit BlocchiPiccoli(size_t byte) : Prima(ByteMinimiPerBlocco) { ByteMinimiPerBlocco = byte; }
    ~BlocchiPiccoli() { ByteMinimiPerBlocco = Prima; }
private:
    size_t Prima;
};

using Lettore = std::function<DatiArchivio(const QByteArray &, const QString &)>;

// The store or the message of a read, everything as bytes.
QByteArray Esito(const Lettore &leggi, const QByteArray &testo, size_t byteBlocco)
{
    BlocchiPiccoli b(byteBlocco);
    try {
        const DatiArchivio d = leggi(testo, Percorso);
        QByteArray r;
        ImprontaArchivio::Aggiungi(r, d.AreaLavoroX);
        ImprontaArchivio::Aggiungi(r, d.AreaLavoroY);
        ImprontaArchivio::Aggiungi(r, d.PassoTemporale);
        for (size_t k = 0; k < d.Traiettorie.size(); ++k)
            for (int j = 0; j < d.Traiettorie[k].Count(); ++j)
                r += QByteArray::number(qulonglong(k)) + ':' +
                     ImprontaArchivio::Byte(d.Traiettorie[k].Strings(j), *d.Traiettorie[k].Objects(j)).toHex() +
                     '\n';
        return r;
    } catch (const ErroreCaricamento &e) {
        return "ERRORE " + e.message().toUtf8();
    }
}

// Same result whole and in blocks of a few lines (down to one line per block).
void VerificaUguali(const Lettore &leggi, const QByteArray &testo)
{
    const QByteArray intero = Esito(leggi, testo, size_t(1) << 40);
    for (size_t byte : {1, 70, 300, 1500}) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(Esito(leggi, testo, byte), intero);
    }
}

QByteArray Decimale(double x, char separatore)
{
    QByteArray t = QByteArray::number(x, 'f', 3);
    return t.replace('.', separatore);
}

// A table with every kind of column, several vehicles per instant, a gap in the times and
// times that repeat, quoted fields and uneven line ends.
QByteArray TabellaVaria()
{
    QByteArray t = "titolo\r\nistante\tidentificativo\tModello\tGuidatore\tIn_sorpasso\tPeso\t"
                   "Velocit\xC3\xA0\tVehicle_Corner_TopLeft_X\tVehicle_Corner_TopLeft_Y\t"
                   "Vehicle_Width\tVehicle_Height\tVehicle_RotationAngle\t"
                   "Vehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\t"
                   "Vehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                   "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y\r\nunita\n";
    const char *fini[] = {"\n", "\r\n", "\r"};
    int riga = 0;
    for (int k = 0; k < 40; ++k) {
        if (k == 17) continue;   // an instant without vehicles
        const double tempo = k < 30 ? k * 0.5 : 15 + (k - 30) * 0.5 + (k % 2) * 0.2;
        for (int v = 1; v <= 1 + k % 4; ++v, ++riga) {
            const double x = 50 + 7.3 * v + 0.61 * k, y = 30 + 3.1 * v - 0.37 * k;
            t += Decimale(tempo, ',') + '\t' + QByteArray::number(v) + "\t\"auto \"\"" +
                 QByteArray::number(v % 3) + "\"\"\"\t" + (v % 2 ? "calmo" : "\"ansioso\"") +
                 '\t' + (k % 3 ? "True" : "0") + '\t' + (v % 2 ? "0" : "1250,5") + '\t' +
                 Decimale(30 + v * 1.7 + k, ',') + '\t' + Decimale(x, ',') + '\t' + Decimale(y, ',') +
                 "\t4,2\t1,8\t" + Decimale(k * 23.0 - 200, ',') + '\t' + Decimale(x + 4, ',') +
                 '\t' + Decimale(y + 0.3, ',') + '\t' + Decimale(x + 3.8, ',') + '\t' +
                 Decimale(y + 2, ',') + '\t' + Decimale(x - 0.2, ',') + '\t' + Decimale(y + 1.7, ',') +
                 fini[riga % 3];
        }
    }
    return t;
}

// An SSAM file with several vehicles per time record, a time record without vehicles and
// a later time that is not larger than the current one.
QByteArray SSAMVario()
{
    QByteArray t;
    for (int i = 1; i <= 15; ++i)
        t += "intestazione " + QByteArray::number(i) + "\n";
    for (int k = 0; k < 40; ++k) {
        const double tempo = k == 25 ? 11.5 : k * 0.5;
        t += Decimale(tempo, '.') + (k % 2 ? "\r\n" : "\n");
        if (k == 12) continue;
        for (int v = 1; v <= 1 + k % 3; ++v) {
            const double a = 0.3 * k + v, rx = 20 + 40 * std::cos(a), ry = -5 + 40 * std::sin(a);
            t += Decimale(tempo, '.') + ',' + QByteArray::number(v) + ",7," +
                 QByteArray::number(1 + v % 2) + ',' + Decimale(rx + 4 * std::cos(a + 1), '.') +
                 ',' + Decimale(ry + 4 * std::sin(a + 1), '.') + ',' + Decimale(rx, '.') + ',' +
                 Decimale(ry, '.') + ',' + (v == 3 ? "7.5,2.5," : "4.1,1.8,") +
                 Decimale(20 + k, '.') + ",0.5\n";
        }
    }
    return t;
}

// The text with one line replaced; line counts from 1.
QByteArray ConRiga(const QByteArray &testo, int numero, const QByteArray &nuova)
{
    QList<QByteArray> righe = testo.split('\n');
    righe[numero - 1] = nuova;
    return righe.join('\n');
}

} // namespace

TEST(LetturaABlocchi, BlocksSplitAtLineEndsOnly)
{
    const QByteArray t = "a\r\nbb\rccc\n\r\n\ndd";
    for (size_t byte : {1, 2, 3, 5}) {
        BlocchiPiccoli b(byte);
        const auto blocchi = DividiInBlocchi(t.constData(), t.constData() + t.size());
        QList<QByteArray> righe;
        const char *atteso = t.constData();
        for (const auto &[inizio, fine] : blocchi) {
            EXPECT_EQ(inizio, atteso);
            atteso = fine;
            LettoreRighe l(inizio, fine);
            const char *rb = nullptr, *re = nullptr;
            while (l.Prossima(rb, re))
                righe << QByteArray(rb, re - rb);
        }
        EXPECT_EQ(atteso, t.constData() + t.size());
        EXPECT_EQ(righe, (QList<QByteArray>{"a", "bb", "ccc", "", "", "dd"})) << byte;
    }
}

TEST(LetturaABlocchi, TableGivesTheSameStoreAndMessages)
{
    const QByteArray t = TabellaVaria();
    VerificaUguali(&LeggiTabellaTraiettorie, t);
    VerificaUguali(&LeggiTabellaTraiettorie, t.left(t.indexOf("unita") + 6));   // no data line
    // The first fault in file order wins, whichever block finds it first.
    const QByteArray dueGuasti = ConRiga(ConRiga(t, 60, "9,5\t1\tx"), 40, "");
    VerificaUguali(&LeggiTabellaTraiettorie, dueGuasti);
    EXPECT_TRUE(Esito(&LeggiTabellaTraiettorie, dueGuasti, 70).contains(": riga vuota"));
    VerificaUguali(&LeggiTabellaTraiettorie, ConRiga(t, 55, "9,5\t1\ta\tb\tc\tx,y"));
}

TEST(LetturaABlocchi, SSAMGivesTheSameStoreOffsetsAndMessages)
{
    const QByteArray t = SSAMVario();
    VerificaUguali(&LeggiFileSSAM, t);
    // Vehicles before the first time record: a fault only where no block before has one.
    const QByteArray senzaTempo = ConRiga(ConRiga(t, 16, "0.0,1,7,1,1,1,2,2,4,2,30,0"), 30, "");
    VerificaUguali(&LeggiFileSSAM, senzaTempo);
    EXPECT_TRUE(Esito(&LeggiFileSSAM, senzaTempo, 70).contains("riga 16: veicolo prima"));
    const QByteArray guasti = ConRiga(ConRiga(t, 50, "1,2,3"), 70, "1,2,3,4,5,6,7,8,9,10,11,x");
    VerificaUguali(&LeggiFileSSAM, guasti);
    EXPECT_TRUE(Esito(&LeggiFileSSAM, guasti, 70).contains("riga 50: la riga ha 3 campi"));
}
