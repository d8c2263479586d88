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

const QString Cartella = QStringLiteral(TEST_DATA_DIR "/malformati/");

class FileMalformati : public ::testing::Test {
protected:
    void SetUp() override
    {
        rtl::ImpostaGestoreMessaggio([this](const QString &t) { Messaggi << t; });
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            if (r.Salva)
                return false;   // no conversion of a loaded SSAM file
            r.FileName = Risposta;
            return true;
        });
        rtl::ImpostaGestoreAttesa([](int) {});
        MenuGEN = new TMenuGEN();
        Animazione = new TAnimazione(*MenuGEN);
        MenuGEN->scala_TXT->setText("2");
        ASSERT_TRUE(Dir.isValid());
        Apri(MenuGEN->CaricaTraiettorie_VESPARO_MEN,
             Scrivi("buono.txt", "t\nistante\tidentificativo\tVelocit\xC3\xA0\tVehicle_Corner_TopLeft_X\t"
                                 "Vehicle_Corner_TopLeft_Y\tVehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\t"
                                 "Vehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                                 "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y\nu\n"
                                 "0\t7\t50\t10\t20\t14\t20\t14\t18\t10\t18\n"
                                 "1\t7\t50\t12\t20\t16\t20\t16\t18\t12\t18\n"));
        Apri(MenuGEN->Carica_Ostacoli_MEN, Scrivi("rete.txt", "r\narco\t1\t1\t5\t1\t5\t5\t1\t5\n"));
        ASSERT_TRUE(Messaggi.isEmpty()) << Messaggi.join(" | ").toStdString();
    }
    void TearDown() override
    {
        delete Animazione;
        delete MenuGEN;
        Animazione = nullptr;
        MenuGEN = nullptr;
        rtl::ImpostaGestoreMessaggio(nullptr);
        rtl::ImpostaGestoreDialogo(nullptr);
        rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    }
    QString Scrivi(const QString &nome, const QByteArray &testo)
    {
        QFile f(Dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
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
        const TMenuGEN &m = *MenuGEN;
        return {QString::number(m.Traiettorie.size()), m.Traiettorie.front().Strings(0), m.NomeDelFile,
                m.CartellaDelFile, QString::number(m.AreaLavoroX), QString::number(m.Archi.Count()),
                QString::number(m.Ostacoli.Count())};
    }

    QTemporaryDir Dir;
    QStringList Messaggi;
    QString Risposta;
};

enum Lettore { Tabella, SSAM, Rete };

QAction *Voce(Lettore l)
{
    return l == Tabella ? MenuGEN->CaricaTraiettorie_VESPARO_MEN
         : l == SSAM    ? MenuGEN->CaricaTraiettorie_SSAM_MEN
                        : MenuGEN->Carica_Ostacoli_MEN;
}

struct Caso {
    Lettore lettore;
    QString percorso;
    const char *atteso;   // besides the file name: the line and the fault
};

void VerificaRifiuto(const Caso &c, const QStringList &prima,
                     const QStringList &messaggi, const QStringList &dopo)
{
    SCOPED_TRACE(c.percorso.toStdString());
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(" | ").toStdString();
    const QString &m = messaggi[0];
    // The fixed missing-columns text is the one message that cannot name the file.
    if (!m.startsWith("Manca una delle colonne necessarie:")) {
        EXPECT_TRUE(m.contains(c.percorso)) << m.toStdString();
    }
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.atteso))) << m.left(300).toStdString();
    EXPECT_EQ(dopo, prima);
}

} // namespace

TEST_F(FileMalformati, EachBadFileGivesOneMessageAndKeepsTheLoadedData)
{
    const QString lunga = Scrivi("riga_lunga.txt", "titolo\n" + QByteArray(200000, 'x') + "\n");
    const QString lungaRete = Scrivi("rete_lunga.txt", "r\nrigido\t" + QByteArray(200000, '7') + "\n");
    const Caso casi[] = {
        {Tabella, Cartella + "tabella_troncata.txt", "riga 6:"},
        {Tabella, Cartella + "tabella_riga_vuota.txt", "riga 5:"},
        {Tabella, Cartella + "tabella_punto_decimale.txt", "riga 5:"},
        {Tabella, Cartella + "tabella_non_numerico.txt", "\"veloce\""},
        {Tabella, Cartella + "tabella_colonna_mancante.txt", "Manca una delle colonne necessarie:"},
        {Tabella, Cartella + "tabella_tempi_uguali.txt", "passo temporale"},
        {Tabella, Cartella + "tabella_solo_intestazione.txt", "riga 4:"},
        {Tabella, Cartella + "tabella_vuota.txt", "riga 1:"},
        {Tabella, Cartella + "tabella_binaria.txt", "riga 1: byte 0xE7 non valido"},
        {Tabella, Cartella + "tabella_windows1252.txt", "riga 2: byte 0xE0 non valido"},
        {Tabella, Cartella + "tabella_ordinata_per_veicolo.txt", "il tempo 0 alla riga 14 è minore di 4,5"},
        {Tabella, lunga, "Manca una delle colonne necessarie:"},
        {SSAM, Cartella + "ssam_tempo_con_virgola.csv", "riga 18:"},
        {SSAM, Cartella + "ssam_troncato.csv", "riga 19:"},
        {SSAM, Cartella + "ssam_tempi_all_indietro.csv", "passo temporale"},
        {SSAM, Cartella + "ssam_solo_intestazione.csv", "passo temporale"},
        {SSAM, Cartella + "ssam_vuoto.csv", "intestazione"},
        {SSAM, Cartella + "ssam_binario.csv", "riga 1: byte 0xF6 non valido"},
        {SSAM, Cartella + "ssam_latin1.csv", "riga 3: byte 0xE0 non valido"},
        {SSAM, Cartella + "ssam_tempo_indietro.csv", "il tempo 0,5 alla riga 22 è minore di 1"},
        {Rete, Cartella + "rete_campi_pochi.txt", "riga 3:"},
        {Rete, lungaRete, "riga 2:"},
        {Rete, Cartella + "rete_windows1252.txt", "riga 3: byte 0xE0 non valido"},
        {Rete, Cartella + "tabella_tempo_entro_tolleranza.txt", "nessuna riga descrive un elemento"},
    };
    for (const Caso &c : casi) {
        rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
        const QStringList prima = Dati();
        Messaggi.clear();
        Apri(Voce(c.lettore), c.percorso);
        VerificaRifiuto(c, prima, Messaggi, Dati());
    }
}

TEST_F(FileMalformati, UnusualButSoundFilesLoadNormally)
{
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
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        Messaggi.clear();
        Apri(Voce(c.lettore), Cartella + c.file);
        EXPECT_TRUE(Messaggi.isEmpty()) << Messaggi.join(" | ").toStdString();
        if (c.lettore == Rete) {
            EXPECT_EQ(static_cast<size_t>(MenuGEN->Archi.Count() + MenuGEN->Ostacoli.Count()), c.quanti);
            continue;
        }
        EXPECT_EQ(MenuGEN->Traiettorie.size(), c.quanti);
        EXPECT_EQ(MenuGEN->NomeDelFile, QString::fromLatin1(c.file).chopped(4));
    }
}

TEST_F(FileMalformati, TimesTooFarForTheStepAreRefusedAtOnce)
{
    // A time of 1.5e97 with a step of 0.5 once opened empty instants without end.
    const QString lontano = QStringLiteral(TEST_DATA_DIR "/fuzz/tabella_tempo_lontano.txt");
    const QStringList prima = Dati();
    Messaggi.clear();
    Apri(Voce(Tabella), lontano);
    VerificaRifiuto({Tabella, lontano, "istanti"}, prima, Messaggi, Dati());
}
