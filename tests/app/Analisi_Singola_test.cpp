// "Single dataset analysis" and the three saves, driven on the real main window offscreen.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include "componenti/GrigliaTesti.h"
#include <QTemporaryDir>
#include <QTimer>
#include "app/Lumeroth.h"
#include "app/MenuGE.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "engine/Geometria.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"

namespace {

// A vehicle heading east (0 degrees) whose rear-right corner is at (x, y).
Veicolo *Auto(double t, int id, double x, double y, double kmh)
{
    // The caller owns the returned vehicle until it is handed to a ListaVeicoli; the other three
    // corners come from CalcolaSpigoliDelVeicolo for angle 0, length 4 and width 2.
    auto *v = new Veicolo;
    v->istante = t;
    v->identificativo = id;
    v->Velocita = kmh;
    v->Peso = 1200;
    v->VeicoloDisegno_Lunghezza = 4;
    v->VeicoloDisegno_Larghezza = 2;
    v->VeicoloDisegno_Angolo = 0;
    auto &S = v->VeicoloDisegno_Vettore_Spigoli;
    S[0] = TPointF{float(x), float(y)};
    CalcolaSpigoliDelVeicolo(S[0], 0, 4, 2, S[1], S[2], S[3]);
    // The bounding box is the minimum and maximum of the four corners taken axis by axis.
    v->VeicoloDisegno_Spigolo_Min = {std::min({S[0].X, S[1].X, S[2].X, S[3].X}),
                                     std::min({S[0].Y, S[1].Y, S[2].Y, S[3].Y})};
    v->VeicoloDisegno_Spigolo_Max = {std::max({S[0].X, S[1].X, S[2].X, S[3].X}),
                                     std::max({S[0].Y, S[1].Y, S[2].Y, S[3].Y})};
    return v;
}

class AnalisiSingola : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every dialog request is recorded; when no file is chosen the handler answers false, as a
        // cancelled dialog, so no file is written.
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            richieste.push_back(r);
            if (!scelto.isEmpty())
                r.FileName = scelto;
            return !scelto.isEmpty();
        });
        finestre = Lumeroth::CreaFinestre();
        // A slow car followed by a fast one on the same lane: the follower runs into it.
        for (int k = 0; k < 12; ++k) {
            ListaVeicoli lista;
            const double t = k * 0.5;
            lista.AddObject("1", Auto(t, 1, 40 + 5 * t, 10, 18));
            lista.AddObject("2", Auto(t, 2, 5 + 15 * t, 10, 54));
            MenuGEN->Dati.Traiettorie.push_back(std::move(lista));
        }
        // A width of 250.25 m gives the fractional control width 500.5 at scale 2.
        MenuGEN->Dati.AreaLavoroX = 250.25;
        MenuGEN->Dati.AreaLavoroY = 100;
        MenuGEN->Dati.NomeDelFile = "coda_prova";
        MenuGEN->scala_TXT->setText("2");
    }
    void TearDown() override
    {
        for (auto it = finestre.rbegin(); it != finestre.rend(); ++it)
            delete *it;
        MenuGEN = nullptr;
        AreeDiEnergiaTotale = nullptr;
        rtl::ImpostaGestoreDialogo(nullptr);
    }
    QByteArray Leggi(const QString &percorso)
    {
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    std::vector<QWidget *> finestre;
    std::vector<rtl::RichiestaDialogo> richieste;
    QString scelto;
    QTemporaryDir cartella;
};

} // namespace

TEST_F(AnalisiSingola, RunsAndShowsResults)
{
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    MenuGEN->Analisi_singola_MENClick();

    // 250.25 m at scale 2: controls of 500.5, bitmaps rounded half to even.
    EXPECT_FLOAT_EQ(MenuGEN->Disegno_IMG->Width(), 500.5f);
    EXPECT_EQ(MenuGEN->Disegno_IMG->Bitmap.size(), QSize(500, 200));
    EXPECT_EQ(MenuGEN->Sbandamenti_IMG->Bitmap.size(), QSize(500, 200));
    EXPECT_FALSE(MenuGEN->Dati.AnalisiMultipla);
    EXPECT_EQ(MenuGEN->Dati.LimiteAngolo, 15);

    const QStringList console = MenuGEN->Console_TXT->toPlainText().split('\n');
    EXPECT_EQ(console.first(), "Energia impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J=kg*m^2/s^2]");
    EXPECT_EQ(console.last(), "Traiettorie:\tcoda_prova");
    EXPECT_TRUE(console.contains("Coppie analizzate: \t\t96"));   // 4 instants, 2 x 2 x 6
    EXPECT_GT(MenuGEN->Dati.CollFr, 0);
    EXPECT_EQ(MenuGEN->Tabella_TXT->rowCount(), MenuGEN->Dati.CollFr);

    // Every counted hit leaves a mark of its drift colour on the drift-type drawing.
    const QImage &sband = MenuGEN->Sbandamenti_IMG->Bitmap;
    // Counts only the fully opaque RGB FFA500 pixels.
    int arancio = 0;
    for (int y = 0; y < sband.height(); ++y)
        for (int x = 0; x < sband.width(); ++x)
            arancio += sband.pixel(x, y) == 0xFFFFA500u;
    EXPECT_GT(arancio, 0);
    for (QAction *menu : MenuGEN->menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(AreeDiEnergiaTotale->isVisible());
    // Both legends are painted at the end of every run.
    EXPECT_FALSE(MenuGEN->LegendaTipi_IMG->Bitmap.isNull());
    EXPECT_FALSE(MenuGEN->LegendaCollisioni_IMG->Bitmap.isNull());

    MenuGEN->AnalisiAree_CHK->setChecked(true);
    MenuGEN->Analisi_singola_MENClick();
    EXPECT_TRUE(AreeDiEnergiaTotale->isVisible());
    // Adds the first counter of every grid cell; when it equals CollFr, each counted hit has been
    // placed in exactly one cell.
    int colpiGriglia = 0;
    for (auto &riga : MenuGEN->Dati.NumeroCollisioni)
        for (auto &cella : riga)
            colpiGriglia += cella[0];
    EXPECT_EQ(colpiGriglia, MenuGEN->Dati.CollFr);
}

TEST_F(AnalisiSingola, MenusAreDisabledWhileItRunsAndStopStillWorks)
{
    bool menuAttivi = true, fermaAttivo = false;
    // A zero timer fires only when events are next processed, and that happens inside the run. If
    // it never fires, menuAttivi stays true and the test fails.
    QTimer::singleShot(0, [&] {
        menuAttivi = false;
        for (QAction *menu : MenuGEN->menuBar()->actions())
            menuAttivi = menuAttivi || menu->isEnabled();
        fermaAttivo = MenuGEN->FermaAnalisi_CHK->isEnabled();
        MenuGEN->FermaAnalisi_CHK->setChecked(true);
    });
    MenuGEN->FermaAnalisi_CHK->setChecked(true);   // a new run clears it first
    MenuGEN->Analisi_singola_MENClick();
    EXPECT_FALSE(menuAttivi);
    EXPECT_TRUE(fermaAttivo);
    // Stopped at the first mark (instant 2): only the pairs of that instant.
    EXPECT_TRUE(MenuGEN->Console_TXT->toPlainText().contains("Coppie analizzate: \t\t24\n"));
    for (QAction *menu : MenuGEN->menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled());
}

TEST_F(AnalisiSingola, SavesWithProposedNames)
{
    // The text "2.50" must appear unchanged in the proposed names, not reformatted as a number.
    MenuGEN->TempoDistrazione_TXT->setText("2.50");
    MenuGEN->SalvaRisultati_MENClick();
    MenuGEN->SalvaImmagini_MENClick();
    MenuGEN->SalvaTabellaCollisioniSingole_MENClick();
    // With no file chosen, all three dialogs are answered as cancelled, so exactly three requests
    // are recorded and the last check finds no file.
    ASSERT_EQ(richieste.size(), 3u);
    EXPECT_EQ(richieste[0].FileName, "coda_prova - riepilogo 2.50");
    EXPECT_EQ(richieste[0].DefaultExt, "*.txt");
    EXPECT_EQ(richieste[0].Filter, "file di testo|*.txt");
    EXPECT_EQ(richieste[1].FileName, "coda_prova - collisioni 2.50");
    EXPECT_EQ(richieste[1].Filter, "Immagine PNG|*.png");
    EXPECT_EQ(richieste[2].FileName, "coda_prova - tabella 2.50");
    EXPECT_TRUE(richieste[0].Salva);
    EXPECT_FALSE(QFile::exists(cartella.filePath("coda_prova - riepilogo 2.50")));
}

TEST_F(AnalisiSingola, SavedFilesMatchTheWindow)
{
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    MenuGEN->Analisi_singola_MENClick();

    scelto = cartella.filePath("riepilogo.txt");
    MenuGEN->SalvaRisultati_MENClick();
    const QByteArray riepilogo = Leggi(scelto);
    // The saved summary is a UTF-8 byte order mark followed by the console text byte for byte,
    // without a final newline.
    EXPECT_EQ(riepilogo, "\xEF\xBB\xBF" + MenuGEN->Console_TXT->toPlainText().toUtf8());
    EXPECT_FALSE(riepilogo.endsWith('\n'));

    scelto = cartella.filePath("tabella.txt");
    MenuGEN->SalvaTabellaCollisioniSingole_MENClick();
    const QList<QByteArray> linee = Leggi(scelto).split('\n');
    ASSERT_EQ(linee.size(), MenuGEN->Tabella_TXT->rowCount() + 2);   // header, rows, final LF
    EXPECT_TRUE(linee[0].startsWith("\xEF\xBB\xBFIstante\tV.Esa.\tVel.\tAng.\tTem.FR"));
    EXPECT_TRUE(linee[0].endsWith("\tE.e.DX\tE.c.DX"));
    // Each table row has 38 tab-separated cells; the first, second, tenth and last are checked
    // against the window's table.
    EXPECT_EQ(linee[1].split('\t').size(), 38);
    for (int c : {0, 1, 9, 37})
        EXPECT_EQ(QString::fromUtf8(linee[1].split('\t')[c]), MenuGEN->Tabella_TXT->Cella(0, c));
    EXPECT_TRUE(linee.last().isEmpty());

    scelto = cartella.filePath("collisioni.png");
    MenuGEN->SalvaImmagini_MENClick();
    EXPECT_EQ(QImage(scelto).size(), QSize(500, 200));
}

TEST_F(AnalisiSingola, HiddenTableSavesOnlyItsHeader)
{
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(true);
    MenuGEN->Dati.AreaLavoroX = 251.5;
    MenuGEN->scala_TXT->setText("1");
    MenuGEN->Analisi_singola_MENClick();
    // 251.5 m at scale 1 is 251.5 pixels, and rounding half to even gives 252.
    EXPECT_EQ(MenuGEN->Disegno_IMG->Bitmap.width(), 252);
    EXPECT_EQ(MenuGEN->Tabella_TXT->rowCount(), 0);
    scelto = cartella.filePath("tabella.txt");
    MenuGEN->SalvaTabellaCollisioniSingole_MENClick();
    const QByteArray testo = Leggi(scelto);
    // With the table hidden the save writes the header line only, which ends in a newline.
    EXPECT_EQ(testo.count('\n'), 1);
    EXPECT_TRUE(testo.endsWith("E.c.DX\n"));
}

TEST_F(AnalisiSingola, SavedImageHoldsTheBitmapsPixelsAsShown)
{
    // Controls of 500.5 x 200 and 251.5 x 100: bitmaps of 500 and 252 pixels, pictures of the
    // control's whole pixels, 500 and 251.
    struct Caso {
        double area;
        const char *scala;
        QSize salvata;
    };
    // For 250.25 m at scale 2 the bitmap is 500 wide and the saved picture is 500. For 251.5 m at
    // scale 1 the bitmap is 252 wide but the picture is 251, the control's whole pixels.
    for (const Caso &c : {Caso{250.25, "2", {500, 200}}, Caso{251.5, "1", {251, 100}}}) {
        SCOPED_TRACE(c.area);
        MenuGEN->Dati.AreaLavoroX = c.area;
        MenuGEN->scala_TXT->setText(c.scala);
        MenuGEN->Analisi_singola_MENClick();
        scelto = cartella.filePath("collisioni.png");
        MenuGEN->SalvaImmagini_MENClick();
        const QImage salvata = QImage(scelto).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(salvata.size(), c.salvata);
        // The saved picture must equal the top-left part of the bitmap of the same size; both are
        // converted to ARGB32 so only the pixels are compared.
        const QImage attesa = MenuGEN->Disegno_IMG->Bitmap.copy(QRect(QPoint(0, 0), c.salvata));
        EXPECT_EQ(salvata, attesa.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(AnalisiSingola, ConsoleKeepsAnEmptyFirstLine)
{
    // A dataset before the last of a combined run writes only the closing lines, the first empty.
    MenuGEN->Lista_File_LST->addItems({"a.txt", "b.txt"});
    MenuGEN->Dati.AnalisiMultipla = true;
    MenuGEN->Dati.scala = 2;
    // The drawings are prepared here because the analysis is not started from the menu command.
    MenuGEN->PreparaDisegni();
    MenuGEN->AnalisiTriettorie(0);
    const QStringList console = MenuGEN->Console_TXT->toPlainText().split('\n');
    // The four lines are: an empty line, the time taken, one more line, and the dataset name.
    ASSERT_EQ(console.size(), 4);
    EXPECT_EQ(console[0], "");
    EXPECT_TRUE(console[1].startsWith("Tempo impiegato:\t"));
    EXPECT_EQ(console[3], "Traiettorie:\tcoda_prova");
    scelto = cartella.filePath("riepilogo.txt");
    MenuGEN->SalvaRisultati_MENClick();
    EXPECT_TRUE(Leggi(scelto).startsWith("\xEF\xBB\xBF\nTempo impiegato:\t"));

    // Two empty lines first, and a cleared console starts afresh.
    MenuGEN->Console_TXT->clear();
    // Each write after the first starts a new line, even when the earlier lines are empty, so
    // three writes give two newlines before "x".
    for (const char *riga : {"", "", "x"})
        MenuGEN->ScriviConsole(riga);
    EXPECT_EQ(MenuGEN->Console_TXT->toPlainText(), "\n\nx");
    MenuGEN->Console_TXT->clear();
    MenuGEN->ScriviConsole("");
    MenuGEN->Analisi_singola_MENClick();   // clears the console holding just an empty line
    EXPECT_TRUE(MenuGEN->Console_TXT->toPlainText().startsWith("Energia impatto\t"));
}
