/*
 * Checks the trajectory-table reader. Its input is a title line, a line of tab-separated column
 * names and a units line, then one data row per vehicle and time. Rows are slotted into instants
 * at whole time steps counted from zero, instants without vehicles get a placeholder keyed "-1",
 * and a vehicle key may appear only once per instant. Columns are found by their exact names, in
 * any order. Missing optional columns take defaults with a warning, while missing required ones
 * refuse the file. Tempi, Conteggi and Errore build time-only tables, count vehicles per instant
 * and catch the load error.
 */
#include <gtest/gtest.h>
#include <QFile>
#include "AiutiCaricamento.h"
#include "lettura/LetturaFile.h"

using namespace CostruzioneArchivio;

namespace {

const QString Percorso = QStringLiteral("/dati/prova.txt");

DatiArchivio Leggi(const QByteArray &t) { return LeggiTabellaTraiettorie(t, Percorso); }

// Times only: one vehicle per line, keyed by its line number.
DatiArchivio Tempi(const std::vector<const char *> &tempi)
{
    std::vector<QByteArray> righe;
    int id = 1;
    // Every row carries the shape values so that only the time and the key vary. Keys run 1, 2, 3
    // …, so no two rows share one.
    for (const char *x : tempi)
        righe.push_back(QByteArray(ValoriSagoma) + "\t" + x + "\t" + QByteArray::number(id++));
    QByteArray t = QByteArray("titolo\n") + ColonneSagoma + "\tistante\tidentificativo\nunita\n";
    for (const QByteArray &r : righe)
        t += r + '\n';
    return Leggi(t);
}

std::vector<int> Conteggi(const DatiArchivio &d)
{
    std::vector<int> n;
    for (const auto &l : d.Traiettorie)
        n.push_back(l.Count());
    return n;
}

// Returns the load error's message, or an empty string when the text loads.
QString Errore(const QByteArray &t)
{
    try {
        Leggi(t);
    } catch (const ErroreCaricamento &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(Slotting, DocumentedExamplesGiveTheirInstants)
{
    struct Caso {
        std::vector<const char *> tempi;
        std::vector<int> conteggi;           // vehicles per instant, placeholders included
        std::vector<double> tempoIstante;    // time of each instant's first object
        const char *avviso;                  // interval warning, "" for none
    };
    // The step is the gap from the first time to the next larger one, and instants sit at whole
    // steps from zero. With times 0,5, 1,5 and 3,5 the step is 1, so instants 0 and 3 are
    // placeholders at times 0 and 3, and only this case warns about the intervals. With 2,5 and
    // 3,5, instants 0 to 2 are placeholders before 2,5.
    const Caso casi[] = {
        {{"0", "1", "3"}, {1, 1, 1, 1}, {0, 1, 2, 3}, ""},
        // placeholders take whole steps from 0, the times whole steps from the first
        {{"0,5", "1,5", "3,5"}, {1, 1, 1, 1, 1}, {0, 0.5, 1.5, 3, 3.5},
         "ATTENZIONE.\r\nProblema tra gli intervalli: 3...1,5"},
        {{"2,5", "3,5"}, {1, 1, 1, 1, 1}, {0, 1, 2, 2.5, 3.5}, ""},
        // the noise of a sum of steps written out in full
        {{"0", "0,1", "0,2", "0,30000000000000004", "0,4"}, {1, 1, 1, 1, 1}, {0, 0.1, 0.2, 0.30000000000000004, 0.4}, ""},
        {{"0", "0", "1", "1", "2"}, {2, 2, 1}, {0, 1, 2}, ""},
        {{"0", "1", "2", "1,9995"}, {1, 1, 2}, {0, 1, 2}, ""},   // within the tolerance: the current instant
        {{"3", "3"}, {1, 2}, {0, 3}, ""},   // no later time: the step is the first time
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tempi.size());
        const DatiArchivio d = Tempi(c.tempi);
        EXPECT_EQ(Conteggi(d), c.conteggi);
        std::vector<double> t;
        for (const auto &l : d.Traiettorie)
            t.push_back(l.Objects(0)->istante);
        EXPECT_EQ(t, c.tempoIstante);
        // The warning is compared whole; an empty expected text means no warning at all.
        EXPECT_EQ(AvvisoIntervalli(d.Traiettorie, d.PassoTemporale), QString::fromUtf8(c.avviso));
    }
}

TEST(Slotting, PlaceholderFillsAnInstantWithoutVehicles)
{
    const DatiArchivio d = Tempi({"0", "1", "3"});
    // Times 0, 1 and 3 leave instant 2 without a row, so it holds only the placeholder, at time 2.
    const Veicolo &p = *d.Traiettorie[2].Objects(0);
    EXPECT_EQ(d.Traiettorie[2].Strings(0), "-1");
    EXPECT_EQ(p.identificativo, -1);
    EXPECT_EQ(p.istante, 2.0);
    EXPECT_EQ(p.VeicoloDisegno_Lunghezza, 0.1);
    // The placeholder is a 0.1 m square at the origin with no weight, and its bounding-box maximum
    // stays at the default point.
    EXPECT_EQ(p.VeicoloDisegno_Vettore_Spigoli[0], (TPointF{0.0f, 0.1f}));
    EXPECT_EQ(p.VeicoloDisegno_Vettore_Spigoli[2], (TPointF{0.1f, 0.0f}));
    EXPECT_EQ(p.Peso, 0.0);
    EXPECT_EQ(p.VeicoloDisegno_Spigolo_Max, (TPointF{}));
}

TEST(Slotting, TenthOfASecondKeepsEachTimeInOneInstant)
{
    // 2000 instants at 0.1 s, three vehicles each: accumulated steps must not split a time.
    QByteArray t = QByteArray("titolo\n") + ColonneSagoma + "\tistante\tidentificativo\nunita\n";
    // k/10 and k%10 write k tenths with a decimal comma: k = 23 gives "2,3".
    for (int k = 0; k < 2000; ++k)
        for (int v = 1; v <= 3; ++v)
            t += QByteArray(ValoriSagoma) + "\t" + QByteArray::number(k / 10) + "," +
                 QByteArray::number(k % 10) + "\t" + QByteArray::number(v) + "\n";
    const DatiArchivio d = Leggi(t);
    ASSERT_EQ(d.Traiettorie.size(), 2000u);
    for (size_t k = 0; k < d.Traiettorie.size(); ++k) {
        ASSERT_EQ(d.Traiettorie[k].Count(), 3) << k;
        // Instant k must hold time k × 0.1 within 1e-9, so no row drifts into a neighbouring
        // instant.
        ASSERT_NEAR(d.Traiettorie[k].Objects(0)->istante, k * 0.1, 1e-9);
    }
    EXPECT_TRUE(AvvisoIntervalli(d.Traiettorie, d.PassoTemporale).isEmpty());
}

TEST(Slotting, StepOfZeroOrLessIsRefused)
{
    // A zero step (two equal first times) and a negative step are refused. So is the third list,
    // whose times all lie below zero.
    for (const auto &tempi : std::vector<std::vector<const char *>>{
             {"0", "0"}, {"0", "-1"}, {"-2", "-1,5", "-1"}}) {
        try {
            Tempi(tempi);
            ADD_FAILURE() << "loaded";
        } catch (const ErroreCaricamento &e) {
            EXPECT_TRUE(e.message().contains(Percorso));
            EXPECT_TRUE(e.message().contains("passo temporale"));
        }
    }
}

TEST(Slotting, TimeOffTheStepOrRepeatedKeyIsRefused)
{
    // Only the time and key columns are named; Tabella supplies the shape columns that
    // TabellaGrezza leaves out.
    const char *nomi = "istante\tidentificativo";
    VerificaRifiuti({
        // a step changed halfway: 2,5 would join the instant of 3
        {Tabella(nomi, {"0\t1", "1\t1", "2,5\t1", "3\t1"}), "riga 6:", "il tempo 2,5 non cade su un istante: dal primo tempo 0 i tempi avanzano a passi di 1, e i due istanti più vicini sono 2 e 3"},
        {Tabella(nomi, {"1\t1", "2\t1", "2,5\t1"}), "riga 6:", "il tempo 2,5"},
        {Tabella(nomi, {"0\t1", "0,5\t1", "0,75\t1"}), "riga 6:", "passi di 0,5"},
        // two vehicles with one number in one instant
        {Tabella(nomi, {"0\t7", "0\t8", "0,5\t7", "0,5\t8", "0,5\t7"}), "riga 8:",
         "il veicolo \"7\" compare due volte all'istante 0,5 (la prima alla riga 6)"},
        {Tabella(nomi, {"0\t7", "0,5\t9", "0,5\t7", "0,5\t9", "1\t7", "1\t7"}), "riga 7:",
         "il veicolo \"9\" compare due volte all'istante 0,5 (la prima alla riga 5)"},
    }, Percorso, &LeggiTabellaTraiettorie);
    // "07" and "7" are different keys, as every search by key sees them
    EXPECT_EQ(Leggi(Tabella(nomi, {"0\t7", "0\t07", "1\t7"})).Traiettorie[0].Count(), 2);
}

TEST(Tabella, ColumnsInAnyOrderAndRepeatedNames)
{
    // The same two rows with the columns reordered and an unknown column first must give the same
    // values. The step still comes from "istante".
    const DatiArchivio a = Leggi(Tabella("istante\tidentificativo\tVelocit\xC3\xA0\tCorsia",
                                         {"0\t5\t12,5\t2", "1\t5\t13\t2"}));
    const DatiArchivio b = Leggi(Tabella("altro\tCorsia\tVelocit\xC3\xA0\tidentificativo\tistante",
                                         {"x\t2\t12,5\t5\t0", "y\t2\t13\t5\t1"}));
    // the first column is not the time: the step still comes from "istante"
    ASSERT_EQ(b.Traiettorie.size(), 2u);
    for (const DatiArchivio *d : {&a, &b}) {
        const Veicolo &v = *d->Traiettorie[0].Objects(0);
        EXPECT_EQ(v.Velocita, 12.5);
        EXPECT_EQ(v.Corsia, 2);
        EXPECT_EQ(v.identificativo, 5);
    }
    // When a name is repeated, the rightmost column wins, so Corsia reads 4, not 3.
    const DatiArchivio r = Leggi(Tabella("istante\tidentificativo\tCorsia\tCorsia", {"5\t1\t3\t4"}));
    EXPECT_EQ(r.Traiettorie.back().Objects(0)->Corsia, 4);
}

TEST(Tabella, NamesMatchExactlyAccentsAndCaseIncluded)
{
    // Only exact names count. "Velocita" and "velocità" both miss "Velocità", and "LUNGHEZZA"
    // misses its column. Speed and length therefore stay 0, and the absent text columns read
    // "none".
    const DatiArchivio d =
        Leggi(Tabella("istante\tidentificativo\tVelocita\tvelocit\xC3\xA0\tLUNGHEZZA", {"5\t1\t50\t60\t4"}));
    const Veicolo &v = *d.Traiettorie.back().Objects(0);
    EXPECT_EQ(v.Velocita, 0.0);
    EXPECT_EQ(v.Lunghezza, 0.0);
    EXPECT_EQ(v.Modello, "none");
    EXPECT_EQ(v.Guidatore, "none");
    // without the speed column the load goes on, with one warning
    ASSERT_EQ(d.Avvisi.size(), 1);
    EXPECT_TRUE(d.Avvisi[0].startsWith(
        "ATTENZIONE.\r\nNel file /dati/prova.txt manca la colonna \"Velocit\u00E0\": tutte le velocit\u00E0 valgono 0"))
        << d.Avvisi[0].toStdString();
    EXPECT_TRUE(d.Avvisi[0].contains("\"Velocita\" per \"Velocit\u00E0\"")) << d.Avvisi[0].toStdString();
    // With the exact name present, no warning is given.
    EXPECT_TRUE(Leggi(Tabella("istante\tidentificativo\tVelocit\xC3\xA0", {"0\t1\t5", "1\t1\t5"})).Avvisi.isEmpty());
}

TEST(Tabella, FieldsKeysAnglesAndMasses)
{
    // Vehicle_Width gives the drawing length and Vehicle_Height the drawing width.
    const DatiArchivio d = Leggi(Tabella(
        "istante\tidentificativo\tVehicle_Width\tVehicle_Height\tVehicle_RotationAngle\tPeso\t"
        "In_sorpasso\tModello\tGNSS",
        {"5\t007\t4,5\t1,8\t370\t0\tTRUE\tauto\t0", "5\t2\t4\t1,8\t-10\t1500\tfalse\t\"bus \"\"A\"\"\"\t3",
         "5\t3\t7\t2,5\t360\t0\t0\tx\t1", "5\t4\t7\t2,5\t-400\t0\t1\tx\t0"}));
    const auto &l = d.Traiettorie.back();
    ASSERT_EQ(l.Count(), 4);
    // The key keeps the text "007", while identificativo holds the number 7.
    EXPECT_EQ(l.Strings(0), "007");
    EXPECT_EQ(l.Objects(0)->identificativo, 7);
    EXPECT_EQ(l.Objects(0)->VeicoloDisegno_Lunghezza, 4.5);
    EXPECT_EQ(l.Objects(0)->VeicoloDisegno_Larghezza, 1.8);
    // In_sorpasso reads TRUE and 1 as true, and false and 0 as false. A GNSS of 3 reads as true.
    EXPECT_TRUE(l.Objects(0)->InSorpasso);
    EXPECT_FALSE(l.Objects(0)->GNSS);
    EXPECT_TRUE(l.Objects(1)->GNSS);
    // Quoted text loses its outer quotes, and doubled quotes inside read as one.
    EXPECT_EQ(l.Objects(1)->Modello, "bus \"A\"");
    // 370 gives 10, -10 gives 350, 360 stays, and -400 gives -40.
    const double angoli[] = {10, 350, 360, -40};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.Objects(i)->VeicoloDisegno_Angolo, angoli[i]) << i;
    // A weight of 0 is computed: 4,5 × 1,8 × 150 = 1215. A given 1500 is kept. The 7 by 2,5
    // vehicle gets 25200, which is not 17,5 × 150.
    EXPECT_DOUBLE_EQ(l.Objects(0)->Peso, 4.5 * 1.8 * 150);
    EXPECT_EQ(l.Objects(1)->Peso, 1500.0);
    EXPECT_DOUBLE_EQ(l.Objects(2)->Peso, 25200.0);
    const DatiArchivio m = Leggi(Tabella("istante\tidentificativo\tVehicle_Width\tVehicle_Height",
                                         {"5\t1\t4\t1,8"}));
    // Without a Peso column, the weight is computed too: 4 × 1,8 × 150 = 1080.
    EXPECT_DOUBLE_EQ(m.Traiettorie.back().Objects(0)->Peso, 1080.0);
}

TEST(Tabella, WorkAreaAndBoundingBox)
{
    const char *nomi = "istante\tidentificativo\tVehicle_Corner_TopLeft_X\tVehicle_Corner_TopLeft_Y\t"
                       "Vehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\t"
                       "Vehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                       "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y";
    // Two instants of one vehicle; the second reaches x 50,5 and y 30.
    const DatiArchivio d = Leggi(Tabella(nomi, {"0\t1\t10\t20\t14\t20\t14\t18\t10\t18",
                                                "1\t1\t50,5\t30\t46,5\t30\t46,5\t28\t50,5\t28"}));
    const Veicolo &v = *d.Traiettorie[0].Objects(0);
    EXPECT_EQ(v.VeicoloDisegno_Spigolo_Max, (TPointF{14, 20}));
    EXPECT_EQ(v.VeicoloDisegno_Spigolo_Min, (TPointF{10, 18}));
    // The work area is the largest corner coordinate plus a margin: 50,5 + 10 = 60,5 in x and 30 +
    // 20 = 50 in y.
    EXPECT_EQ(d.AreaLavoroX, 60.5);
    EXPECT_EQ(d.AreaLavoroY, 50.0);
    // With every corner negative, the area is just the margins, 10 and 20.
    const DatiArchivio n = Leggi(Tabella(nomi, {"5\t1\t-10\t-20\t-6\t-20\t-6\t-18\t-10\t-18"}));
    EXPECT_EQ(n.AreaLavoroX, 10.0);
    EXPECT_EQ(n.AreaLavoroY, 20.0);
}

TEST(Tabella, RefusedFilesNameFileLineAndFault)
{
    const char *nomi = "istante\tidentificativo\tVelocit\xC3\xA0\tIn_sorpasso";
    VerificaRifiuti({
        {Tabella(nomi, {"0\t1\t12.5\t0"}), "riga 4:", "\"Velocit\xC3\xA0\": valore non valido \"12.5\""},
        {Tabella(nomi, {"0\t1\t1\t0", "", "1\t1\t1\t0"}), "riga 5:", "riga vuota"},
        {Tabella(nomi, {"0\t1\t1\t0", "1\t1\t1"}), "riga 5:", "\"In_sorpasso\""},
        {Tabella(nomi, {"0\tx7\t1\t0"}), "riga 4:", "\"identificativo\": valore non valido \"x7\""},
        {Tabella(nomi, {"0\t1\t1\tforse"}), "riga 4:", "\"forse\""},
        {Tabella(nomi, {"0,0,1\t1\t1\t0"}), "riga 4:", "\"istante\""},
        {Tabella("identificativo\tVelocit\xC3\xA0", {"1\t1"}), "riga 2:", "\"istante\""},
        {Tabella(nomi, {}), "riga 4:", "nessuna riga di dati"},
        {QByteArray("solo il titolo\n"), "riga 2:", "nomi delle colonne"},
    }, Percorso, &LeggiTabellaTraiettorie);
}

TEST(Tabella, MissingColumnsGiveTheFixedMessageTheFileAndTheNames)
{
    // Every missing-column message begins with this fixed text, compared character for character.
    const QString fisso =
        "Manca una delle colonne necessarie:\r\nidentificativo,Velocita\r\n"
        "Vehicle_Corner_TopLeft_X,Vehicle_Corner_TopLeft_Y\r\n"
        "Vehicle_Width\tVehicle_Height,Vehicle_RotationAn\r\n"
        "Vehicle_Corner_TopRight_X,Vehicle_Corner_TopRight_Y,Vehicle_Corner_BottomRight_X,"
        "Vehicle_Corner_BottomRight_Y,Vehicle_Corner_BottomLeft_X,Vehicle_Corner_BottomLeft_Y\"\r\n";
    // Each case pairs a table with the text expected right after the fixed part.
    const struct {
        QByteArray testo;
        QString dopo;   // what follows the fixed text
    } casi[] = {
        {Tabella("istante\tVelocit\xC3\xA0", {"0\t1"}),
         "Nel file /dati/prova.txt manca la colonna: identificativo"},
        {TabellaGrezza("istante\tidentificativo\tVelocit\xC3\xA0", {"0\t1\t5"}),
         "Nel file /dati/prova.txt mancano le colonne: Vehicle_Corner_TopLeft_X, Vehicle_Corner_TopLeft_Y, "
         "Vehicle_Width, Vehicle_Height, Vehicle_RotationAngle, Vehicle_Corner_TopRight_X, "
         "Vehicle_Corner_TopRight_Y, Vehicle_Corner_BottomRight_X, Vehicle_Corner_BottomRight_Y, "
         "Vehicle_Corner_BottomLeft_X, Vehicle_Corner_BottomLeft_Y"},
        // names in another letter case: pointed out
        {TabellaGrezza("istante\tidentificativo\tvehicle_corner_topleft_x\tVehicle_Corner_TopLeft_Y\t"
                       "Vehicle_Width\t VEHICLE_HEIGHT\tVehicle_RotationAngle\tVehicle_Corner_TopRight_X\t"
                       "Vehicle_Corner_TopRight_Y\tVehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                       "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y",
                       {"0\t1\t10\t20\t4\t2\t0\t14\t20\t14\t18\t10\t18"}),
         "Nel file /dati/prova.txt mancano le colonne: Vehicle_Corner_TopLeft_X, Vehicle_Height\r\n"
         "La riga dei nomi (riga 2) ha \"vehicle_corner_topleft_x\" per \"Vehicle_Corner_TopLeft_X\", "
         "\" VEHICLE_HEIGHT\" per \"Vehicle_Height\": i nomi vanno scritti esattamente, con le stesse "
         "maiuscole e minuscole e gli accenti."},
        // a spreadsheet export: one field on the names line
        {TabellaGrezza("istante;identificativo;Velocit\xC3\xA0", {"0;1;5"}),
         "Nel file /dati/prova.txt mancano le colonne: istante, identificativo, Vehicle_Corner_TopLeft_X"},
    };
    // Each message must start with the fixed text and continue with the case's own text. In the
    // third case that text also names every near-miss together with the names line.
    for (const auto &c : casi) {
        const QString m = Errore(c.testo);
        SCOPED_TRACE(m.toStdString());
        ASSERT_TRUE(m.startsWith(fisso));
        EXPECT_TRUE(m.mid(fisso.size()).startsWith(c.dopo));
    }
    // A names line with a single field adds a hint about separators at the very end.
    EXPECT_TRUE(Errore(casi[3].testo).endsWith(
        "\r\nLa riga dei nomi (riga 2) ha un solo campo: le colonne devono essere separate da "
        "tabulazioni, non da \";\" o \",\"."));
}

TEST(Tabella, LineEndsAndByteOrderMark)
{
    // A byte order mark, a CRLF after the title, a lone CR after the names and no newline at the
    // end must all read like plain LF lines.
    const QByteArray t = QByteArray("\xEF\xBB\xBFtitolo\r\nistante\tidentificativo\t") + ColonneSagoma +
                         "\runita\n0\t1\t" + ValoriSagoma + "\r\n1\t2\t" + ValoriSagoma;
    const DatiArchivio d = Leggi(t);
    ASSERT_EQ(d.Traiettorie.size(), 2u);
    EXPECT_EQ(d.Traiettorie[1].Strings(0), "2");
}

TEST(Tabella, AcceptanceTablesLoad)
{
    // incrocio_T.txt gives 180 instants and coda.txt 40, and neither raises the interval warning.
    for (const char *nome : {"incrocio_T.txt", "coda.txt"}) {
        QFile f(QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/due/") + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const DatiArchivio d = Leggi(f.readAll());
        EXPECT_EQ(d.Traiettorie.size(), std::string(nome).find("coda") != std::string::npos ? 40u : 180u);
        EXPECT_TRUE(AvvisoIntervalli(d.Traiettorie, d.PassoTemporale).isEmpty());
    }
}
