// Sizes refused before anything is allocated: danger grids too fine for the work area,
// drawing scales whose pictures a picture cannot hold and scales of 0 or below, through the
// commands a user runs.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <functional>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"
#include "rtl/Errori.h"
#include "windows/Animazion.h"

namespace {

// A network file from the acceptance inputs, used by the commands that open a network.
const QString Rete = QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/incrocio_T/rete/incrocio_T_rete.txt");

class Dimensioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Lavoro.isValid());
        ApriDueCode(Lavoro.path(), Finestre);
    }
    // The message of the refusal the command ends with; empty when it runs to its end.
    static QString Rifiuto(const std::function<void()> &comando)
    {
        // Only ErroreMemoria is caught; any other exception leaves this function and fails the
        // test.
        try {
            comando();
        } catch (const rtl::ErroreMemoria &e) {
            return e.message();
        }
        return QString();
    }
    // True only when every top-level menu is enabled, so a refused command must have enabled the
    // menus again.
    static bool MenuAttivi()
    {
        for (QAction *menu : MenuGEN->menuBar()->actions())
            if (!menu->isEnabled())
                return false;
        return true;
    }

    QTemporaryDir Lavoro;
    FinestreDiProva Finestre;
};

} // namespace

TEST_F(Dimensioni, GridTooFineForMemoryIsRefusedBeforeAllocating)
{
    MenuGEN->Dati.AreaLavoroX = 250;
    MenuGEN->Dati.AreaLavoroY = 100;
    // A comma is the decimal separator. 250 / 0.01 + 2 = 25002 and 100 / 0.01 + 2 = 10002, giving
    // 250070004 cells in the message.
    MenuGEN->LatoArea_TXT->setText("0,01");
    const QString messaggio = Rifiuto([] { MenuGEN->Analisi_singola_MENClick(); });
    EXPECT_TRUE(messaggio.startsWith("Valore di \"Grid size\" troppo piccolo per l'area di lavoro: "
                                     "0,01 dà 25002 x 10002 = 250070004 celle;"))
        << messaggio.toStdString();
    EXPECT_TRUE(messaggio.endsWith("\r\nL'analisi non è stata eseguita."));
    // After the refusal the grids are still empty and NumFiliX is 0.
    EXPECT_TRUE(MenuGEN->Dati.AreeCollisioni.empty());
    EXPECT_TRUE(MenuGEN->Dati.NumeroCollisioni.empty());
    EXPECT_EQ(MenuGEN->Dati.NumFiliX, 0);
    EXPECT_TRUE(MenuAttivi());

    MenuGEN->LatoArea_TXT->setText("5");
    EXPECT_EQ(Rifiuto([] { MenuGEN->Analisi_singola_MENClick(); }), "");
    // With side 5: 250 / 5 + 1 = 51 lines across and 100 / 5 + 1 = 21 down; AreeFeriti has one
    // more of each, 22 rows of 52.
    EXPECT_EQ(MenuGEN->Dati.NumFiliX, 51);
    EXPECT_EQ(MenuGEN->Dati.NumFiliY, 21);
    EXPECT_EQ(MenuGEN->Dati.AreeFeriti.size(), 22u);
    EXPECT_EQ(MenuGEN->Dati.AreeFeriti[0].size(), 52u);
}

TEST_F(Dimensioni, ScaleWhosePicturesCannotBeHeldResizesNothingInAnyCommand)
{
    MenuGEN->Analisi_singola_MENClick();   // pictures at the default scale 2
    const QSize disegno = MenuGEN->Disegno_IMG->Bitmap.size();
    const QSize legenda = MenuGEN->LegendaCollisioni_IMG->Bitmap.size();
    // The size of the pictures and the scale at 2 are kept so every refused case can be checked
    // against them.
    const Real scala = MenuGEN->Dati.scala;
    const QString latoTroppoLungo = "oltre il massimo di 32767 pixel per lato.";
    const QString troppaMemoria = "GB, oltre il limite di ";

    struct Caso {
        const char *comando, *scala;
        bool mappe;
        std::function<void()> esegui;
        QString motivo;
    };
    // Builds the multiple-analysis command with "analyse files individually" set to the given
    // value.
    const auto multipla = [](bool singolarmente) {
        return [singolarmente] {
            MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(singolarmente);
            MenuGEN->Analisi_multipla_MENClick();
        };
    };
    // At 200 one side is 209.6 × 200 = 41920 pixels, over 32767. At 156 the sides are 32697.6 and
    // about 10670, so both fit, but the total memory is over the limit. At 100 the limit is passed
    // only once the map windows' pictures are counted.
    const std::vector<Caso> casi = {
        {"single", "200", false, [] { MenuGEN->Analisi_singola_MENClick(); }, latoTroppoLungo},
        {"multiple together", "200", false, multipla(false), latoTroppoLungo},
        {"multiple individually", "200", false, multipla(true), latoTroppoLungo},
        {"network", "200", false, [&] { Finestre.ApriRete(Rete); }, latoTroppoLungo},
        {"animation", "200", false, [] { Animazione->avanti_BTNClick(); }, latoTroppoLungo},
        // Each side fits, but not all the pictures together, the map windows' included.
        {"single", "156", false, [] { MenuGEN->Analisi_singola_MENClick(); }, troppaMemoria},
        {"single with maps", "100", true, [] { MenuGEN->Analisi_singola_MENClick(); }, troppaMemoria},
        {"multiple with maps", "100", true, multipla(true), troppaMemoria},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.comando) + " at " + c.scala);
        MenuGEN->scala_TXT->setText(c.scala);
        MenuGEN->AnalisiAree_CHK->setChecked(c.mappe);
        const QString messaggio = Rifiuto(c.esegui);
        // the message names the work area the pictures are sized from
        EXPECT_TRUE(messaggio.startsWith(QString("Valore di \"Graphic drawing scale\" troppo grande per "
                                                 "l'area di lavoro di 209,6 x 68,4 m: %1 dà immagini di ")
                                             .arg(c.scala)))
            << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains(c.motivo)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.endsWith("\r\nNessuna immagine è stata ridimensionata."));
        EXPECT_EQ(MenuGEN->Disegno_IMG->Bitmap.size(), disegno);
        EXPECT_EQ(MenuGEN->Sbandamenti_IMG->Bitmap.size(), disegno);
        EXPECT_EQ(MenuGEN->LegendaCollisioni_IMG->Bitmap.size(), legenda);
        EXPECT_EQ(MenuGEN->Dati.scala, scala);
        EXPECT_EQ(MenuGEN->Dati.Ostacoli.Count(), 0);
        EXPECT_TRUE(MenuAttivi());
    }
    // No output folder exists after the cases, so each multiple analysis was refused before
    // writing anything.
    EXPECT_FALSE(QDir(Lavoro.filePath("Tabelle")).exists());
    EXPECT_FALSE(QDir(Lavoro.filePath("Tabelle run1")).exists());
}

TEST_F(Dimensioni, ScaleOfZeroOrBelowIsRefusedByEveryOtherCommandThatReadsItBeforeItChangesAnything)
{
    MenuGEN->Analisi_singola_MENClick();
    Animazione->avanti_BTNClick();
    const QString sfondo = Lavoro.filePath("sfondo.png");
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(sfondo));
    const QImage disegno = MenuGEN->Disegno_IMG->Bitmap.copy();
    const QImage sbandamenti = MenuGEN->Sbandamenti_IMG->Bitmap.copy();
    const QImage mappa = MenuGEN->Mappa_IMG->Bitmap.copy();
    const QString istante = Animazione->istante_TXT->text();
    const Real scala = MenuGEN->Dati.scala;
    const size_t istanti = MenuGEN->Dati.Traiettorie.size();

    struct Caso {
        const char *comando;
        std::function<void()> esegui;
    };
    const Caso casi[] = {
        {"open trajectories", [&] { Finestre.ApriVESPARO(Lavoro.filePath("run2.txt")); }},
        {"open network", [&] { Finestre.ApriRete(Rete); }},
        {"animation forward", [] { Animazione->avanti_BTNClick(); }},
        {"animation back", [] { Animazione->indietro_BNTClick(); }},
        {"animation background", [&] { Finestre.ApriSfondo(sfondo); }},
    };
    // Zero with a decimal comma is refused just like "0", as is any negative value.
    for (const char *testo : {"0", "-1", "0,0"})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.comando) + " at " + testo);
            MenuGEN->scala_TXT->setText(testo);
            try {
                c.esegui();
                ADD_FAILURE() << "accepted";
            } catch (const rtl::ErroreConversione &e) {
                EXPECT_TRUE(e.message().endsWith("\nField \"Graphic drawing scale\": type a number greater "
                                                 "than 0, such as 2,5 (decimal separator \",\")."))
                    << e.message().toStdString();
            }
            // The pictures are compared with the copies taken before the cases, so no command
            // redrew or resized them.
            EXPECT_TRUE(MenuGEN->Disegno_IMG->Bitmap == disegno);
            EXPECT_TRUE(MenuGEN->Sbandamenti_IMG->Bitmap == sbandamenti);
            EXPECT_TRUE(MenuGEN->Mappa_IMG->Bitmap == mappa);
            EXPECT_EQ(Animazione->istante_TXT->text(), istante);
            EXPECT_EQ(MenuGEN->Dati.scala, scala);
            // The name is still "run1", so opening run2 was refused before any data was loaded.
            EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "run1");
            EXPECT_EQ(MenuGEN->Dati.Traiettorie.size(), istanti);
            EXPECT_EQ(MenuGEN->Dati.Ostacoli.Count(), 0);
            EXPECT_TRUE(MenuAttivi());
        }
}
