/*
 * Builds the legend-scale tool window, a nine-row grid of thresholds above three buttons, and
 * moves thresholds between the grid and the analysis context's ScalaEnergie. CaricaValoriAttuali
 * fills the grid from the context, and Set thresholds reads every cell back into it and then
 * closes the dialog. Standard values and Uniform thresholds only rewrite the cells, so the context
 * changes only when Set thresholds is pressed after them. ScalaLegenda is a program-wide pointer
 * to the window and starts out null.
 */
#include "Scala_Legenda.h"
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include "componenti/Campi.h"
#include "componenti/FinestraPrincipale.h"
#include "engine/ContestoAnalisi.h"
#include "engine/MappaAree_Valori.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"

TScalaLegenda *ScalaLegenda = nullptr;

// A tool window: a title and a close box, nothing to minimise or maximise.
TScalaLegenda::TScalaLegenda(TFinestraPrincipale &principale, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Principale(principale)
{
    setWindowTitle(QStringLiteral("Legend scale"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 0);
    layout->setSpacing(5);

    Soglie_TAB = new QTableWidget(9, 1, this);
    Soglie_TAB->setObjectName(QStringLiteral("Soglie_TAB"));
    Soglie_TAB->setHorizontalHeaderLabels({QStringLiteral("Thresholds")});
    Soglie_TAB->horizontalHeader()->setStretchLastSection(true);
    Soglie_TAB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Soglie_TAB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Soglie_TAB->setFixedSize(106, 241);
    // No row numbers; the header and all nine rows share the grid's height.
    QHeaderView *righe = Soglie_TAB->verticalHeader();
    righe->hide();
    // Each row gets an equal share of the fixed 241-pixel height, after both frame edges and the
    // header are taken off. With a 1-pixel frame and a 23-pixel header that is (241 - 2 - 23) / 9
    // = 24 pixels.
    const int riga =
        (241 - 2 * Soglie_TAB->frameWidth() - Soglie_TAB->horizontalHeader()->sizeHint().height()) / 9;
    // The minimum is lowered first, so that a style with a larger minimum section cannot keep the
    // rows taller than riga.
    righe->setMinimumSectionSize(std::min(riga, righe->minimumSectionSize()));
    righe->setSectionResizeMode(QHeaderView::Fixed);
    righe->setDefaultSectionSize(riga);
    for (int i = 0; i < 9; ++i)
        Soglie_TAB->setItem(i, 0, new QTableWidgetItem);
    layout->addWidget(Soglie_TAB);

    auto pulsante = [&](const char *nome, const char *testo, void (TScalaLegenda::*clic)(QObject *)) {
        auto *b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QLatin1String(nome));
        b->setFixedSize(106, 22);
        b->setAutoDefault(false);
        // Every button calls its handler with a null Sender.
        connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(nullptr); });
        layout->addWidget(b);
        return b;
    };
    ImpostaSoglie_BTN = pulsante("ImpostaSoglie_BTN", "Set thresholds", &TScalaLegenda::ImpostaSoglie_BTNClick);
    ValoriStandard_BTN = pulsante("ValoriStandard_BTN", "Standard values", &TScalaLegenda::ValoriStandard_BTNClick);
    Pro = pulsante("Pro", "Uniform thresholds", &TScalaLegenda::ProClick);
    layout->addStretch(1);

    // The buttons keep the window's width: their font shrinks until every text fits whole.
    const std::array<QPushButton *, 3> pulsanti{ImpostaSoglie_BTN, ValoriStandard_BTN, Pro};
    QFont font = Pro->font();
    // The fit is checked before each shrink, so a font that already fits is left alone. Otherwise
    // the font drops one pixel at a time and stops at 6 pixels, even if some text is still too
    // wide.
    for (int pixel = QFontInfo(font).pixelSize(); pixel > 6; --pixel) {
        const bool entrano = std::all_of(pulsanti.begin(), pulsanti.end(),
                                         [](QPushButton *b) { return b->sizeHint().width() <= b->width(); });
        if (entrano)
            break;
        font.setPixelSize(pixel - 1);
        for (QPushButton *b : pulsanti)
            b->setFont(font);
    }

    resize(116, 333);
    // The window is centred on the primary screen's free area; with no screen it keeps the
    // position Qt gives it.
    if (QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TScalaLegenda::ScriviCella(int riga, const QString &testo)
{
    Soglie_TAB->item(riga, 0)->setText(testo);
}

void TScalaLegenda::CaricaValoriAttuali()
{
    for (int i = 0; i < 9; ++i)
        ScriviCella(i, rtl::FloatToStr(Principale.Contesto().ScalaEnergie.at(i)));
}

void TScalaLegenda::ImpostaSoglie_BTNClick(QObject *)
{
    // Each row is stored at once: a bad cell stops here with the rows above already set.
    for (int i = 0; i < 9; ++i)
        Principale.Contesto().ScalaEnergie.at(i) =
            rtl::StrToFloat(CampoCella(Soglie_TAB, i, 0, QStringLiteral("row")));
    // This is reached only when all nine cells have parsed.
    accept();
}

void TScalaLegenda::ValoriStandard_BTNClick(QObject *)
{
    for (int i = 0; i < 9; ++i)
        ScriviCella(i, rtl::FloatToStr(SoglieEnergiaStandard[i]));
}

void TScalaLegenda::ProClick(QObject *)
{
    const Real E = Principale.Contesto().EnergiaMassimaDiCollisioneRilevata;
    // The test is written as a negation so that a NaN energy is refused along with zero and
    // negative ones.
    if (!(E > 0)) {
        rtl::ShowMessage(MappaAree::MessaggioNessunaAnalisi);
        return;
    }
    // 64-bit step and products, so that large energies give their true thresholds.
    int64_t d = rtl::Trunc((E - 500) / 9);
    if (d < 0)
        d = rtl::Trunc((E - 100) / 9);
    if (d < 0)
        d = rtl::Trunc((E - 50) / 9);
    if (d < 0)
        d = rtl::Trunc((E - 10) / 9);
    for (int i = 0; i < 9; ++i)
        ScriviCella(i, rtl::IntToStr((i + 1) * d));
}
