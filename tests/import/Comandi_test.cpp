// The three open commands of the Main menu, driven through the menu with answering hooks.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include "../lettura/AiutiCaricamento.h"
#include "app/MenuGE.h"
#include "import/Carica_Ostacoli.h"
#include "import/Carica_da_SSAM.h"
#include "import/Carica_da_VESPARO.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"
#include "windows/Animazion.h"

namespace {

// The names line given to Tabella for every trajectory table in this file: time, key and speed
// columns, then the four corners as X and Y pairs. The table needs tabs between names, and these
// names must match the loader's column names exactly.
const char *const Nomi = "istante\tidentificativo\tVelocit\xC3\xA0\tVehicle_Corner_TopLeft_X\t"
                         "Vehicle_Corner_TopLeft_Y\tVehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\t"
                         "Vehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                         "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y";

// Everything a refused load must leave as it was.
struct Istantanea {
    size_t istanti;
    QString primaChiave, nome, cartella, titolo;
    QStringList lista;
    Real areaX, areaY;
    float disegnoW, disegnoH, mappaW;
    QChar separatore;
    int ostacoli, archi;
    QImage disegno;

    // Builds the snapshot from the live menu. The key of the first entry at the last instant is
    // read only when there is an instant; otherwise it is an empty string, so an empty store can
    // be captured too.
    static Istantanea Di(TMenuGEN *m)
    {
        QStringList lista;
        // The list entries are copied as text, so two snapshots compare by what the list shows and
        // not by the widget items themselves.
        for (int i = 0; i < m->Lista_File_LST->count(); ++i)
            lista << m->Lista_File_LST->item(i)->text();
        return {m->Dati.Traiettorie.size(),
                m->Dati.Traiettorie.empty() ? QString() : m->Dati.Traiettorie.back().Strings(0),
                m->Dati.NomeDelFile,
                m->Dati.CartellaDelFile,
                m->windowTitle(),
                lista,
                m->Dati.AreaLavoroX,
                m->Dati.AreaLavoroY,
                m->Disegno_IMG->Width(),
                m->Disegno_IMG->Height(),
                m->Mappa_IMG->Width(),
                rtl::FormatSettings.DecimalSeparator,
                m->Dati.Ostacoli.Count(),
                m->Dati.Archi.Count(),
                m->Disegno_IMG->Bitmap};
    }
    // The defaulted comparison checks every member in order, floats exactly and the image by pixel
    // content, so even a redraw or a half-pixel resize after a refused load makes two snapshots
    // unequal.
    bool operator==(const Istantanea &) const = default;
};

class Comandi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages are collected instead of shown, so a test can count them and read their text.
        rtl::ImpostaGestoreMessaggio([this](const QString &t) { messaggi << t; });
        // Each request is stored before it is answered, so a stored request keeps the file name
        // the program proposed. Answers are consumed in order. When none is left, or the next one
        // is empty, the hook returns false, which the program sees as a cancel.
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            richieste.push_back(r);
            if (risposte.isEmpty())
                return false;
            r.FileName = risposte.takeFirst();
            return !r.FileName.isEmpty();
        });
        // The waiting hook does nothing, so loads never stop to wait.
        rtl::ImpostaGestoreAttesa([](int) {});
        MenuGEN = new TMenuGEN();
        // The animation takes the menu by reference, so it is built after the menu and deleted
        // before it in TearDown.
        Animazione = new TAnimazione(*MenuGEN);
        // Loads change the decimal separator (one test expects ','), so it is saved here and put
        // back in TearDown, keeping one test's setting out of the next.
        separatore = rtl::FormatSettings.DecimalSeparator;
    }
    void TearDown() override
    {
        delete Animazione;
        delete MenuGEN;
        Animazione = nullptr;
        MenuGEN = nullptr;
        rtl::FormatSettings.DecimalSeparator = separatore;
    }
    QString Scrivi(const QString &nome, const QByteArray &testo)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return p;
    }
    // Opens through the menu item with the open dialog answering `percorso`.
    void Apri(QAction *voce, const QString &percorso, const QString &salvaCome = QString())
    {
        // The queue is replaced, not appended to, so answers left over from an earlier open cannot
        // reach this one. A null salvaCome queues no save answer, while an empty one queues a
        // cancel for the save dialog.
        risposte = {percorso};
        if (!salvaCome.isNull())
            risposte << salvaCome;
        // Triggering the menu action runs the open command in full before the checks that follow.
        voce->trigger();
    }

    QTemporaryDir dir;
    QStringList messaggi, risposte;
    std::vector<rtl::RichiestaDialogo> richieste;
    QChar separatore;
};

} // namespace

TEST_F(Comandi, OpenTrajectoryTableFillsStoreNameListAndDrawingSize)
{
    // A second file in the same folder: the file list is expected to show both entries after the
    // load.
    Scrivi("altro.txt", "x");
    const QString p = Scrivi("incrocio.txt", Tabella(Nomi, {"0,5\t1\t50\t10\t20\t14\t20\t14\t18\t10\t18",
                                                           "1,5\t1\t50\t100,3\t40\t104\t40\t104\t38\t100\t38",
                                                           "3,5\t1\t50\t10\t20\t14\t20\t14\t18\t10\t18"}));
    // The separator is set to '.' first, so the ',' checked afterwards shows that the load
    // switched it.
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    MenuGEN->scala_TXT->setText("2");
    Apri(MenuGEN->CaricaTraiettorie_VESPARO_MEN, p);

    EXPECT_EQ(MenuGEN->Dati.TipoFileinput, "VESPARO");
    EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "incrocio");
    EXPECT_EQ(MenuGEN->windowTitle(), "Analisi distrazione alla guida - ing. Brunskel - incrocio");
    EXPECT_EQ(MenuGEN->Dati.CartellaDelFile, dir.path());
    EXPECT_EQ(MenuGEN->Lista_File_LST->count(), 2);
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char(','));
    ASSERT_EQ(MenuGEN->Dati.Traiettorie.size(), 5u);
    EXPECT_EQ(MenuGEN->Dati.Traiettorie[0].Strings(0), "-1");
    EXPECT_EQ(MenuGEN->Dati.Traiettorie[3].Strings(0), "-1");
    // Work area 114 by 60 at scale 2 gives the 228 wide and 120 high drawings checked next.
    EXPECT_FLOAT_EQ(MenuGEN->Dati.AreaLavoroX, 114.0);
    EXPECT_EQ(MenuGEN->Dati.AreaLavoroY, 60.0);
    EXPECT_FLOAT_EQ(MenuGEN->Disegno_IMG->Width(), 228.0f);
    EXPECT_EQ(MenuGEN->Mappa_IMG->Height(), 120.0f);
    // The single warning names the jump between the times 1,5 and 3,5.
    EXPECT_EQ(messaggi, QStringList{"ATTENZIONE.\r\nProblema tra gli intervalli: 3...1,5"});
}

TEST_F(Comandi, RefusedLoadsShowOneMessageAndKeepThePreviousDataset)
{
    const QString buono = Scrivi("buono.txt", Tabella(Nomi, {"0\t1\t50\t10\t20\t14\t20\t14\t18\t10\t18",
                                                            "1\t1\t50\t12\t20\t16\t20\t16\t18\t12\t18"}));
    const QString rete = Scrivi("rete.txt", "intestazione\narco\t1\t1\t5\t1\t5\t5\t1\t5\n");
    MenuGEN->scala_TXT->setText("2");
    // Baseline dataset: two instants from buono.txt and one arc from rete.txt. Every refused case
    // below must leave exactly this.
    Apri(MenuGEN->CaricaTraiettorie_VESPARO_MEN, buono);
    Apri(MenuGEN->Carica_Ostacoli_MEN, rete);
    ASSERT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();
    QTemporaryDir altra;

    struct Caso {
        QAction *voce;
        QString file;
        QByteArray testo;
        const char *riga;
    };
    const Caso casi[] = {
        {MenuGEN->CaricaTraiettorie_VESPARO_MEN, "punto.txt",
         Tabella(Nomi, {"0\t1\t50\t10\t20\t14\t20\t14\t18\t10\t18", "1\t1\t12.5\t1\t1\t1\t1\t1\t1\t1\t1"}),
         "riga 5:"},
        {MenuGEN->CaricaTraiettorie_VESPARO_MEN, "vuota.txt", Tabella(Nomi, {""}), "riga 4:"},
        {MenuGEN->CaricaTraiettorie_VESPARO_MEN, "fermo.txt", Tabella("istante\tidentificativo", {"0\t1", "0\t2"}),
         "passo temporale"},
        {MenuGEN->CaricaTraiettorie_VESPARO_MEN, "senza_id.txt", Tabella("istante", {"0", "1"}),
         "Manca una delle colonne necessarie:"},
        {MenuGEN->CaricaTraiettorie_SSAM_MEN, "virgola.csv", FileSSAM({"0,5", "0.5,1,0,1,1,1,0,1,1,1,0,0"}),
         "riga 16:"},
        {MenuGEN->CaricaTraiettorie_SSAM_MEN, "corto.csv", FileSSAM({"0.0", "0.0,1,0,1,1,1,0,1"}), "riga 17:"},
        {MenuGEN->Carica_Ostacoli_MEN, "rete_rotta.txt", "x\narco\t1\t1\t5\t1\t5\t5\t1\t5\n\n", "riga 3:"},
        {MenuGEN->Carica_Ostacoli_MEN, "rete_corta.txt", "x\nrigido\t1\t1\t5\t1\t5\t5\t1\t5\n", "riga 2:"},
        {MenuGEN->CaricaTraiettorie_VESPARO_MEN, "manca.txt", QByteArray(), ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        // A file in another folder: a refused load must not refill the file list from there.
        QString p = altra.filePath(c.file);
        // The last case has a null text and is never written, so it tests a missing file. Its
        // empty expected line matches any message.
        if (!c.testo.isNull()) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.testo);
        }
        // The separator is reset before the snapshot, so the snapshot holds '.' and a refused load
        // must not switch it.
        rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
        const Istantanea prima = Istantanea::Di(MenuGEN);
        messaggi.clear();
        // Only the open answer is queued: a refused load must not ask where to save.
        Apri(c.voce, p, QString());
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_TRUE(messaggi[0].contains(p)) << messaggi[0].toStdString();
        EXPECT_TRUE(messaggi[0].contains(QString::fromUtf8(c.riga))) << messaggi[0].toStdString();
        EXPECT_TRUE(Istantanea::Di(MenuGEN) == prima);
        EXPECT_EQ(MenuGEN->Dati.Traiettorie.size(), 2u);
        EXPECT_EQ(MenuGEN->Dati.Archi.Count(), 1);
    }
}

TEST_F(Comandi, OpenSsamOffersTheConversionAndWritesTheTable)
{
    const QString csv = Scrivi("incrocio_T.csv", [] {
        QFile f(TEST_DATA_DIR "/acceptance/inputs/incrocio_T_ssam/incrocio_T.csv");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }());
    const QString uscita = dir.filePath("incrocio_T_convertito.txt");
    // Two answers are queued: the csv for the open dialog, then the output path for the
    // conversion's save dialog.
    Apri(MenuGEN->CaricaTraiettorie_SSAM_MEN, csv, uscita);

    EXPECT_EQ(MenuGEN->Dati.TipoFileinput, "SSAM");
    EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "incrocio_T");
    EXPECT_EQ(MenuGEN->Dati.Traiettorie.size(), 180u);
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char(','));
    ASSERT_EQ(richieste.size(), 2u);
    EXPECT_TRUE(richieste[1].Salva);
    EXPECT_EQ(richieste[1].DefaultExt, "*.txt");
    EXPECT_EQ(richieste[1].Filter, "file di testo|*.txt");
    // The stored request keeps the name the program proposed, the file name without its extension,
    // because the hook stores the request before filling in the answer.
    EXPECT_EQ(richieste[1].FileName, "incrocio_T");
    QFile scritto(uscita), atteso(TEST_DATA_DIR "/acceptance/expected/ssam/incrocio_T_convertito.txt");
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(scritto.readAll() == atteso.readAll());

    // Cancelling writes nothing; a multiple analysis of all datasets together is never asked.
    QFile::remove(uscita);
    // The empty save answer cancels the save dialog, so no converted table is written.
    Apri(MenuGEN->CaricaTraiettorie_SSAM_MEN, csv, "");
    EXPECT_FALSE(QFile::exists(uscita));
    richieste.clear();
    // With the multiple analysis flag set, a direct load must show no dialog at all, not even the
    // conversion offer.
    MenuGEN->Dati.AnalisiMultipla = true;
    MenuGEN->CaricaTraiettorieSSAM(csv);
    EXPECT_TRUE(richieste.empty());
}

TEST_F(Comandi, OpenNetworkResizesClearsAndDrawsBothDrawings)
{
    const QString rete = Scrivi("rete.txt", "intestazione\nrigido\t10\t10\t14\t10\t14\t12\t10\t12\t0\n"
                                            "arco\t0\t0\t5\t0\t5\t5\t0\t5\n");
    MenuGEN->scala_TXT->setText("2");
    // Work area 110,3 by 60 at scale 2: the drawings become 220,6 by 120 units and 221 by 120
    // pixels.
    MenuGEN->Dati.AreaLavoroX = 110.3;
    MenuGEN->Dati.AreaLavoroY = 60.0;
    // Red everywhere beforehand, so the fully transparent pixel checked below shows the drawing
    // was cleared.
    MenuGEN->Disegno_IMG->Bitmap.fill(Qt::red);
    const float mappa = MenuGEN->Mappa_IMG->Width();
    Apri(MenuGEN->Carica_Ostacoli_MEN, rete);

    ASSERT_TRUE(messaggi.isEmpty()) << messaggi.join("|").toStdString();
    EXPECT_EQ(MenuGEN->Dati.Ostacoli.Count(), 1);
    EXPECT_EQ(MenuGEN->Dati.Archi.Count(), 1);
    EXPECT_EQ(MenuGEN->Dati.scala, 2.0);
    for (TImage *img : {MenuGEN->Disegno_IMG, MenuGEN->Sbandamenti_IMG}) {
        EXPECT_FLOAT_EQ(img->Width(), 220.6f);
        EXPECT_EQ(img->Height(), 120.0f);
        EXPECT_EQ(img->Bitmap.size(), QSize(221, 120));
        EXPECT_EQ(img->Bitmap.pixelColor(100, 100).alpha(), 0);    // cleared
        // The obstacle at x 10..14, y 10..12 covers pixels 20..28 by 20..24 at scale 2, so pixel
        // (24, 22) lies inside it. The arc at 0..5 covers pixels 0..10, which holds (4, 4).
        EXPECT_NEAR(img->Bitmap.pixelColor(24, 22).alphaF(), 0.8, 0.01);   // obstacle
        EXPECT_NEAR(img->Bitmap.pixelColor(4, 4).alphaF(), 0.3, 0.01);     // arc
    }
    // The map image is not resized by opening a network.
    EXPECT_EQ(MenuGEN->Mappa_IMG->Width(), mappa);
}
