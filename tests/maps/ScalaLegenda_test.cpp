// The legend-scale window: loading, setting, standard and uniform thresholds, modal opening.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include "Ambiente.h"
#include "rtl/Errori.h"

namespace {

// Each test gets freshly prepared windows, and the legend window is hidden afterwards so that a
// window a test showed or left open does not stay up.
class FinestraScala : public ::testing::Test {
protected:
    void SetUp() override { ambiente::PreparaFinestre(); }
    void TearDown() override { ScalaLegenda->hide(); }
    // Both helpers work on the nine rows of column 0 and need the table's items to exist already.
    static QStringList Griglia()
    {
        QStringList t;
        for (int i = 0; i < 9; ++i)
            t << ScalaLegenda->Soglie_TAB->item(i, 0)->text();
        return t;
    }
    static void Scrivi(const QStringList &testi)
    {
        for (int i = 0; i < 9; ++i)
            ScalaLegenda->Soglie_TAB->item(i, 0)->setText(testi[i]);
    }
    // The thresholds the grid shows after preparing, written in the general format with no
    // separators.
    const QStringList standard{"2100", "4000", "10000", "20000", "40000", "70000", "100000", "250000", "500000"};
};

TEST_F(FinestraScala, MenuCommandLoadsTheThresholdsAndShowsTheWindowModally)
{
    bool modale = false;
    QStringList vista;
    // The modal opening blocks inside its own event loop, so the checks and clicks run from a
    // zero-delay timer inside that loop; the reject keeps the loop from waiting forever if the set
    // button left the window open.
    QTimer::singleShot(0, [&] {
        modale = ScalaLegenda->isModal() && ScalaLegenda->isVisible();
        vista = Griglia();
        Scrivi({"1", "2", "3", "4", "5", "6", "7", "8", "9,5"});
        ScalaLegenda->ImpostaSoglie_BTN->click();
        if (ScalaLegenda->isVisible())
            ScalaLegenda->reject();   // never leave the loop waiting
    });
    MenuGEN->CambiaScalaLegenda_MENClick();
    EXPECT_TRUE(modale);
    EXPECT_EQ(vista, standard);
    EXPECT_FALSE(ScalaLegenda->isVisible()) << "Set thresholds closes the window";
    // The cell "9,5" was read with a comma decimal separator as 9.5.
    EXPECT_EQ(MenuGEN->Dati.ScalaEnergie, (std::vector<Real>{1, 2, 3, 4, 5, 6, 7, 8, 9.5}));

    // what was set shows at the next opening, in the general format
    MenuGEN->Dati.ScalaEnergie[0] = 2100.25;
    ScalaLegenda->CaricaValoriAttuali();
    EXPECT_EQ(Griglia()[0], "2100,25");
}

TEST_F(FinestraScala, OnlySetThresholdsChangesThem)
{
    ScalaLegenda->CaricaValoriAttuali();
    Scrivi({"9", "8", "7", "6", "5", "4", "3", "2", "1"});
    ScalaLegenda->ValoriStandard_BTN->click();
    EXPECT_EQ(Griglia(), standard);
    Scrivi({"9", "8", "7", "6", "5", "4", "3", "2", "1"});
    // Closing discards the edits, so the stored first threshold keeps the standard 2100.
    ScalaLegenda->close();
    EXPECT_EQ(MenuGEN->Dati.ScalaEnergie[0], 2100.0);

    // The grid still holds the texts written before closing, and the button's handler stores them
    // directly.
    ScalaLegenda->ImpostaSoglie_BTNClick();   // descending thresholds are taken as they are
    EXPECT_EQ(MenuGEN->Dati.ScalaEnergie, (std::vector<Real>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(FinestraScala, BadCellStopsAtItsRowAndTheWindowStaysOpen)
{
    ScalaLegenda->show();
    // An empty cell, a dot used as separator, and a value too large to store each fail in row 4.
    for (const char *cattivo : {"", "2100.5", "1e400"}) {
        SCOPED_TRACE(cattivo);
        MenuGEN->Dati.ScalaEnergie = {2100, 4000, 10000, 20000, 40000, 70000, 100000, 250000, 500000};
        Scrivi({"1", "2", "3,5", cattivo, "5", "6", "7", "8", "9"});
        try {
            ScalaLegenda->ImpostaSoglie_BTNClick();
            ADD_FAILURE() << "accepted";
        } catch (const rtl::ErroreConversione &e) {
            EXPECT_TRUE(e.message().endsWith(
                "\nField \"Thresholds, row 4\": type a number such as 2,5 (decimal separator \",\")."))
                << e.message().toStdString();
        }
        // Rows before the bad one are already stored and the later rows keep their previous
        // values, so a failure leaves a partly updated scale.
        EXPECT_EQ(MenuGEN->Dati.ScalaEnergie,
                  (std::vector<Real>{1, 2, 3.5, 20000, 40000, 70000, 100000, 250000, 500000}));
        EXPECT_TRUE(ScalaLegenda->isVisible());
    }
}

TEST_F(FinestraScala, ToolWindowShowsTheHeaderAllNineRowsAndWholeButtonTexts)
{
    ScalaLegenda->CaricaValoriAttuali();
    ScalaLegenda->show();
    QApplication::processEvents();
    EXPECT_EQ(ScalaLegenda->windowType(), Qt::Tool);
    EXPECT_FALSE(ScalaLegenda->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The window has a fixed size of 116 by 333.
    EXPECT_EQ(ScalaLegenda->size(), QSize(116, 333));

    QTableWidget *t = ScalaLegenda->Soglie_TAB;
    EXPECT_TRUE(t->verticalHeader()->isHidden()) << "no row numbers";
    ASSERT_TRUE(t->horizontalHeader()->isVisible());
    // The header section is at least as wide as its hint, so its text is not cut.
    EXPECT_LE(t->horizontalHeader()->sectionSizeHint(0), t->horizontalHeader()->sectionSize(0))
        << "the header text is whole";
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const QRect cella = t->visualItemRect(t->item(i, 0));
        EXPECT_TRUE(t->viewport()->rect().contains(cella));
        EXPECT_GE(cella.height(), t->fontMetrics().height()) << "the row fits its text";
    }
    for (QPushButton *b : {ScalaLegenda->ImpostaSoglie_BTN, ScalaLegenda->ValoriStandard_BTN, ScalaLegenda->Pro}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_LE(b->sizeHint().width(), b->width());
    }
}

TEST_F(FinestraScala, UniformThresholdsFromTheLargestEnergy)
{
    struct Caso { Real energia; QString primo, ultimo; };
    // Each expected last value is nine times the first: 55 and 495 for 1000, 5277 and 47493 for
    // 48000. Around 500 the first value goes from 43 at 491, to 0 at 500, to 1 at 509. Energies
    // 0.5 and 1 give negative thresholds.
    const Caso casi[] = {
        {1000, "55", "495"},     {48000, "5277", "47493"}, {150, "5", "45"},  {60, "1", "9"},
        {20, "1", "9"},          {55, "0", "0"},           {0.5, "-1", "-9"}, {1, "-1", "-9"},
        {19, "1", "9"},          {41, "3", "27"},
        {491, "43", "387"},      {500, "0", "0"},          {509, "1", "9"},
        // beyond 32 bits: the step and the products stay exact
        {3e10, "3333333277", "29999999493"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.energia);
        MenuGEN->Dati.EnergiaMassimaDiCollisioneRilevata = c.energia;
        // The button click and the direct ProClick call below reach the same handler result.
        ScalaLegenda->Pro->click();
        const QStringList g = Griglia();
        EXPECT_EQ(g[0], c.primo);
        EXPECT_EQ(g[8], c.ultimo);
    }
    MenuGEN->Dati.EnergiaMassimaDiCollisioneRilevata = 1000;
    ScalaLegenda->ProClick();
    // The second row is twice the first: 2 × 55 = 110.
    EXPECT_EQ(Griglia()[1], "110");
    EXPECT_TRUE(ambiente::Messaggi().isEmpty());
    // The uniform button fills only the grid; the stored scale keeps its standard first value.
    EXPECT_EQ(MenuGEN->Dati.ScalaEnergie[0], 2100.0) << "the grid alone changes";
}

TEST_F(FinestraScala, UniformThresholdsWithoutAnAnalysisOnlyShowTheMessage)
{
    ScalaLegenda->CaricaValoriAttuali();
    ScalaLegenda->ProClick();
    EXPECT_EQ(ambiente::Messaggi(),
              QStringList{"Devi completare almeno una analisi\r\nYou must complete at least one analysis"});
    // Without an analysis the grid keeps the loaded standard values.
    EXPECT_EQ(Griglia(), standard);
}

} // namespace
