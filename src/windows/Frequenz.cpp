/*
 * Builds the frequency window and runs its workflow. Opening a table fills VettoreEnergia and
 * VettoreFrequenza and plots them. Analyze reads the threshold column, writes band counts and
 * percentages into the other two columns, then draws the pyramid from the percentage column.
 * Analyze is the only handler that calls DisegnaPiramide, and it does so after it fills the table.
 * The threshold buttons and the row buttons only edit the table. One context menu on the pyramid,
 * the grid and the chart saves the pictures, the table text, or both, through the main window's
 * shared save dialog.
 */
#include "Frequenz.h"
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include "engine/Frequenz_Calcolo.h"
#include "componenti/Campi.h"
#include "componenti/FinestraPrincipale.h"
#include "componenti/TImage.h"
#include "rtl/ComandoInCorso.h"
#include "rtl/Errori.h"
#include "rtl/FileTesto.h"
#include "rtl/Numeri.h"
#include "rtl/Tela.h"

TFrequenze *Frequenze = nullptr;

namespace {

// The band table's word for a row, in the captions of its cells.
const QString Riga = QStringLiteral("riga");

// Creates a button at a fixed design rectangle inside its parent, which takes ownership of it.
QPushButton *NuovoPulsante(QWidget *genitore, const QString &testo, int x, int y, int w, int h)
{
    auto *b = new QPushButton(testo, genitore);
    b->setGeometry(x, y, w, h);
    return b;
}

// Creates a colored label that ends 2 px left of the field, for example x = 190 puts the label at
// 158..188 and the field at 190..250. The label is returned through the reference and the field as
// the result.
QLineEdit *NuovoCampo(QWidget *genitore, QLabel *&etichetta, const QString &nomeEtichetta,
                      const QString &colore, int x)
{
    etichetta = new QLabel(nomeEtichetta, genitore);
    etichetta->setGeometry(x - 32, 5, 30, 22);
    etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etichetta->setStyleSheet(QStringLiteral("color: %1;").arg(colore));
    auto *campo = new QLineEdit(QStringLiteral("0"), genitore);
    campo->setAccessibleName(nomeEtichetta);   // a conversion error names the field by it
    campo->setGeometry(x, 5, 60, 22);
    campo->setStyleSheet(QStringLiteral("color: %1;").arg(colore));
    return campo;
}

// Widgets placed left to right at their design positions: each grows until its text is whole
// and pushes the ones after it right by as much.
void AdattaRiga(std::initializer_list<QWidget *> riga)
{
    // Widths never shrink, and the offset adds up along the row. If a 150 px button needs 170 px,
    // it grows by 20 and every widget after it moves 20 px right.
    int spostamento = 0;
    for (QWidget *w : riga) {
        QRect r = w->geometry().translated(spostamento, 0);
        const int larghezza = std::max(r.width(), w->minimumSizeHint().width());
        spostamento += larghezza - r.width();
        r.setWidth(larghezza);
        w->setGeometry(r);
    }
}

} // namespace

TFrequenze::TFrequenze(TFinestraPrincipale &finestraPrincipale, QWidget *parent)
    : QWidget(parent), Principale(finestraPrincipale)
{
    setWindowTitle(QStringLiteral("Frequenze"));
    resize(900, 560);
    // Without a primary screen the window keeps its default position.
    if (QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());

    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(0);

    Comandi_LAY = new QWidget(this);
    // 31 px holds the 22 px controls placed at y = 5 with a small margin below.
    Comandi_LAY->setFixedHeight(31);
    Apri_BTN = NuovoPulsante(Comandi_LAY, QStringLiteral("Open frequencies dataset"), 5, 5, 150, 22);
    Max_TXT = NuovoCampo(Comandi_LAY, Max_LAB, QStringLiteral("Max"), QStringLiteral("green"), 190);
    Min_TXT = NuovoCampo(Comandi_LAY, Min_LAB, QStringLiteral("Min"), QStringLiteral("#FF8C00"), 285);
    // Only Max is editable, because the uniform thresholds read it. Min just shows the smallest
    // value of the opened table.
    Min_TXT->setReadOnly(true);
    Analisi_BTN = NuovoPulsante(Comandi_LAY, QStringLiteral("Analyze"), 350, 5, 76, 22);
    SoglieUniformi_BTN = NuovoPulsante(Comandi_LAY, QStringLiteral("Uniform thresholds"), 430, 5, 120, 22);
    SoglieBase_BNT = NuovoPulsante(Comandi_LAY, QStringLiteral("Default thresholds"), 555, 5, 120, 22);
    // Labels and buttons grow to fit their text, and everything after them moves right.
    AdattaRiga({Apri_BTN, Max_LAB, Max_TXT, Min_LAB, Min_TXT, Analisi_BTN, SoglieUniformi_BTN, SoglieBase_BNT});
    principale->addWidget(Comandi_LAY);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(6);
    Splitter1->setChildrenCollapsible(false);
    principale->addWidget(Splitter1, 1);

    // The pyramid keeps its own float size; it follows the area left of the splitter.
    AreaPiramide = new QWidget(Splitter1);
    AreaPiramide->setMinimumWidth(20);
    // The event filter copies every resize of this area onto the pyramid image's size.
    AreaPiramide->installEventFilter(this);
    Piramide_IMG = new TImage(AreaPiramide);
    Piramide_IMG->SetPosition(0, 0);
    // The starting size matches the 494 px the splitter gives this side further down.
    Piramide_IMG->SetWidth(494);
    Piramide_IMG->SetHeight(529);

    Grafico_LAY = new QWidget(Splitter1);
    Grafico_LAY->setMinimumWidth(20);
    auto *graficoLayout = new QVBoxLayout(Grafico_LAY);
    graficoLayout->setContentsMargins(0, 0, 0, 0);
    graficoLayout->setSpacing(0);

    Soglie_LAY = new QWidget(Grafico_LAY);
    // 211 px is the 181 px grid plus a 30 px strip for the row buttons.
    Soglie_LAY->setFixedHeight(211);
    auto *soglieLayout = new QVBoxLayout(Soglie_LAY);
    soglieLayout->setContentsMargins(0, 0, 0, 0);
    soglieLayout->setSpacing(0);
    Soglie_TAB = new QTableWidget(6, 3, Soglie_LAY);
    Soglie_TAB->setFixedHeight(181);
    Soglie_TAB->setHorizontalHeaderLabels(
        {QStringLiteral("Frequenza"), QStringLiteral("% Frequenza"), QStringLiteral("Soglia")});
    // Counts and percentages are short; the thresholds take the rest of the width, whole.
    Soglie_TAB->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Soglie_TAB->horizontalHeader()->setSectionResizeMode(t_soglia, QHeaderView::Stretch);
    // The six starting bands fit under the header.
    QHeaderView *righe = Soglie_TAB->verticalHeader();
    // The row height is what is left of the table after both frames and the header, split six
    // ways, but never less than one line of text. For example, a 1 px frame and a 23 px header
    // give (181 − 2 − 23) / 6 = 26.
    const int altezzaRiga = std::max(Soglie_TAB->fontMetrics().height(),
                                     (Soglie_TAB->height() - 2 * Soglie_TAB->frameWidth() -
                                      Soglie_TAB->horizontalHeader()->sizeHint().height()) / 6);
    // The minimum is only ever lowered, so a computed height below the default minimum is not held
    // back by it.
    righe->setMinimumSectionSize(std::min(righe->minimumSectionSize(), altezzaRiga));
    righe->setDefaultSectionSize(altezzaRiga);
    // Whole single rows are selected, so the current row is what Delete row removes.
    Soglie_TAB->setSelectionBehavior(QAbstractItemView::SelectRows);
    Soglie_TAB->setSelectionMode(QAbstractItemView::SingleSelection);
    soglieLayout->addWidget(Soglie_TAB);
    auto *pulsanti = new QWidget(Soglie_LAY);
    // The button strip takes whatever height the grid leaves.
    soglieLayout->addWidget(pulsanti, 1);
    Aggiungi_BTN = NuovoPulsante(pulsanti, QStringLiteral("Add row"), 5, 4, 80, 22);
    EliminaRiga_BTN = NuovoPulsante(pulsanti, QStringLiteral("Delete row"), 90, 4, 80, 22);
    Pulisci_BTN = NuovoPulsante(pulsanti, QStringLiteral("Clean table"), 175, 4, 80, 22);
    Copia_BTN = NuovoPulsante(pulsanti, QStringLiteral("Copy table"), 260, 3, 80, 22);
    AdattaRiga({Aggiungi_BTN, EliminaRiga_BTN, Pulisci_BTN, Copia_BTN});
    graficoLayout->addWidget(Soglie_LAY);

    // The chart view takes ownership of the chart. The series and axes are parented to the chart.
    auto *grafico = new QChart();
    grafico->setTitle(QStringLiteral("Frequency"));
    grafico->legend()->hide();
    LineaGRF = new QLineSeries(grafico);
    LineaGRF->setPointsVisible(false);
    grafico->addSeries(LineaGRF);
    AsseValori = new QValueAxis(grafico);
    AsseValori->setTitleText(QStringLiteral("Values"));
    AsseFrequenze = new QValueAxis(grafico);
    AsseFrequenze->setTitleText(QStringLiteral("Frequency"));
    grafico->addAxis(AsseValori, Qt::AlignBottom);
    grafico->addAxis(AsseFrequenze, Qt::AlignLeft);
    LineaGRF->attachAxis(AsseValori);
    LineaGRF->attachAxis(AsseFrequenze);
    Grafico = new QChartView(grafico, Grafico_LAY);
    Grafico->setRenderHint(QPainter::Antialiasing);
    // Dragging a rectangle zooms, and DisegnaFrequenza undoes the zoom with zoomReset.
    Grafico->setRubberBand(QChartView::RectangleRubberBand);
    // The rubber band is styled only if the view has already created one as a child.
    if (auto *banda = Grafico->findChild<QRubberBand *>())
        banda->setStyleSheet(QStringLiteral("border: 1px solid silver; background: transparent;"));
    graficoLayout->addWidget(Grafico, 1);
    // Ticks are fitted once for the empty starting chart, and again on every plot area or range
    // change.
    AdattaTacche();
    connect(grafico, &QChart::plotAreaChanged, this, [this] { AdattaTacche(); });
    // The axis lays its ticks out as soon as its range has changed, before it reports the
    // new range: a step still fitted to a small zoomed range would make millions of ticks
    // on the whole one. Its ends are reported before that.
    for (QValueAxis *asse : {AsseValori, AsseFrequenze}) {
        connect(asse, &QValueAxis::minChanged, this, [this] { AdattaTacche(); });
        connect(asse, &QValueAxis::maxChanged, this, [this] { AdattaTacche(); });
    }

    // When the window resizes, the extra width goes to the pyramid side while the chart side keeps
    // its size.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({494, 400});

    MenuGraficiTabella = new QMenu(this);
    Salva_Grafici_MEM = MenuGraficiTabella->addAction(QStringLiteral("Salva Grafici"));
    Salva_Tabella_MEM = MenuGraficiTabella->addAction(QStringLiteral("Salva Tabella"));
    Salva_Tutto_MEM = MenuGraficiTabella->addAction(QStringLiteral("Salva Tutto"));
    // The same menu pops up at the click point on all three widgets.
    for (QWidget *w : std::initializer_list<QWidget *>{Piramide_IMG, Soglie_TAB, Grafico}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area (the grid, the chart) reports the click in its viewport's coordinates.
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        QWidget *origine = area ? area->viewport() : w;
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, origine](const QPoint &p) { MenuGraficiTabella->popup(origine->mapToGlobal(p)); });
    }

    DialogoApri = std::make_unique<rtl::TDialogoFile>(false);
    DialogoApri->DefaultExt = QStringLiteral("*.txt");
    DialogoApri->Filter = QStringLiteral("Tabella delle frequenze|*.txt");

    // Each handler receives its own button or action as the sender.
    connect(Apri_BTN, &QPushButton::clicked, this, [this] { Apri_BTNClick(Apri_BTN); });
    connect(Analisi_BTN, &QPushButton::clicked, this, [this] { Analisi_BTNClick(Analisi_BTN); });
    connect(SoglieUniformi_BTN, &QPushButton::clicked, this, [this] { SoglieUniformi_BTNClick(SoglieUniformi_BTN); });
    connect(SoglieBase_BNT, &QPushButton::clicked, this, [this] { SoglieBase_BNTClick(SoglieBase_BNT); });
    connect(Aggiungi_BTN, &QPushButton::clicked, this, [this] { Aggiungi_BTNClick(Aggiungi_BTN); });
    connect(EliminaRiga_BTN, &QPushButton::clicked, this, [this] { EliminaRiga_BTNClick(EliminaRiga_BTN); });
    connect(Pulisci_BTN, &QPushButton::clicked, this, [this] { Pulisci_BTNClick(Pulisci_BTN); });
    connect(Copia_BTN, &QPushButton::clicked, this, [this] { Copia_BTNClick(Copia_BTN); });
    connect(Salva_Grafici_MEM, &QAction::triggered, this, [this] { Salva_Grafici_MEMClick(Salva_Grafici_MEM); });
    connect(Salva_Tabella_MEM, &QAction::triggered, this, [this] { Salva_Tabella_MEMClick(Salva_Tabella_MEM); });
    connect(Salva_Tutto_MEM, &QAction::triggered, this, [this] { Salva_Tutto_MEMClick(Salva_Tutto_MEM); });
    // Opening a table sets the decimal separator the running command writes with.
    rtl::DisponibileSoloAFermo(Apri_BTN);
    // Analyze gets the same restriction as Open.
    rtl::DisponibileSoloAFermo(Analisi_BTN);
}

// Only the pyramid area's resize is handled. The image size follows the area, and the next
// DisegnaPiramide draws at that size. The event is not consumed.
bool TFrequenze::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == AreaPiramide && evento->type() == QEvent::Resize) {
        Piramide_IMG->SetWidth(static_cast<float>(AreaPiramide->width()));
        Piramide_IMG->SetHeight(static_cast<float>(AreaPiramide->height()));
    }
    return QWidget::eventFilter(oggetto, evento);
}

QString TFrequenze::TestoCella(int riga, int colonna) const
{
    // Rows added by setRowCount have no items yet, so a missing cell reads as an empty string.
    const QTableWidgetItem *cella = Soglie_TAB->item(riga, colonna);
    return cella ? cella->text() : QString();
}

void TFrequenze::ScriviCella(int riga, int colonna, const QString &testo)
{
    // Cells are created lazily the first time they are written.
    if (QTableWidgetItem *cella = Soglie_TAB->item(riga, colonna))
        cella->setText(testo);
    else
        Soglie_TAB->setItem(riga, colonna, new QTableWidgetItem(testo));
}

void TFrequenze::Apri_BTNClick(QObject *)
{
    // The comma is set before the dialog opens, so it stays in force even when the dialog is
    // cancelled.
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    if (!DialogoApri->Execute())
        return;
    const QStringList righe = rtl::CaricaRighe(DialogoApri->FileName);
    // The reader fills both vectors, index by index, and reports success, the extremes and a
    // message.
    const Frequenz::EsitoLettura esito = Frequenz::LeggiTabellaFrequenze(righe, VettoreEnergia, VettoreFrequenza);
    if (esito.Riuscita) {
        Min_TXT->setText(rtl::FloatToStr(esito.Min));
        Max_TXT->setText(rtl::FloatToStr(esito.Max));
        DisegnaFrequenza();
    }
    // The reader's message is shown whether it succeeded or not.
    rtl::ShowMessage(esito.Messaggio);
}

void TFrequenze::DisegnaFrequenza()
{
    // Back to the full view first: a reset after the new ranges would restore the old ones.
    Grafico->chart()->zoomReset();
    QList<QPointF> punti;
    punti.reserve(static_cast<qsizetype>(VettoreEnergia.size()));
    // VettoreFrequenza is indexed with VettoreEnergia's positions, so it must be at least as long.
    for (size_t i = 0; i < VettoreEnergia.size(); ++i)
        punti.append(QPointF(VettoreEnergia[i], VettoreFrequenza[i]));
    LineaGRF->clear();
    LineaGRF->append(punti);

    // A range of one value is widened by 1 on each side, so all values at 5 give an axis from 4 to
    // 6 instead of a zero-width one.
    const auto intervallo = [](QValueAxis *asse, double min, double max) {
        if (min == max) {
            min -= 1;
            max += 1;
        }
        asse->setRange(min, max);
    };
    // With no points, both axes show 0..1.
    if (punti.isEmpty()) {
        AsseValori->setRange(0, 1);
        AsseFrequenze->setRange(0, 1);
    } else {
        const auto [xMin, xMax] = std::minmax_element(VettoreEnergia.begin(), VettoreEnergia.end());
        const auto [yMin, yMax] = std::minmax_element(VettoreFrequenza.begin(), VettoreFrequenza.end());
        intervallo(AsseValori, *xMin, *xMax);
        intervallo(AsseFrequenze, *yMin, *yMax);
    }
    // Also when the ranges stay: the decimal separator may have changed.
    AdattaTacche();
}

void TFrequenze::SoglieBase_BNTClick(QObject *)
{
    // Every default threshold goes to its own row, starting at row 0. Extra rows are left as they
    // are.
    for (int i = 0; i < static_cast<int>(Frequenz::SoglieBase.size()); ++i) {
        // A table with fewer rows than defaults throws part way through, and the rows already
        // written keep their new thresholds.
        if (i >= Soglie_TAB->rowCount())
            throw rtl::ErroreIndiceLista(QStringLiteral("Indice di riga non valido (%1)").arg(i));
        ScriviCella(i, t_soglia, QString::fromLatin1(Frequenz::SoglieBase[static_cast<size_t>(i)]));
    }
}

void TFrequenze::SoglieUniformi_BTNClick(QObject *)
{
    const int righe = Soglie_TAB->rowCount();
    // With zero or one row nothing is written.
    if (righe <= 1)
        return;
    // Max is converted with the current decimal separator, and a conversion error names the field
    // by its accessible name.
    const Real massimo = rtl::StrToFloat(CampoTesto(Max_TXT));
    // One threshold is returned per row and written into the threshold column, row by row.
    const std::vector<Real> soglie = Frequenz::SoglieUniformi(massimo, righe);
    for (int i = 0; i < righe; ++i)
        ScriviCella(i, t_soglia, rtl::FloatToStr(soglie[static_cast<size_t>(i)]));
}

void TFrequenze::Analisi_BTNClick(QObject *)
{
    const int righe = Soglie_TAB->rowCount();
    // Thresholds are read only when there is something to place; with no rows the first
    // one is missing, reads as empty and fails like any other empty threshold.
    std::vector<Real> soglie;
    // Rows are read from the first one down, so an unreadable threshold stops the analysis before
    // any cell is written.
    if (!VettoreEnergia.empty())
        for (int k = 0; k < std::max(righe, 1); ++k)
            soglie.push_back(rtl::StrToFloat(CampoCella(Soglie_TAB, k, t_soglia, Riga)));

    if (righe > 0) {
        // With no data loaded, every band count is zero.
        const std::vector<int64_t> bande = soglie.empty()
            ? std::vector<int64_t>(static_cast<size_t>(righe), 0)
            : Frequenz::ContaBande(VettoreEnergia, VettoreFrequenza, soglie);
        const std::vector<Real> percentuali = Frequenz::CalcolaPercentuali(bande);
        // Returning here leaves both the table and the pyramid as they were.
        if (percentuali.empty()) {
            rtl::ShowMessage(QStringLiteral("Nessun valore nelle bande delle soglie: percentuali non calcolabili"));
            return;
        }
        for (int k = 0; k < righe; ++k) {
            // Counts and percentages share row k with the threshold of row k. Percentages are
            // written as 0.000 in the current separator.
            ScriviCella(k, t_frequenza, rtl::IntToStr(bande[static_cast<size_t>(k)]));
            ScriviCella(k, t_Pfrequenza, rtl::FormatFloat(QStringLiteral("0.000"), percentuali[static_cast<size_t>(k)]));
        }
    }
    // The pyramid runs even with no rows, and then it gets no percentages.
    DisegnaPiramide();
}

void TFrequenze::DisegnaPiramide()
{
    const float w = Piramide_IMG->Width();
    const float h = Piramide_IMG->Height();
    // The bitmap is sized to the image's current size, which eventually follows the splitter area.
    Piramide_IMG->ImpostaDimensioni(w, h);
    const int righe = Soglie_TAB->rowCount();
    std::vector<Real> percentuali;
    // All rows but the last are read, so six rows give five percentages, and zero or one row gives
    // none. The row count is passed on as well.
    for (int k = 0; k <= righe - 2; ++k)
        percentuali.push_back(rtl::StrToFloat(CampoCella(Soglie_TAB, k, t_Pfrequenza, Riga)));
    const Frequenz::Piramide piramide = Frequenz::CalcolaPiramide(w, h, percentuali, righe);
    {
        // The canvas is scoped so that it finishes with the bitmap before update repaints it.
        rtl::Tela tela(Piramide_IMG->Bitmap);
        tela.Pulisci(0xFFFFFFFF);
        for (size_t k = 0; k < piramide.Fette.size(); ++k)
            tela.RiempiPoligono(piramide.Fette[k].Punti, 4, Frequenz::ColoreBanda(static_cast<int>(k)), 0.8);
        // The apex, when present, is a triangle drawn over the slices.
        if (piramide.ConVertice)
            tela.RiempiPoligono(piramide.Vertice, 3, 0xFFFF0000, 0.8);
    }
    Piramide_IMG->update();
}

// The new row goes at the end and has no cells until it is written.
void TFrequenze::Aggiungi_BTNClick(QObject *) { Soglie_TAB->setRowCount(Soglie_TAB->rowCount() + 1); }

// Removes every row along with its cells, leaving a table that Analyze refuses once data is
// loaded.
void TFrequenze::Pulisci_BTNClick(QObject *) { Soglie_TAB->setRowCount(0); }

void TFrequenze::EliminaRiga_BTNClick(QObject *)
{
    const int righe = Soglie_TAB->rowCount();
    // An empty table is left alone, but a table with rows and no current row throws.
    if (righe == 0)
        return;
    const int r = Soglie_TAB->currentRow();
    if (r < 0 || r >= righe)
        throw rtl::ErroreIndiceLista(QStringLiteral("Nessuna riga selezionata"));
    // Texts move up one row from the selected row, then the last row is dropped. With four rows
    // and row 1 selected, row 1 gets row 2, row 2 gets row 3, and three rows remain.
    for (int i = r; i + 1 < righe; ++i)
        for (int c = 0; c < Soglie_TAB->columnCount(); ++c)
            ScriviCella(i, c, TestoCella(i + 1, c));
    Soglie_TAB->setRowCount(righe - 1);
}

QStringList TFrequenze::TestoTabella() const
{
    std::vector<std::array<QString, 3>> celle;
    celle.reserve(static_cast<size_t>(Soglie_TAB->rowCount()));
    for (int r = 0; r < Soglie_TAB->rowCount(); ++r)
        celle.push_back({TestoCella(r, t_frequenza), TestoCella(r, t_Pfrequenza), TestoCella(r, t_soglia)});
    return Frequenz::TestoTabellaSoglie(celle);
}

void TFrequenze::Copia_BTNClick(QObject *)
{
    QString testo;
    for (const QString &riga : TestoTabella())
        testo += riga + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(testo);
}

bool TFrequenze::ChiediNomeImmagini(QString &base)
{
    // The dialog is shared, so its extension, filter and default name are set again on every call.
    rtl::TDialogoFile *dialogo = Principale.DialogoSalvataggio();
    dialogo->DefaultExt = QStringLiteral("*.png");
    dialogo->Filter = QStringLiteral("Immagine PNG|*.png");
    dialogo->FileName = QStringLiteral("Grafico");
    if (!dialogo->Execute())
        return false;
    // The chosen name is reduced to a base that the picture suffixes are appended to.
    base = Frequenz::BaseNomeImmagine(dialogo->FileName);
    return true;
}

void TFrequenze::SalvaImmagini(const QString &base)
{
    // A base of "X" gives "X piramide.png" and "X frequenze.png".
    rtl::SalvaImmaginePng(base + QStringLiteral(" piramide.png"), Piramide_IMG->Bitmap);
    // The chart is rendered at its on-screen size onto a white background instead of a transparent
    // one. The painter is scoped so it ends before the image is saved.
    QImage grafico(Grafico->size(), QImage::Format_ARGB32_Premultiplied);
    grafico.fill(Qt::white);
    {
        QPainter pittore(&grafico);
        Grafico->render(&pittore);
    }
    rtl::SalvaImmaginePng(base + QStringLiteral(" frequenze.png"), grafico);
}

void TFrequenze::Salva_Grafici_MEMClick(QObject *)
{
    QString base;
    if (ChiediNomeImmagini(base))
        SalvaImmagini(base);
}

void TFrequenze::Salva_Tabella_MEMClick(QObject *)
{
    rtl::TDialogoFile *dialogo = Principale.DialogoSalvataggio();
    dialogo->DefaultExt = QStringLiteral("*.txt");
    dialogo->Filter = QStringLiteral("Tabella|*.txt");
    dialogo->FileName = QStringLiteral("Soglie");
    // The table text is saved only when the dialog is confirmed.
    if (dialogo->Execute())
        rtl::SalvaRighe(dialogo->FileName, TestoTabella());
}

void TFrequenze::Salva_Tutto_MEMClick(QObject *)
{
    QString base;
    if (!ChiediNomeImmagini(base))
        return;
    SalvaImmagini(base);
    // A single dialog names everything: the table is saved next to the pictures as "<base>
    // soglie.txt".
    rtl::SalvaRighe(base + QStringLiteral(" soglie.txt"), TestoTabella());
}
