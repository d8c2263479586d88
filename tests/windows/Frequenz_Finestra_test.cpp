/*
 * Tests the TFrequenze window end to end: opening a tab-separated table of values and counts,
 * writing thresholds, analysing the bands, drawing the pyramid and the chart, copying and saving.
 * The fixture replaces the rtl message and dialog handlers. Messages go into Messaggi, every
 * dialog request is recorded in Richieste, and each request is answered from the front of
 * Risposte, where an empty text cancels. Apri writes the content to a file in a temporary folder
 * and queues that path before clicking Open. Cella and Colonna read the threshold grid, and
 * Rifiuto and RifiutoDi compare the message of a conversion error with the one expected.
 */
#include <gtest/gtest.h>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include "app/MenuGE.h"
#include "rtl/Errori.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"
#include "windows/Frequenz.h"

namespace {

class FinestraFrequenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Waits do nothing, so no progress handling blocks the tests.
        rtl::ImpostaGestoreAttesa([](int) {});
        rtl::ImpostaGestoreMessaggio([this](const QString &m) { Messaggi << m; });
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            Richieste.push_back(r);
            // With no queued answer the dialog is cancelled and the queue is left alone; an empty
            // answer also cancels but is used up.
            if (Risposte.empty() || Risposte.front().isEmpty()) {
                if (!Risposte.empty())
                    Risposte.pop_front();
                return false;
            }
            // The request was copied into Richieste before this write, so Richieste keeps the file
            // name the window proposed, not the chosen one.
            r.FileName = Risposte.front();
            Risposte.pop_front();
            return true;
        });
        // MenuGEN and its save dialog are global; they are created once and kept across tests,
        // while each test gets a new window.
        if (!MenuGEN)
            MenuGEN = new TMenuGEN;
        if (!MenuGEN->DialogoSalva)
            MenuGEN->DialogoSalva = new rtl::TDialogoFile(true);
        F = std::make_unique<TFrequenze>(*MenuGEN);
        // Small picture: the slice search takes height / 0.0001 steps.
        F->Piramide_IMG->SetWidth(200.4f);
        // Fractional sizes: the pyramid bitmap comes out 200 by 151, as the analysis test expects.
        F->Piramide_IMG->SetHeight(150.6f);
        // The temporary folder is made when the fixture is constructed; this only checks that it
        // exists.
        ASSERT_TRUE(Cartella.isValid());
    }
    void TearDown() override
    {
        // Later handlers would otherwise capture a destroyed fixture through this.
        rtl::ImpostaGestoreMessaggio(nullptr);
        rtl::ImpostaGestoreDialogo(nullptr);
    }

    QString Scrivi(const QString &nome, const QByteArray &contenuto)
    {
        const QString percorso = Cartella.filePath(nome);
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return percorso;
    }
    void Apri(const QByteArray &contenuto)
    {
        // Every table is opened under the same file name; only its content changes.
        Risposte.push_back(Scrivi("Occorrenze - Energia 3 L.0.txt", contenuto));
        F->Apri_BTNClick();
    }
    QString Cella(int r, int c) const
    {
        auto *i = F->Soglie_TAB->item(r, c);
        // A cell without an item reads as empty text, so fresh or cleared rows compare as "".
        return i ? i->text() : QString();
    }
    QStringList Colonna(int c) const
    {
        QStringList l;
        for (int r = 0; r < F->Soglie_TAB->rowCount(); ++r)
            l << Cella(r, c);
        return l;
    }
    void Soglie(const QStringList &testi)
    {
        // Only the threshold column gets items; the other columns of the new rows stay without
        // items.
        F->Soglie_TAB->setRowCount(int(testi.size()));
        for (int r = 0; r < testi.size(); ++r)
            F->Soglie_TAB->setItem(r, TFrequenze::t_soglia, new QTableWidgetItem(testi[r]));
    }
    QList<QPointF> Punti() const { return F->LineaGRF->points(); }
    // The message of the conversion error a command ends with; empty when it ends normally.
    static QString Rifiuto(const std::function<void()> &comando)
    {
        try {
            // Only conversion errors are caught; any other exception still reaches the test.
            comando();
        } catch (const rtl::ErroreConversione &e) {
            return e.message();
        }
        return QString();
    }
    // The message that refuses testo in the field of the caption, with the decimal comma.
    static QString RifiutoDi(const QString &testo, const QString &didascalia)
    {
        // Example: RifiutoDi("abc", "Soglia, riga 2") is the text expected when the second
        // threshold cannot be read.
        return "'" + testo + "' is not a valid floating point value\nField \"" + didascalia +
               "\": type a number such as 2,5 (decimal separator \",\").";
    }
    // Coordinates are truncated to whole pixels.
    QColor Pixel(double x, double y) const { return F->Piramide_IMG->Bitmap.pixelColor(int(x), int(y)); }

    static const QByteArray TabellaTre;   // 30000, 2500, 600000 with counts 1, 4, 5
    QStringList Messaggi;
    std::deque<QString> Risposte;         // empty text: cancel
    std::vector<rtl::RichiestaDialogo> Richieste;
    QTemporaryDir Cartella;
    std::unique_ptr<TFrequenze> F;
};

// A UTF-8 byte order mark, a header line, then three value and count rows; the minimum is 2500 and
// the maximum 600000.
const QByteArray FinestraFrequenze::TabellaTre = "\xEF\xBB\xBF" "Energia\tOccorrenze\n30000\t1\n2500\t4\n600000\t5\n";

// Pixels blended at opacity 0.8 over white.
void AttesoColore(const QColor &c, int r, int g, int b)
{
    // Each channel may differ by 2 from the expected value, to allow for blending and rounding.
    EXPECT_NEAR(c.red(), r, 2);
    EXPECT_NEAR(c.green(), g, 2);
    EXPECT_NEAR(c.blue(), b, 2);
}

} // namespace

TEST_F(FinestraFrequenze, StartsWithSixEmptyRowsAndZeroMinMax)
{
    EXPECT_EQ(F->windowTitle(), "Frequenze");
    EXPECT_EQ(F->Soglie_TAB->rowCount(), 6);
    EXPECT_EQ(F->Soglie_TAB->horizontalHeaderItem(2)->text(), "Soglia");
    EXPECT_EQ(F->Max_TXT->text(), "0");
    EXPECT_EQ(F->Min_TXT->text(), "0");
    EXPECT_EQ(F->Grafico->chart()->title(), "Frequency");
    EXPECT_FALSE(F->Grafico->chart()->legend()->isVisible());
}

TEST_F(FinestraFrequenze, SixStartingRowsAndEveryTextAreWhole)
{
    F->show();
    QCoreApplication::processEvents();
    const QTableWidget *t = F->Soglie_TAB;
    // Each of the six starting rows must end inside the visible viewport.
    for (int r = 0; r < 6; ++r)
        EXPECT_LE(t->rowViewportPosition(r) + t->rowHeight(r), t->viewport()->height()) << "row " << r;

    // Buttons and labels show their texts and do not overlap, each row in its order.
    const std::vector<std::vector<QWidget *>> righe = {
        {F->Apri_BTN, F->Max_LAB, F->Max_TXT, F->Min_LAB, F->Min_TXT, F->Analisi_BTN, F->SoglieUniformi_BTN,
         F->SoglieBase_BNT},
        {F->Aggiungi_BTN, F->EliminaRiga_BTN, F->Pulisci_BTN, F->Copia_BTN},
    };
    for (const auto &riga : righe)
        for (size_t i = 0; i < riga.size(); ++i) {
            SCOPED_TRACE(riga[i]->property("text").toString().toStdString());
            // Line edits are left out of the width check; every other widget must be at least as
            // wide as its size hint.
            if (!qobject_cast<QLineEdit *>(riga[i])) {
                EXPECT_GE(riga[i]->width(), riga[i]->sizeHint().width());
            }
            if (i > 0) {
                // Each widget must start at or after the right edge of the one before it in the
                // row.
                EXPECT_GE(riga[i]->x(), riga[i - 1]->geometry().right());
            }
        }

    // A threshold of fifteen digits is not elided.
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    F->Max_TXT->setText("108000");
    F->Aggiungi_BTNClick();
    F->SoglieUniformi_BTNClick();
    // Seven rows, six plus the added one, with Max 108000: the first threshold is 108000 / 7,
    // written with 15 significant digits.
    ASSERT_EQ(Cella(0, TFrequenze::t_soglia), "15428,5714285714");
    QCoreApplication::processEvents();
    // The column must be wider than the text by more than 10 pixels, so the text is not elided.
    EXPECT_GT(t->columnWidth(TFrequenze::t_soglia),
              t->fontMetrics().horizontalAdvance(Cella(0, TFrequenze::t_soglia)) + 10);
}

TEST_F(FinestraFrequenze, PopupMenuOpensAtThePointer)
{
    F->move(40, 30);
    F->show();
    QCoreApplication::processEvents();
    // The grid and the chart get the click in their viewports, the pyramid in itself.
    const std::vector<QWidget *> bersagli = {F->Piramide_IMG, F->Soglie_TAB->viewport(), F->Grafico->viewport()};
    for (QWidget *w : bersagli) {
        SCOPED_TRACE(w->parentWidget()->metaObject()->className());
        const QPoint p(30, 40);
        // The same local point is sent to each target, and the menu must open at its global
        // position.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
        QCoreApplication::sendEvent(w, &e);
        ASSERT_TRUE(F->MenuGraficiTabella->isVisible());
        EXPECT_EQ(F->MenuGraficiTabella->pos(), w->mapToGlobal(p));
        F->MenuGraficiTabella->hide();
    }
}

TEST_F(FinestraFrequenze, OpeningATableShowsMinMaxMessageAndPointsInFileOrder)
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    Apri(TabellaTre);
    // Opening switches the decimal separator to a comma, whatever it was before.
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char(','));
    ASSERT_EQ(Richieste.size(), 1u);
    EXPECT_FALSE(Richieste[0].Salva);
    EXPECT_EQ(Richieste[0].Filter, "Tabella delle frequenze|*.txt");
    EXPECT_EQ(F->Min_TXT->text(), "2500");
    EXPECT_EQ(F->Max_TXT->text(), "600000");
    EXPECT_EQ(Messaggi, QStringList{"Caricati 3 valori"});
    // Points keep the order of the file rows; they are not sorted by value.
    EXPECT_EQ(Punti(), (QList<QPointF>{{30000, 1}, {2500, 4}, {600000, 5}}));
}

namespace {

// The tick labels the chart draws under the plot (values, left to right) and beside it
// (frequencies, bottom to top), with their places in the view; the axis titles left out.
struct Etichetta {
    qreal Ordine;
    QString Testo;
    QRect Posto;
    // Sorting by Ordine: for the labels beside the plot it is the negated y, so they run from
    // bottom to top.
    bool operator<(const Etichetta &e) const { return Ordine < e.Ordine; }
};
std::pair<std::vector<Etichetta>, std::vector<Etichetta>> EtichetteAssi(QChartView *vista)
{
    const QChart *grafico = vista->chart();
    const QRectF area = grafico->plotArea();
    // Texts equal to the chart title or to an axis title are skipped.
    const QStringList titoli = {grafico->title(), grafico->axes(Qt::Horizontal)[0]->titleText(),
                                grafico->axes(Qt::Vertical)[0]->titleText()};
    std::vector<Etichetta> sotto, accanto;
    for (QGraphicsItem *i : vista->scene()->items()) {
        const auto *t = qgraphicsitem_cast<QGraphicsTextItem *>(i);
        if (!t || !t->isVisible() || t->toPlainText().isEmpty() || titoli.contains(t->toPlainText()))
            continue;
        const QRectF r = t->sceneBoundingRect();
        // The glyphs alone: the axis line and the tick marks beside them are smoothed
        // differently on screen.
        const int margine = int(std::ceil(t->document()->documentMargin())) + 1;
        const QRect posto = vista->mapFromScene(r).boundingRect().adjusted(margine, margine, -margine,
                                                                           -margine);
        // A label is assigned to the horizontal axis if it lies below the plot area and to the
        // vertical axis if it lies left of it, each with 1 pixel of tolerance; other texts are
        // ignored.
        if (r.top() >= area.bottom() - 1)
            sotto.push_back({r.center().x(), t->toPlainText(), posto});
        else if (r.right() <= area.left() + 1)
            accanto.push_back({-r.center().y(), t->toPlainText(), posto});
    }
    std::sort(sotto.begin(), sotto.end());
    std::sort(accanto.begin(), accanto.end());
    return {sotto, accanto};
}

QStringList Testi(const std::vector<Etichetta> &etichette)
{
    QStringList l;
    for (const Etichetta &e : etichette)
        l << e.Testo;
    return l;
}

// Labels at every multiple of one step of 1, 2 or 5 times a power of ten, with a decimal comma
// and as many decimals as the step needs: none for a whole step.
void AtteseTaccheRotonde(const QStringList &etichette)
{
    SCOPED_TRACE(etichette.join(" | ").toStdString());
    ASSERT_GE(etichette.size(), 2);
    std::vector<double> valori;
    for (const QString &e : etichette) {
        EXPECT_FALSE(e.contains('.') || e.contains('e', Qt::CaseInsensitive));
        valori.push_back(QString(e).replace(',', '.').toDouble());
    }
    const double passo = valori[1] - valori[0];
    // The 1e-9 keeps exact powers of ten from flooring one too low. Example: a step of 0,5 gives
    // exponent -1, digit 5 and one decimal; a step of 2000 gives exponent 3, digit 2 and no
    // decimals.
    const int esponente = int(std::floor(std::log10(passo) + 1e-9));
    const double cifra = passo / std::pow(10.0, esponente);
    EXPECT_TRUE(std::abs(cifra - 1) < 1e-9 || std::abs(cifra - 2) < 1e-9 || std::abs(cifra - 5) < 1e-9);
    const int decimali = std::max(0, -esponente);
    for (size_t i = 0; i < valori.size(); ++i) {
        // Every value must be a whole multiple of the step, and neighbouring values must be
        // exactly one step apart.
        EXPECT_NEAR(valori[i] / passo, std::round(valori[i] / passo), 1e-9);
        if (i > 0) {
            EXPECT_NEAR(valori[i] - valori[i - 1], passo, passo * 1e-9);
        }
        const qsizetype virgola = etichette[i].indexOf(',');
        // The number of digits after the comma must equal the step's decimals; a label without a
        // comma counts as zero.
        EXPECT_EQ(virgola < 0 ? 0 : etichette[i].size() - virgola - 1, decimali)
            << etichette[i].toStdString();
    }
}

} // namespace

TEST_F(FinestraFrequenze, ChartTicksAreRoundInTheWindowsNumberFormatOnScreenAndInTheSavedPicture)
{
    F->resize(900, 560);
    F->show();
    struct Caso {
        QByteArray tabella;
        bool decimali; // the values' step is below one
    } casi[] = {
        {TabellaTre, false},
        {"Distrazione\tOccorrenze\n0\t29\n1\t10\n2\t45\n3\t8\n", true},
        {"Gravita\tOccorrenze\n0\t10\n1000\t3\n62000\t3\n576250\t1\n3099000\t2\n", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tabella.left(12).toStdString());
        // A deep zoom left from before: the whole range of the next table keeps a few ticks.
        QChart *grafico = F->Grafico->chart();
        // Zooms deep into the middle first, so the test shows that opening a new table still shows
        // its whole range with round ticks.
        grafico->zoomIn(QRectF(grafico->plotArea().center(), QSizeF(1, 1)));
        Apri(c.tabella);
        QCoreApplication::processEvents();
        const auto [sotto, accanto] = EtichetteAssi(F->Grafico);
        const QStringList valori = Testi(sotto), frequenze = Testi(accanto);
        AtteseTaccheRotonde(valori);
        AtteseTaccheRotonde(frequenze);
        // Only the second table, with values 0 to 3, needs decimal ticks; the frequencies are
        // always whole.
        EXPECT_EQ(valori.join("").contains(','), c.decimali);
        EXPECT_FALSE(frequenze.join("").contains(','));

        // The saved picture shows the same labels in the same places.
        const QString base = Cartella.filePath("Grafico");
        Risposte.push_back(base + ".png");
        F->Salva_Grafici_MEMClick();
        // The chart is saved under the chosen name with its extension replaced by "
        // frequenze.png".
        const QImage salvato = QImage(base + " frequenze.png").convertToFormat(QImage::Format_RGB32);
        const QImage schermo = F->Grafico->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(salvato.size(), schermo.size());
        // Only the label rectangles are compared, not the whole picture.
        for (const auto *asse : {&sotto, &accanto})
            for (const Etichetta &e : *asse)
                EXPECT_EQ(salvato.copy(e.Posto), schermo.copy(e.Posto)) << e.Testo.toStdString();
    }
}

TEST_F(FinestraFrequenze, CancelledOpenStillSetsTheCommaAndChangesNothingElse)
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    // The empty answer cancels the open dialog.
    Risposte.push_back(QString());
    F->Apri_BTNClick();
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char(','));
    EXPECT_TRUE(Messaggi.isEmpty());
    EXPECT_TRUE(Punti().isEmpty());
}

TEST_F(FinestraFrequenze, BlankLastLineIsPlottedAtTheOrigin)
{
    // The blank last line still counts as a value and becomes the point 0,0.
    Apri("Energia\tOccorrenze\n1000\t2\n\n");
    EXPECT_EQ(Messaggi, QStringList{"Caricati 2 valori"});
    EXPECT_EQ(Punti(), (QList<QPointF>{{1000, 2}, {0, 0}}));
}

TEST_F(FinestraFrequenze, BadOrEmptyFileShowsAMessageAndLeavesTheWindowAsItWas)
{
    Apri(TabellaTre);
    Messaggi.clear();
    Apri("Energia\tOccorrenze\n5\t1\n7,5\n");
    ASSERT_EQ(Messaggi.size(), 1);
    EXPECT_TRUE(Messaggi[0].contains("Riga 3")) << Messaggi[0].toStdString();
    EXPECT_EQ(F->Min_TXT->text(), "2500");
    EXPECT_EQ(F->Max_TXT->text(), "600000");
    EXPECT_EQ(Punti().size(), 3);

    Messaggi.clear();
    // An empty file also gives exactly one message and keeps the earlier points.
    Apri("");
    EXPECT_EQ(Messaggi.size(), 1);
    EXPECT_EQ(Punti().size(), 3);
}

TEST_F(FinestraFrequenze, AnalyzeWithDefaultThresholdsFillsTheTableAndDrawsThePyramid)
{
    Apri(TabellaTre);
    F->SoglieBase_BNTClick();
    EXPECT_EQ(Colonna(TFrequenze::t_soglia),
              (QStringList{"2500", "10000", "50000", "100000", "500000", "500000"}));
    F->Analisi_BTNClick();
    // 2500 falls in the first row, 30000 in the row of 50000 and 600000 above the last threshold
    // in the last row. The counts 4, 1 and 5 out of 10 give 40%, 10% and 50%.
    EXPECT_EQ(Colonna(TFrequenze::t_frequenza), (QStringList{"4", "0", "1", "0", "0", "5"}));
    EXPECT_EQ(Colonna(TFrequenze::t_Pfrequenza),
              (QStringList{"40,000", "0,000", "10,000", "0,000", "0,000", "50,000"}));

    const QImage &img = F->Piramide_IMG->Bitmap;
    // The bitmap size is the control size rounded, from 200.4 by 150.6.
    EXPECT_EQ(img.size(), QSize(200, 151));   // rounded control size
    AttesoColore(Pixel(5, 5), 255, 255, 255);
    AttesoColore(Pixel(100, 128), 51, 153, 51);    // bottom band: green
    AttesoColore(Pixel(100, 30), 255, 51, 51);     // the remainder: red
}

TEST_F(FinestraFrequenze, ZeroTotalShowsAMessageAndKeepsTableAndPyramid)
{
    Apri("Energia\tOccorrenze\n100\t3\n");
    // Only the last row counts values above its own threshold.
    Soglie({"50", "60", "70"});   // 100 is above the last threshold: top band
    F->Analisi_BTNClick();
    const QImage prima = F->Piramide_IMG->Bitmap.copy();
    ASSERT_EQ(Colonna(TFrequenze::t_frequenza), (QStringList{"0", "0", "3"}));
    Messaggi.clear();
    F->Soglie_TAB->item(2, TFrequenze::t_soglia)->setText("200");
    // 100 lies in no band, so the total is zero; the frequency column and the pyramid must keep
    // the previous results.
    F->Analisi_BTNClick();   // 100 lies between 60 and 200: in no band
    EXPECT_EQ(Messaggi.size(), 1);
    EXPECT_EQ(Cella(2, TFrequenze::t_frequenza), "3");
    EXPECT_EQ(F->Piramide_IMG->Bitmap, prima);
}

TEST_F(FinestraFrequenze, BadThresholdStopsAnalyzeBeforeWriting)
{
    Apri(TabellaTre);
    Soglie({"2500", "abc", "10000"});
    EXPECT_EQ(Rifiuto([&] { F->Analisi_BTNClick(); }), RifiutoDi("abc", "Soglia, riga 2"));
    // A bad threshold fails while the thresholds are read, so no frequency is written.
    EXPECT_EQ(Colonna(TFrequenze::t_frequenza), (QStringList{"", "", ""}));
    F->Pulisci_BTNClick();
    // no rows, entries loaded: the first threshold is missing
    EXPECT_EQ(Rifiuto([&] { F->Analisi_BTNClick(); }), RifiutoDi("", "Soglia, riga 1"));
}

TEST_F(FinestraFrequenze, OneRowIsAllRedAndNoRowsClearToWhite)
{
    Apri(TabellaTre);
    Soglie({"1000"});
    F->Analisi_BTNClick();
    // With a single row, every value falls in it, so the whole pyramid is one red band at 100%.
    EXPECT_EQ(Colonna(TFrequenze::t_Pfrequenza), QStringList{"100,000"});
    AttesoColore(Pixel(100, 128), 255, 51, 51);
    AttesoColore(Pixel(100, 30), 255, 51, 51);

    // A second window with no table loaded and no rows must paint its bitmap plain opaque white.
    auto vuota = std::make_unique<TFrequenze>(*MenuGEN);
    vuota->Piramide_IMG->SetWidth(120);
    vuota->Piramide_IMG->SetHeight(90);
    vuota->Pulisci_BTNClick();
    vuota->Analisi_BTNClick();
    const QImage &img = vuota->Piramide_IMG->Bitmap;
    ASSERT_EQ(img.size(), QSize(120, 90));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST_F(FinestraFrequenze, UniformThresholdsFollowMax)
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    F->Max_TXT->setText("100");
    F->Soglie_TAB->setRowCount(4);
    F->SoglieUniformi_BTNClick();
    // The step is Max divided by the number of rows; rows 1 to n-1 get 1 to n-1 steps, and the
    // last row repeats the one before it.
    EXPECT_EQ(Colonna(TFrequenze::t_soglia), (QStringList{"25", "50", "75", "75"}));

    F->Max_TXT->setText("10");
    F->Soglie_TAB->setRowCount(3);
    F->SoglieUniformi_BTNClick();
    EXPECT_EQ(Colonna(TFrequenze::t_soglia),
              (QStringList{"3,33333333333333", "6,66666666666667", "6,66666666666667"}));

    F->Max_TXT->setText("10.5");
    // With the comma as separator, "10.5" is refused and the thresholds are left unchanged.
    EXPECT_EQ(Rifiuto([&] { F->SoglieUniformi_BTNClick(); }), RifiutoDi("10.5", "Max"));
    EXPECT_EQ(Colonna(TFrequenze::t_soglia),
              (QStringList{"3,33333333333333", "6,66666666666667", "6,66666666666667"}));

    F->Soglie_TAB->setRowCount(1);
    F->SoglieUniformi_BTNClick();   // one row: nothing happens
    EXPECT_EQ(Colonna(TFrequenze::t_soglia), QStringList{"3,33333333333333"});
}

TEST_F(FinestraFrequenze, RowCommands)
{
    Soglie({"a", "b", "c", "d", "e"});
    F->Soglie_TAB->setCurrentCell(2, 0);
    F->EliminaRiga_BTNClick();
    EXPECT_EQ(Colonna(TFrequenze::t_soglia), (QStringList{"a", "b", "d", "e"}));
    F->Soglie_TAB->setCurrentCell(3, 0);
    F->EliminaRiga_BTNClick();
    EXPECT_EQ(Colonna(TFrequenze::t_soglia), (QStringList{"a", "b", "d"}));

    F->Soglie_TAB->setCurrentCell(-1, -1);
    // With no current cell, deleting throws and the rows are kept.
    EXPECT_THROW(F->EliminaRiga_BTNClick(), rtl::ErroreIndiceLista);
    EXPECT_EQ(F->Soglie_TAB->rowCount(), 3);

    // Default thresholds on too few rows write what exists, then fail.
    EXPECT_THROW(F->SoglieBase_BNTClick(), rtl::ErroreIndiceLista);
    // The first three default thresholds are written before the missing fourth row makes the
    // command throw.
    EXPECT_EQ(Colonna(TFrequenze::t_soglia), (QStringList{"2500", "10000", "50000"}));

    F->Aggiungi_BTNClick();
    EXPECT_EQ(F->Soglie_TAB->rowCount(), 4);
    EXPECT_EQ(Cella(3, TFrequenze::t_soglia), "");
    F->Pulisci_BTNClick();
    EXPECT_EQ(F->Soglie_TAB->rowCount(), 0);
    // With no rows, deleting does nothing and throws nothing.
    F->EliminaRiga_BTNClick();   // no rows: nothing to do
}

TEST_F(FinestraFrequenze, CopyTablePutsTheBandTableOnTheClipboard)
{
    Soglie({"2500", ""});
    F->Soglie_TAB->setItem(0, 0, new QTableWidgetItem("4"));
    F->Soglie_TAB->setItem(0, 1, new QTableWidgetItem("40,000"));
    F->Copia_BTNClick();
    // A header, then one line per row with the frequency, percentage and threshold; the row
    // without items gives empty fields between the tabs.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Frequenza\t%Frequenza\tSoglie\n4\t40,000\t2500\n\t\t\n");
}

TEST_F(FinestraFrequenze, SavesWriteTheDerivedFiles)
{
    Apri(TabellaTre);
    F->SoglieBase_BNTClick();
    F->Analisi_BTNClick();
    // The saved table has a byte order mark and the same layout as the clipboard text.
    const QByteArray testoAtteso = "\xEF\xBB\xBF" "Frequenza\t%Frequenza\tSoglie\n4\t40,000\t2500\n0\t0,000\t10000\n"
                                   "1\t10,000\t50000\n0\t0,000\t100000\n0\t0,000\t500000\n5\t50,000\t500000\n";
    const auto leggi = [](const QString &p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QString base = Cartella.filePath("Prova");

    Richieste.clear();
    Risposte.push_back(base + ".png");
    F->Salva_Tutto_MEMClick();
    ASSERT_EQ(Richieste.size(), 1u);
    EXPECT_TRUE(Richieste[0].Salva);
    EXPECT_EQ(Richieste[0].DefaultExt, "*.png");
    EXPECT_EQ(Richieste[0].Filter, "Immagine PNG|*.png");
    // "Grafico" is the name the window proposes; the answer chosen is "Prova.png".
    EXPECT_EQ(Richieste[0].FileName, "Grafico");
    EXPECT_EQ(QImage(base + " piramide.png").size(), QSize(200, 151));
    EXPECT_FALSE(QImage(base + " frequenze.png").isNull());
    EXPECT_EQ(leggi(base + " soglie.txt"), testoAtteso);
    // Only the suffixed files are written; the chosen name itself is never created.
    EXPECT_FALSE(QFile::exists(base + ".png"));

    const QString altra = Cartella.filePath("Solo");
    Risposte.push_back(altra + ".png");
    F->Salva_Grafici_MEMClick();
    EXPECT_TRUE(QFile::exists(altra + " piramide.png"));
    EXPECT_TRUE(QFile::exists(altra + " frequenze.png"));
    // Saving only the charts writes the two pictures but not the table.
    EXPECT_FALSE(QFile::exists(altra + " soglie.txt"));

    Richieste.clear();
    Risposte.push_back(Cartella.filePath("Bande.txt"));
    F->Salva_Tabella_MEMClick();
    ASSERT_EQ(Richieste.size(), 1u);
    EXPECT_EQ(Richieste[0].DefaultExt, "*.txt");
    EXPECT_EQ(Richieste[0].Filter, "Tabella|*.txt");
    EXPECT_EQ(Richieste[0].FileName, "Soglie");
    // The table is saved at exactly the chosen path, with no suffix added.
    EXPECT_EQ(leggi(Cartella.filePath("Bande.txt")), testoAtteso);

    // Cancelled: nothing more is written.
    const int file = int(QDir(Cartella.path()).entryList(QDir::Files).size());
    Risposte.push_back(QString());
    F->Salva_Tutto_MEMClick();
    // After a cancelled save, the number of files in the folder is the same.
    EXPECT_EQ(int(QDir(Cartella.path()).entryList(QDir::Files).size()), file);
}
