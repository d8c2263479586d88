// One small file per kind of bad input a user can meet, opened through the Main menu:
// one message naming the file, the line and the fault, and the loaded data left in place.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include "app/MenuGE.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"
#include "windows/Animazion.h"

namespace {

// The fixture files live in a folder of the test data; the cases below add the folder name to each
// file name.
const QString Cartella = QStringLiteral(TEST_DATA_DIR "/malformati/");

class FileMalformati : public ::testing::Test {
protected:
    void SetUp() override
    {
        rtl::ImpostaGestoreMessaggio([this](const QString &t) { Messaggi << t; });
        // Save requests are refused, so an SSAM load never writes a converted table. Open requests
        // are answered with the path from Apri.
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            if (r.Salva)
                return false;   // no conversion of a loaded SSAM file
            r.FileName = Risposta;
            return true;
        });
        rtl::ImpostaGestoreAttesa([](int) {});
        MenuGEN = new TMenuGEN();
        Animazione = new TAnimazione(*MenuGEN);
        // Scale 2 is set before the baseline load, and one expected message quotes this scale.
        MenuGEN->scala_TXT->setText("2");
        ASSERT_TRUE(Dir.isValid());
        // Baseline dataset: key "7" at two instants, with width, height and rotation columns, then
        // a network of one arc. ASSERT can be used here because SetUp returns void.
        Apri(MenuGEN->CaricaTraiettorie_VESPARO_MEN,
             Scrivi("buono.txt", "t\nistante\tidentificativo\tVelocit\xC3\xA0\tVehicle_Corner_TopLeft_X\t"
                                 "Vehicle_Corner_TopLeft_Y\tVehicle_Width\tVehicle_Height\tVehicle_RotationAngle\t"
                                 "Vehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\t"
                                 "Vehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                                 "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y\nu\n"
                                 "0\t7\t50\t10\t20\t4\t2\t0\t14\t20\t14\t18\t10\t18\n"
                                 "1\t7\t50\t12\t20\t4\t2\t0\t16\t20\t16\t18\t12\t18\n"));
        Apri(MenuGEN->Carica_Ostacoli_MEN, Scrivi("rete.txt", "r\narco\t1\t1\t5\t1\t5\t5\t1\t5\n"));
        ASSERT_TRUE(Messaggi.isEmpty()) << Messaggi.join(" | ").toStdString();
    }
    void TearDown() override
    {
        delete Animazione;
        delete MenuGEN;
        Animazione = nullptr;
        MenuGEN = nullptr;
        // The hooks are cleared, so no later test sends messages or dialogs into this fixture
        // after it is gone.
        rtl::ImpostaGestoreMessaggio(nullptr);
        rtl::ImpostaGestoreDialogo(nullptr);
        rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    }
    QString Scrivi(const QString &nome, const QByteArray &testo)
    {
        QFile f(Dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        // Returns the full path, which is what the open dialog answers with.
        return f.fileName();
    }
    void Apri(QAction *voce, const QString &percorso)
    {
        Risposta = percorso;
        voce->trigger();
    }
    // What a refused load must not change.
    QStringList Dati() const
    {
        // Reads the first instant, which exists because SetUp has loaded a dataset. Numbers become
        // text so the whole state compares, and prints, as one list.
        const TMenuGEN &m = *MenuGEN;
        return {QString::number(m.Dati.Traiettorie.size()),
                m.Dati.Traiettorie.front().Strings(0),
                m.Dati.NomeDelFile,
                m.Dati.CartellaDelFile,
                QString::number(m.Dati.AreaLavoroX),
                QString::number(m.Dati.Archi.Count()),
                QString::number(m.Dati.Ostacoli.Count())};
    }

    QTemporaryDir Dir;
    QStringList Messaggi;
    QString Risposta;
};

enum Lettore { Tabella, SSAM, Rete };

// Reads the global menu, so it is valid only between SetUp and TearDown.
QAction *Voce(Lettore l)
{
    return l == Tabella ? MenuGEN->CaricaTraiettorie_VESPARO_MEN
         : l == SSAM    ? MenuGEN->CaricaTraiettorie_SSAM_MEN
                        : MenuGEN->Carica_Ostacoli_MEN;
}

struct Caso {
    Lettore lettore;
    QString percorso;
    std::vector<const char *> attesi;   // besides the file name: the line and the fault
};

// One message that names the file and says what is expected, with no character a message box
// would show raw or not at all.
void VerificaMessaggio(const Caso &c, const QStringList &messaggi)
{
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(" | ").toStdString();
    const QString &m = messaggi[0];
    EXPECT_TRUE(m.contains(c.percorso)) << m.toStdString();
    for (const char *atteso : c.attesi)
        EXPECT_TRUE(m.contains(QString::fromUtf8(atteso))) << atteso << "\n" << m.left(1000).toStdString();
    // A character is accepted only if it is a CR, LF or tab, or printable and not a format
    // character such as a zero-width or direction mark. The null-byte case is therefore expected
    // as the escaped text "5\0x".
    for (const QChar x : m)
        EXPECT_TRUE(x == '\r' || x == '\n' || x == '\t' || (x.isPrint() && x.category() != QChar::Other_Format))
            << "U+" << std::hex << int(x.unicode());
}

void VerificaRifiuto(const Caso &c, const QStringList &prima,
                     const QStringList &messaggi, const QStringList &dopo)
{
    SCOPED_TRACE(c.percorso.toStdString());
    VerificaMessaggio(c, messaggi);
    EXPECT_EQ(dopo, prima);
}

} // namespace

TEST_F(FileMalformati, EachBadFileGivesOneMessageAndKeepsTheLoadedData)
{
    // A 200000-character names line still gets the ordinary missing-columns message. In the
    // network file, a single field of 200000 digits is reported at its line, 2.
    const QString lunga = Scrivi("riga_lunga.txt", "titolo\n" + QByteArray(200000, 'x') + "\n");
    const QString lungaRete = Scrivi("rete_lunga.txt", "r\nrigido\t" + QByteArray(200000, '7') + "\n");
    const Caso casi[] = {
        {Tabella, Cartella + "tabella_troncata.txt", {"riga 6:"}},
        {Tabella, Cartella + "tabella_riga_vuota.txt", {"riga 5:"}},
        {Tabella, Cartella + "tabella_punto_decimale.txt", {"riga 5:"}},
        {Tabella, Cartella + "tabella_non_numerico.txt", {"\"veloce\""}},
        {Tabella, Cartella + "tabella_colonna_mancante.txt", {"Manca una delle colonne necessarie:"}},
        {Tabella, Cartella + "tabella_tempi_uguali.txt", {"passo temporale"}},
        {Tabella, Cartella + "tabella_solo_intestazione.txt", {"riga 4:"}},
        {Tabella, Cartella + "tabella_vuota.txt", {"riga 1:"}},
        {Tabella, Cartella + "tabella_binaria.txt", {"riga 1: byte 0xE7 non valido"}},
        {Tabella, Cartella + "tabella_windows1252.txt", {"riga 2: byte 0xE0 non valido"}},
        {Tabella, Cartella + "tabella_ordinata_per_veicolo.txt", {"il tempo 0 alla riga 14 è minore di 4,5"}},
        {Tabella, lunga, {"Manca una delle colonne necessarie:"}},
        {SSAM, Cartella + "ssam_tempo_con_virgola.csv", {"riga 18:"}},
        {SSAM, Cartella + "ssam_troncato.csv", {"riga 19:"}},
        {SSAM, Cartella + "ssam_tempi_all_indietro.csv", {"passo temporale"}},
        {SSAM, Cartella + "ssam_solo_intestazione.csv", {"passo temporale"}},
        {SSAM, Cartella + "ssam_vuoto.csv", {"intestazione"}},
        {SSAM, Cartella + "ssam_binario.csv", {"riga 1: byte 0xF6 non valido"}},
        {SSAM, Cartella + "ssam_latin1.csv", {"riga 3: byte 0xE0 non valido"}},
        {SSAM, Cartella + "ssam_tempo_indietro.csv", {"il tempo 0,5 alla riga 22 è minore di 1"}},
        {Rete, Cartella + "rete_campi_pochi.txt", {"riga 3:"}},
        {Rete, lungaRete, {"riga 2:"}},
        {Rete, Cartella + "rete_windows1252.txt", {"riga 3: byte 0xE0 non valido"}},
        {Rete, Cartella + "tabella_tempo_entro_tolleranza.txt", {"nessuna riga descrive un elemento"}},
        {Tabella, Cartella + "tabella_chiave_ripetuta.txt", {"riga 8:", "\"7\" compare due volte all'istante 0,5 (la prima alla riga 6)"}},
        {Tabella, Cartella + "tabella_colonne_minuscole.txt",
         {"Manca una delle colonne necessarie:", "manca la colonna: Vehicle_Corner_TopLeft_X",
          "\"vehicle_corner_topleft_x\" per \"Vehicle_Corner_TopLeft_X\", \"velocit\xC3\xA0\" per \"Velocit\xC3\xA0\""}},
        {Tabella, Cartella + "tabella_senza_spigoli.txt",
         {"Manca una delle colonne necessarie:", "mancano le colonne: Vehicle_Corner_TopLeft_X, Vehicle_Corner_TopLeft_Y, "
                                                 "Vehicle_Corner_TopRight_X"}},
        {Tabella, Cartella + "tabella_punto_e_virgola.txt", {"Manca una delle colonne necessarie:", "separate da tabulazioni"}},
        {Tabella, Cartella + "tabella_passo_cambiato.txt", {"riga 8:", "il tempo 2,5 non cade su un istante", "passi di 1,"}},
        {Tabella, Cartella + "tabella_larghezza_negativa.txt", {"riga 5:", "colonna \"Vehicle_Height\": -1,8 non è ammesso"}},
        {Tabella, Cartella + "tabella_peso_negativo.txt", {"riga 4:", "colonna \"Peso\": -1200 non è ammesso"}},
        {Tabella, Cartella + "tabella_punto_lontano.txt",
         {"riga 7:", "x = 999999995904 m", "scala di disegno 2 (\"Graphic drawing scale\")", "32767 pixel per lato"}},
        {Tabella, Cartella + "tabella_tempo_lontano.txt", {"riga 6:", "il tempo 1,5E97", "istanti"}},
        {Tabella, Cartella + "tabella_byte_nullo.txt", {"riga 5:", "\"5\\0x\""}},
        {SSAM, Cartella + "ssam_passo_cambiato.csv", {"riga 20:", "il tempo 1,25 non cade su un istante", "passi di 0,5"}},
        {SSAM, Cartella + "ssam_lunghezza_zero.csv", {"riga 18:", "campo 9 (lunghezza): 0 non è ammesso"}},
        {SSAM, Cartella + "ssam_veicolo_ripetuto.csv", {"riga 22:", "\"3\" compare due volte all'istante 0,5 (la prima alla riga 21)"}},
    };
    for (const Caso &c : casi) {
        // The expected messages write numbers with ',' (as in "4,5" or "1,5E97"), so the separator
        // is reset before each case.
        rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
        const QStringList prima = Dati();
        Messaggi.clear();
        Apri(Voce(c.lettore), c.percorso);
        VerificaRifiuto(c, prima, Messaggi, Dati());
    }
}

TEST_F(FileMalformati, UnusualButSoundFilesLoadNormally)
{
    // Each successful load replaces the dataset, so the cases also run one after another on the
    // result of the previous one.
    const struct {
        Lettore lettore;
        const char *file;
        size_t quanti;   // instants of a trajectory file, elements of a network
    } casi[] = {
        {Tabella, "tabella_utf16le_crlf.txt", 3},
        {Tabella, "tabella_utf16be.txt", 3},
        {SSAM, "ssam_crlf.csv", 2},
        {Tabella, "tabella_tempo_entro_tolleranza.txt", 4},   // 1,9995 joins the instant of 2
        {Rete, "rete_vuota.txt", 0},                          // empties the network
        {Rete, "rete_commenti.txt", 1},                       // a title or a comment is no element
        {Tabella, "tabella_istante_mancante.txt", 4},         // a whole step missing: an empty instant
        {Tabella, "tabella_passo_con_rumore.txt", 5},         // 0,30000000000000004 is the instant of 0,3
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        Messaggi.clear();
        Apri(Voce(c.lettore), Cartella + c.file);
        EXPECT_TRUE(Messaggi.isEmpty()) << Messaggi.join(" | ").toStdString();
        if (c.lettore == Rete) {
            // A network is counted as arcs plus obstacles; rete_vuota is expected to leave 0.
            EXPECT_EQ(static_cast<size_t>(MenuGEN->Dati.Archi.Count() + MenuGEN->Dati.Ostacoli.Count()),
                      c.quanti);
            continue;
        }
        EXPECT_EQ(MenuGEN->Dati.Traiettorie.size(), c.quanti);
        // The dataset takes its name from the file name with the four characters of ".txt" or
        // ".csv" removed.
        EXPECT_EQ(MenuGEN->Dati.NomeDelFile, QString::fromLatin1(c.file).chopped(4));
    }
}

TEST_F(FileMalformati, FilesThatLoadWithOneWarning)
{
    const struct {
        Caso caso;
        size_t quanti;   // instants of a trajectory file, elements of a network
    } casi[] = {
        // kinds in another letter case, with blanks, or unknown but with an element's fields
        {{Rete, Cartella + "rete_tipi_maiuscoli.txt",
          {"ATTENZIONE.", "4 righe sono state ignorate", "la riga 2 ha il tipo \"ELASTICO\""}}, 2},
        {{Tabella, Cartella + "tabella_senza_velocita.txt",
          {"ATTENZIONE.", "manca la colonna \"Velocit\xC3\xA0\": tutte le velocit\xC3\xA0 valgono 0",
           "\"velocita\" per \"Velocit\xC3\xA0\""}}, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso.percorso.toStdString());
        Messaggi.clear();
        Apri(Voce(c.caso.lettore), c.caso.percorso);
        // A warning still counts as a single message, and it must name the file just like a
        // refusal does.
        VerificaMessaggio(c.caso, Messaggi);
        if (c.caso.lettore == Rete)
            EXPECT_EQ(static_cast<size_t>(MenuGEN->Dati.Archi.Count() + MenuGEN->Dati.Ostacoli.Count()),
                      c.quanti);
        else
            EXPECT_EQ(MenuGEN->Dati.Traiettorie.size(), c.quanti);
    }
    // The final network, from rete_tipi_maiuscoli, holds one arc and one obstacle whose type is
    // stored in lower case. The trajectory load that follows leaves the network as it was.
    EXPECT_EQ(MenuGEN->Dati.Archi.Count(), 1);
    EXPECT_EQ(MenuGEN->Dati.Ostacoli.Count(), 1);
    EXPECT_EQ(MenuGEN->Dati.Ostacoli.Objects(0)->Tipo, "elastico");
}
