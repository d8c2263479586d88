/*
 * Builds and runs the main window. The constructor lays out the option bar, the file list, two
 * scrolled drawing areas with their legends, the summary console with the stop check box and
 * progress bar, and the single-collision table inside nested splitters. It then adds the menus,
 * whose command items call TMenuGEN handlers, and ends in FormCreate, which sets the initial data
 * and shows the splash card. A signal from the running-command object disables menus and options
 * while a command runs, and closeEvent puts off closing until that command has returned, so that
 * FormClose frees no data still in use. The remaining methods are menu handlers: opening files
 * through the shared open dialog, showing other windows through their globals, the help card and
 * guide, and console output and copying.
 */
#include "MenuGE.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include "componenti/Contenuto.h"
#include "componenti/GrigliaTesti.h"
#include "import/Carica_Ostacoli.h"
#include "import/Carica_da_SSAM.h"
#include "import/Carica_da_VESPARO.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "rtl/ComandoInCorso.h"
#include "windows/Animazion.h"
#include "windows/Frequenz.h"
#include "windows/informazion.h"

// PercorsoGuida calls this before it reads the embedded guide.
void InizializzaRisorse();

// The single main window; the destructor clears it only while it still points at that window.
TMenuGEN *MenuGEN = nullptr;

namespace {

// Handle width of every splitter, which is also taken out of the starting splitter sizes below.
constexpr int LatoSplitter = 6;

// Hands every key pressed in the console to the window, then lets it through unchanged.
class TFiltroTasti : public QObject {
public:
    // The parent owns the filter, so the filter lives as long as the window.
    TFiltroTasti(QObject *padre, std::function<void(int)> azione)
        : QObject(padre), Azione(std::move(azione)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            Azione(static_cast<QKeyEvent *>(e)->key());
        // Returning false lets the console handle every key as usual, so F1 both triggers the
        // window's action and reaches the editor.
        return false;
    }

private:
    std::function<void(int)> Azione;
};

// The table's columns keep their narrow widths; a cell's whole text shows as its tooltip.
class TDelegatoCelleIntere : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only a tooltip request on a cell with text is handled here: the text is shown while the
    // pointer stays within the cell's rectangle, and every other help event goes to the base
    // delegate.
    bool helpEvent(QHelpEvent *e, QAbstractItemView *vista, const QStyleOptionViewItem &opzione,
                   const QModelIndex &indice) override
    {
        const QString testo = indice.data(Qt::DisplayRole).toString();
        if (e->type() != QEvent::ToolTip || testo.isEmpty())
            return QStyledItemDelegate::helpEvent(e, vista, opzione, indice);
        QToolTip::showText(e->globalPos(), testo, vista->viewport(), opzione.rect);
        return true;
    }
};

TImage *CreaImmagine(QWidget *padre, float x, float y, float larghezza, float altezza)
{
    auto *img = new TImage(padre);
    img->SetPosition(x, y);
    img->SetWidth(larghezza);
    img->SetHeight(altezza);
    return img;
}

// A legend of 240 x 230 with a transparent picture of the same size, drawn later.
TImage *CreaLegenda(QWidget *padre, float x, float y)
{
    auto *img = new TImage(padre);
    img->SetPosition(x, y);
    img->ImpostaDimensioni(240, 230);
    return img;
}

QCheckBox *CreaSpuntaNascosta(QWidget *padre, const QString &testo, QColor colore)
{
    auto *chk = new QCheckBox(testo, padre);
    QPalette pal = chk->palette();
    pal.setColor(QPalette::WindowText, colore);
    chk->setPalette(pal);
    chk->setChecked(true);
    chk->move(10, 10);
    // adjustSize before hide gives the box the size of its text, although no layout ever places
    // it.
    chk->adjustSize();
    chk->hide();
    return chk;
}

// Disabled, the widget keeps the style's grey: it shows that it cannot be edited.
void Colora(QWidget *w, QPalette::ColorRole ruolo, QColor colore)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, ruolo, colore);
    pal.setColor(QPalette::Inactive, ruolo, colore);
    w->setPalette(pal);
}

// A null global, for a window that was never created or has been freed, is ignored; otherwise the
// window is shown, brought to the front and activated.
void MostraFinestra(QWidget *w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

TMenuGEN::TMenuGEN(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Driving distraction analysis - ing. Brunskel"));

    // --- option bar
    Comandi_SCR = new QScrollArea;
    // These 41 pixels are also taken out of the 570-pixel client height when Splitter1 is sized.
    Comandi_SCR->setFixedHeight(41);
    Comandi_SCR->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Comandi_SCR->setWidgetResizable(true);
    auto *opzioni = new QWidget;
    auto *riga = new QHBoxLayout(opzioni);
    riga->setContentsMargins(4, 0, 4, 0);
    riga->setSpacing(4);
    // Each field is a label followed by its widget at a fixed width and 20 pixels of height, with
    // 4 pixels after it; the widget is returned so it can be created and stored in the same call.
    const auto campo = [&](QLabel *&etichetta, const QString &testo, auto *widget, int larghezza) {
        etichetta = new QLabel(testo);
        widget->setAccessibleName(testo);   // the caption a conversion error names
        widget->setFixedSize(larghezza, 20);
        riga->addWidget(etichetta);
        riga->addWidget(widget);
        riga->addSpacing(4);
        return widget;
    };
    campo(TempoDistrazione_LAB, QStringLiteral("Maximum distraction time [s]"),
          TempoDistrazione_TXT = new QLineEdit(QStringLiteral("3")), 28);
    TempoDistrazione_TXT->setAlignment(Qt::AlignCenter);
    Colora(TempoDistrazione_TXT, QPalette::Text, QColor(0x00, 0x80, 0x00));
    campo(scala_LAB, QStringLiteral("Graphic drawing scale"),
          scala_TXT = new QLineEdit(QStringLiteral("2")), 28);
    scala_TXT->setAlignment(Qt::AlignCenter);
    Colora(scala_TXT, QPalette::Text, QColor(0xFF, 0x8C, 0x00));
    Colora(scala_LAB, QPalette::WindowText, QColor(0xFF, 0x8C, 0x00));
    campo(LatoArea_LAB, QStringLiteral("Grid size"), LatoArea_TXT = new QLineEdit(QStringLiteral("5")), 28);
    campo(LimiteEnergiaMinima_LAB, QStringLiteral("Min. energy threshold"),
          LimiteEnergiaMinima_TXT = new QLineEdit(QStringLiteral("0")), 60);
    campo(ArrotondaOccorrenze_LAB, QStringLiteral("Rounds frequencies"),
          ArrotondaOccorrenze_LST = new QComboBox, 62);
    ArrotondaOccorrenze_LST->addItems({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                                       QStringLiteral("1000"), QStringLiteral("10000")});
    // Index 3 starts the rounding at 1000.
    ArrotondaOccorrenze_LST->setCurrentIndex(3);
    campo(Angolo_LAB, QStringLiteral("Angle"), Angolo_TXT = new QLineEdit(QStringLiteral("15")), 28);
    Layout1 = new QWidget;
    // The expanding empty widget takes the rest of the row, so the fields stay packed on the left.
    Layout1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    riga->addWidget(Layout1);
    Comandi_SCR->setWidget(opzioni);

    // --- file list | drawing | results
    Lista_File_LST = new QListWidget;

    TContenuto *disegno = nullptr;
    // CreaScrollBox hands back through disegno the content widget on which the pictures and the
    // legend are placed.
    Disegno_SCR = TContenuto::CreaScrollBox(disegno);
    Mappa_IMG = CreaImmagine(disegno, 0, 0, 5000, 3000);
    // The picture starts as a 10 x 10 transparent bitmap, so it shows nothing until the bitmap is
    // replaced.
    Mappa_IMG->Bitmap = QImage(10, 10, QImage::Format_ARGB32_Premultiplied);
    Mappa_IMG->Bitmap.fill(Qt::transparent);
    Disegno_IMG = CreaImmagine(disegno, 0, 0, 5000, 3000);
    DisegnaCollisioni_energia_CHK = CreaSpuntaNascosta(
        disegno, QStringLiteral("Mappa collisioni (energia)"), QColor(0x00, 0x80, 0x00));
    LegendaCollisioni_IMG = CreaLegenda(disegno, 10, 15);

    Risultati_LAY = new QWidget;
    auto *colonna = new QVBoxLayout(Risultati_LAY);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);
    TContenuto *sbandamenti = nullptr;
    Sbandamenti_SCR = TContenuto::CreaScrollBox(sbandamenti);
    Sbandamenti_IMG = CreaImmagine(sbandamenti, 0, 0, 5000, 3000);
    DisegnaCollisioni_Sbandamento_CHK = CreaSpuntaNascosta(
        sbandamenti, QStringLiteral("Mappa collisioni (sband.)"), QColor(0x64, 0x95, 0xED));
    LegendaTipi_IMG = CreaLegenda(sbandamenti, 20, 20);
    Console_TXT = new QPlainTextEdit;
    // The summary is a tab-separated table: its lines stay whole, scrolled sideways, and one tab
    // stop holds its widest cell (a label, or a variance of eleven integer digits).
    Console_TXT->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metriche = Console_TXT->fontMetrics();
    int cellaLarga = 0;
    for (const char *cella : {"Probabilita' [0.0-1.0]", "Occorrenze Distrazione:", "-00000000000,0000"})
        cellaLarga = std::max(cellaLarga, metriche.horizontalAdvance(QLatin1String(cella)));
    // Example: if the widest sample cell measures 150 pixels and two spaces 8, tab stops fall
    // every 158 pixels.
    Console_TXT->setTabStopDistance(cellaLarga + metriche.horizontalAdvance(QStringLiteral("  ")));
    Splitter3 = new QSplitter(Qt::Vertical);
    Splitter3->setHandleWidth(LatoSplitter);
    Splitter3->addWidget(Sbandamenti_SCR);
    Splitter3->addWidget(Console_TXT);
    // The drawing above takes any extra height and the console keeps its own.
    Splitter3->setStretchFactor(0, 1);
    Splitter3->setStretchFactor(1, 0);
    Splitter3->setSizes({200, 212});
    FermaAnalisi_CHK = new QCheckBox(QStringLiteral("Stop analysis"));
    Colora(FermaAnalisi_CHK, QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    barra = new QProgressBar;
    barra->setOrientation(Qt::Horizontal);
    barra->setFixedHeight(20);
    barra->setTextVisible(false);
    barra->setValue(0);
    colonna->addWidget(Splitter3, 1);
    colonna->addWidget(FermaAnalisi_CHK);
    colonna->addWidget(barra);

    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setHandleWidth(LatoSplitter);
    Splitter2->addWidget(Disegno_SCR);
    Splitter2->addWidget(Risultati_LAY);
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    // Example: 979 - 105 for the file list - 2 * 6 for two handles - 354 leaves 508 pixels for the
    // drawing beside the 354-pixel results column.
    Splitter2->setSizes({979 - 105 - 2 * LatoSplitter - 354, 354});

    Splitter4 = new QSplitter(Qt::Horizontal);
    Splitter4->setHandleWidth(LatoSplitter);
    Splitter4->addWidget(Lista_File_LST);
    Splitter4->addWidget(Splitter2);
    Splitter4->setStretchFactor(0, 0);
    Splitter4->setStretchFactor(1, 1);
    // 105 pixels for the file list and 979 - 105 - 6 = 868 for everything to its right.
    Splitter4->setSizes({105, 979 - 105 - LatoSplitter});

    // --- single-collision table; its columns are set up by the table's own code
    Tabella_TXT = new TGrigliaTesti;
    Tabella_TXT->setAlternatingRowColors(true);
    Tabella_TXT->setShowGrid(true);
    Tabella_TXT->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabella_TXT->setTabKeyNavigation(true);
    Tabella_TXT->horizontalHeader()->setSectionsMovable(true);
    Tabella_TXT->horizontalHeader()->setSectionsClickable(true);
    Tabella_TXT->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Tabella_TXT->verticalHeader()->hide();
    Tabella_TXT->setItemDelegate(new TDelegatoCelleIntere(Tabella_TXT));
    PreparaColonneTabella();

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setHandleWidth(LatoSplitter);
    Splitter1->addWidget(Splitter4);
    Splitter1->addWidget(Tabella_TXT);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // Example: 570 - 41 for the option bar - 6 for the handle - 60 leaves 463 pixels above the
    // 60-pixel table.
    Splitter1->setSizes({570 - 41 - LatoSplitter - 60, 60});

    auto *centrale = new QWidget;
    auto *pila = new QVBoxLayout(centrale);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);
    pila->addWidget(Comandi_SCR);
    pila->addWidget(Splitter1, 1);
    setCentralWidget(centrale);
    disegno->Adatta();
    sbandamenti->Adatta();

    // --- dialogs
    DialogoApri = new rtl::TDialogoFile(false);
    DialogoApri->DefaultExt = QStringLiteral("*.txt");
    DialogoApri->Filter = QStringLiteral("File di testo con le traiettorie|*.txt");
    DialogoSalva = new rtl::TDialogoFile(true);
    DialogoSalva->DefaultExt = QStringLiteral("*.png");
    DialogoSalva->Filter = QStringLiteral("Immagine PNG|*.png");
    DialogoApriImmagine = new rtl::TDialogoFile(false);
    DialogoApriImmagine->DefaultExt = QStringLiteral("*.jpg;*.png");
    DialogoApriImmagine->Filter = QStringLiteral("immagine|*.jpg;*.png");

    // --- menus
    const auto comando = [this](QMenu *menu, const QString &testo, void (TMenuGEN::*gestore)(QObject *)) {
        QAction *a = menu->addAction(testo);
        a->setMenuRole(QAction::NoRole);
        connect(a, &QAction::triggered, this, [this, gestore, a] { (this->*gestore)(a); });
        return a;
    };
    // Check items only hold their state; no handler is connected to them.
    const auto spunta = [](QMenu *menu, const QString &testo, bool attiva) {
        QAction *a = menu->addAction(testo);
        a->setMenuRole(QAction::NoRole);
        a->setCheckable(true);
        a->setChecked(attiva);
        return a;
    };
    QMenuBar *MenuApp = menuBar();
    MenuPrincipale = MenuApp->addMenu(QStringLiteral("Main"));
    CaricaTraiettorie_VESPARO_MEN = comando(MenuPrincipale, QStringLiteral("Open VESPARO trajectories"),
                                            &TMenuGEN::CaricaTraiettorie_VESPARO_MENClick);
    Carica_Ostacoli_MEN = comando(MenuPrincipale, QStringLiteral("Open VESPARO network"),
                                  &TMenuGEN::Carica_Ostacoli_MENClick);
    CaricaTraiettorie_SSAM_MEN = comando(MenuPrincipale, QStringLiteral("Open SSAM trajectories"),
                                         &TMenuGEN::CaricaTraiettorie_SSAM_MENClick);

    MenuOpzioni = MenuApp->addMenu(QStringLiteral("Options"));
    NonMostrareLaTabella_CHK =
        spunta(MenuOpzioni, QStringLiteral("Do not show individual collisions table"), true);
    AnalizzaFileSingolarmente_CHK =
        spunta(MenuOpzioni, QStringLiteral("Analyze datasets individually"), false);
    AnalisiAree_CHK = spunta(MenuOpzioni, QStringLiteral("Analyze dangerous areas"), false);
    ValutaOccorrenze_CHK = spunta(MenuOpzioni, QStringLiteral("Analyze frequencies"), false);
    CambiaScalaLegenda_MEN = comando(MenuOpzioni, QStringLiteral("Change scale legend"),
                                     &TMenuGEN::CambiaScalaLegenda_MENClick);

    MenuAnalisi = MenuApp->addMenu(QStringLiteral("Analysis"));
    Analisi_singola_MEN = comando(MenuAnalisi, QStringLiteral("Single dataset analysis"),
                                  &TMenuGEN::Analisi_singola_MENClick);
    Analisi_multipla_MEN = comando(MenuAnalisi, QStringLiteral("Multiple dataset analysis"),
                                   &TMenuGEN::Analisi_multipla_MENClick);

    MenuRisultati = MenuApp->addMenu(QStringLiteral("Results"));
    Animazione_MEN = comando(MenuRisultati, QStringLiteral("Collision animation"),
                             &TMenuGEN::Animazione_MENClick);
    Frequenze_MEN = comando(MenuRisultati, QStringLiteral("Frequency analysis"),
                            &TMenuGEN::Frequenze_MENClick);
    for (const MenuGE::FinestraMappa &mappa : MenuGE::FinestreMappe)
        this->*mappa.Voce = comando(MenuRisultati, QString::fromLatin1(mappa.TestoVoce), mappa.Mostra);
    SalvaRisultati_MEN = comando(MenuRisultati, QStringLiteral("Save results"),
                                 &TMenuGEN::SalvaRisultati_MENClick);
    SalvaImmagini_MEN = comando(MenuRisultati, QStringLiteral("Save images"),
                                &TMenuGEN::SalvaImmagini_MENClick);
    SalvaTabellaCollisioniSingole_MEN =
        comando(MenuRisultati, QStringLiteral("Save individual collisions table"),
                &TMenuGEN::SalvaTabellaCollisioniSingole_MENClick);

    MenuInformazioni = MenuApp->addMenu(QStringLiteral("Help"));
    Informazioni_MEN = comando(MenuInformazioni, QStringLiteral("Information"),
                               &TMenuGEN::Informazioni_MENClick);
    SignificatoRisultati_MEN = comando(MenuInformazioni, QStringLiteral("Meaning results"),
                                       &TMenuGEN::SignificatoRisultati_MENClick);
    VideoGuida_MEN = comando(MenuInformazioni, QStringLiteral("Tutorial"), &TMenuGEN::VideoGuida_MENClick);

    // --- component events
    Console_TXT->installEventFilter(new TFiltroTasti(this, [this](int k) { Console_TXTKeyDown(k); }));
    LegendaCollisioni_IMG->OnMouseMove = [this](Qt::MouseButtons b, float x, float y) {
        LegendaCollisioni_IMGMouseMove(b, x, y);
    };
    LegendaTipi_IMG->OnMouseMove = [this](Qt::MouseButtons b, float x, float y) {
        LegendaTipi_IMGMouseMove(b, x, y);
    };
    // While a command runs the menus and the option bar are disabled; when it ends after a close
    // has been put off, close() is queued so that it runs only once the command's code has fully
    // returned.
    connect(&rtl::TComandoInCorso::Istanza(), &rtl::TComandoInCorso::Cambiato, this, [this](bool attivo) {
        AbilitaMenu(!attivo);
        AbilitaOpzioni(!attivo);
        if (!attivo && ChiusuraRinviata) {
            ChiusuraRinviata = false;
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        }
    });

    // Client area of 979 x 570 below the menu bar, centred on the screen.
    resize(979, 570 + (menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height()));
    if (const QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());

    // FormCreate shows the splash and waits, so the constructor returns only after that wait.
    FormCreate(this);
}

TMenuGEN::~TMenuGEN()
{
    // Only the dialogs are deleted here; the widgets are children of the window and Qt frees them.
    delete DialogoApri;
    delete DialogoSalva;
    delete DialogoApriImmagine;
    if (MenuGEN == this)
        MenuGEN = nullptr;
}

namespace {
// Shows the information card and returns once it is on screen. Under a window manager the
// card is exposed only some time after show(), and the 2000 ms wait that follows blocks every
// event: window-system events (no user input) are let through until it has painted.
void MostraCarta(QWidget *carta)
{
    carta->show();
    // This first pass may already map and paint the card.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // If the card is still not mapped, a local loop runs until its first paint, or for at most
    // 1000 ms.
    if (!carta->testAttribute(Qt::WA_Mapped)) {
        struct Dipinta : QObject {
            QEventLoop Ciclo;
            bool eventFilter(QObject *, QEvent *e) override
            {
                // The paint in progress finishes and reaches the screen before the loop ends.
                if (e->type() == QEvent::Paint)
                    QMetaObject::invokeMethod(&Ciclo, &QEventLoop::quit, Qt::QueuedConnection);
                return false;
            }
        } attesa;
        carta->installEventFilter(&attesa);
        QTimer::singleShot(1000, &attesa.Ciclo, &QEventLoop::quit);   // a platform that never exposes it
        attesa.Ciclo.exec(QEventLoop::ExcludeUserInputEvents);
        carta->removeEventFilter(&attesa);
    }
    // repaint paints at once, so the card's content is on screen before the blocking wait starts.
    carta->repaint();
}
} // namespace

void TMenuGEN::FormCreate(QObject *)
{
    // lists, records, mode and energy classes as a program starts
    Dati.StatoIniziale();

    {
        // Splash: a card of its own, freed whatever happens while it shows.
        const std::unique_ptr<Tinformazioni> splash = std::make_unique<Tinformazioni>();
        MostraCarta(splash.get());
        // The installed wait hook sleeps without processing events, which is why the card has to
        // be painted before this call.
        rtl::Attendi(2000);
        splash->close();
    }
}

void TMenuGEN::FormClose(QObject *)
{
    Dati.Traiettorie.clear(); // each instant list frees its vehicles
    Dati.ListaVeicoli2D.Clear();
    // The collision record goes back to a default-constructed one.
    Dati.CollisioneVeicoli = TCollisione();
}

void TMenuGEN::closeEvent(QCloseEvent *e)
{
    // The running command still uses the data FormClose frees: stop it as "Stop analysis"
    // does and close once it has returned.
    if (rtl::TComandoInCorso::Istanza().Attivo()) {
        // Ticking the box is the same stop request the user makes by hand.
        FermaAnalisi_CHK->setChecked(true);
        // The running-command signal handler set up in the constructor reads this flag and queues
        // close() once the command has ended.
        ChiusuraRinviata = true;
        e->ignore();
        return;
    }
    FormClose(this);
    QMainWindow::closeEvent(e);
}

void TMenuGEN::CaricaListaFile(const QString &Cartella)
{
    Lista_File_LST->clear();
    // Cartella ends in "/"; the open dialog's default extension is the pattern ("*.txt").
    // Name order, so that a multiple analysis walks the files the same way on every machine.
    const QFileInfo modello(Cartella + DialogoApri->DefaultExt);
    const QStringList nomi = modello.dir().entryList(
        {modello.fileName()},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
        QDir::Name);
    for (const QString &nome : nomi)
        if (!nome.isEmpty())
            Lista_File_LST->addItem(nome);
}

namespace {
// Sets the open dialog before it opens; the settings stay even when the user cancels.
bool ApriDialogo(rtl::TDialogoFile *dialogo, const char *estensione, const char *filtro)
{
    // CaricaListaFile also lists folders by the extension set here, so after an SSAM open the
    // folder is listed by "*.csv".
    dialogo->DefaultExt = QString::fromUtf8(estensione);
    dialogo->Filter = QString::fromUtf8(filtro);
    return dialogo->Execute();
}
}

void TMenuGEN::CaricaTraiettorie_VESPARO_MENClick(QObject *)
{
    // The input type and single-dataset mode are recorded before the dialog opens, so they stay
    // changed even if the user cancels.
    Dati.TipoFileinput = QStringLiteral("VESPARO");
    Dati.AnalisiMultipla = false;
    if (ApriDialogo(DialogoApri, "*.txt", "File di testo con le traiettorie|*.txt"))
        CaricaTraiettorieVESPARO(DialogoApri->FileName);
}

void TMenuGEN::CaricaTraiettorie_SSAM_MENClick(QObject *)
{
    Dati.TipoFileinput = QStringLiteral("SSAM");
    Dati.AnalisiMultipla = false;
    if (ApriDialogo(DialogoApri, "*.csv", "File SSAM con le traiettorie|*.csv"))
        CaricaTraiettorieSSAM(DialogoApri->FileName);
}

void TMenuGEN::Carica_Ostacoli_MENClick(QObject *)
{
    // Opening a network leaves the input type and the analysis mode as they are.
    if (ApriDialogo(DialogoApri, "*.txt", "File di testo con gli ostacoli|*.txt"))
        CaricaRete(DialogoApri->FileName);
}

// The visible part of the drawing in screen coordinates: the viewport's top-left corner mapped to
// the screen, with the viewport's size rather than the size of the scrolled content.
QRect TMenuGEN::AreaDisegnoSulloSchermo() const
{
    const QWidget *vista = Disegno_SCR->viewport();
    return QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size());
}

// Each Results item only shows its window; a null global is ignored by MostraFinestra.
void TMenuGEN::Animazione_MENClick(QObject *) { MostraFinestra(Animazione); }
void TMenuGEN::Frequenze_MENClick(QObject *) { MostraFinestra(Frequenze); }
void TMenuGEN::Mostra_Aree_Energia_Totale_MENClick(QObject *) { MostraFinestra(AreeDiEnergiaTotale); }
void TMenuGEN::Mostra_Aree_Energia_Media_MENClick(QObject *) { MostraFinestra(AreeDiEnergiaMedia); }
void TMenuGEN::Mostra_Aree_Energia_Max_MENClick(QObject *) { MostraFinestra(AreeDiEnergiaMax); }
void TMenuGEN::Mostra_Aree_Numero_Collisioni_MENClick(QObject *) { MostraFinestra(AreeDiCollisione); }
void TMenuGEN::Mostra_Aree_VettoreVelocita_Totale_MENClick(QObject *)
{
    MostraFinestra(AreeDiVettoreVelocitaTotale);
}
void TMenuGEN::Mostra_Aree_VettoreVelocita_Media_MENClick(QObject *)
{
    MostraFinestra(AreeDiVettoreVelocitaMedia);
}
void TMenuGEN::Mostra_Aree_Morti_MENClick(QObject *) { MostraFinestra(AreeDiMorti); }
void TMenuGEN::Mostra_Aree_Feriti_MENClick(QObject *) { MostraFinestra(AreeDiFeriti); }

// The same card as the splash, but here it is the window kept in informazioni: it is closed, not
// freed, after the blocking two-second wait.
void TMenuGEN::Informazioni_MENClick(QObject *)
{
    if (!informazioni)
        return;
    MostraCarta(informazioni);
    rtl::Attendi(2000);
    informazioni->close();
}

QString TMenuGEN::PercorsoGuida()
{
    const QString cartellaProgramma = QCoreApplication::applicationDirPath();
    // An installed layout, with share beside the program's folder, is tried before a docs folder
    // next to the executable.
    for (const QString &candidato : {cartellaProgramma + QStringLiteral("/../share/lumeroth/docs/guida.html"),
                                     cartellaProgramma + QStringLiteral("/docs/guida.html")})
        if (QFileInfo::exists(candidato))
            return QFileInfo(candidato).absoluteFilePath();

    // Not installed: the embedded copy goes into the user's cache. Another instance may be reading
    // it, so an equal copy is left alone and a different one replaced whole, never truncated in place.
    InizializzaRisorse();
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cartella);
    QString copia = QDir(cartella).filePath(QStringLiteral("guida.html"));
    QFile sorgente(QStringLiteral(":/guida.html"));
    // Without the embedded resource the cache path is still returned, and the caller reports it
    // when nothing can open it.
    if (!sorgente.open(QIODevice::ReadOnly))
        return copia;
    const QByteArray testo = sorgente.readAll();
    QFile esistente(copia);
    if (esistente.open(QIODevice::ReadOnly) && esistente.readAll() == testo)
        return copia;
    QSaveFile destinazione(copia);
    // QSaveFile writes to a temporary file and commit replaces the old copy with it; a short write
    // is never committed, so any old copy stays.
    if (destinazione.open(QIODevice::WriteOnly) && destinazione.write(testo) == testo.size())
        destinazione.commit();
    return copia;
}

void TMenuGEN::VideoGuida_MENClick(QObject *)
{
    // Opened in the browser; without a program that opens it the user is told where the file is.
    const QString guida = PercorsoGuida();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guida)))
        rtl::ShowMessage(QStringLiteral("No program could open the guide. Open this file in a web browser:\n") +
                         QDir::toNativeSeparators(guida));
}


void TMenuGEN::Console_TXTKeyDown(int Key)
{
    // Only F1 is handled: the whole console is selected and its text put on the clipboard.
    if (Key != Qt::Key_F1)
        return;
    Console_TXT->selectAll();
    QGuiApplication::clipboard()->setText(Console_TXT->toPlainText());
}

void TMenuGEN::LegendaCollisioni_IMGMouseMove(Qt::MouseButtons Shift, float X, float Y)
{
    // The legend handles the pointer itself; the window only forwards the event.
    LegendaCollisioni_IMG->SeguiPuntatore(Shift, X, Y);
}

void TMenuGEN::LegendaTipi_IMGMouseMove(Qt::MouseButtons Shift, float X, float Y)
{
    LegendaTipi_IMG->SeguiPuntatore(Shift, X, Y);
}

void TMenuGEN::ScriviConsole(const QString &riga)
{
    QString testo = riga;
    // "\r\n" goes first so that a CRLF becomes a single line break.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty console takes the first line into its single block, so an empty first line
    // leaves no trace; the block's state remembers it, and a clear resets the state.
    constexpr int RigaScritta = 1;
    QTextDocument *documento = Console_TXT->document();
    // Example: writing "" into an empty console leaves it empty but marks its block; writing "a"
    // next prepends a newline, so an empty line shows above "a".
    if (documento->isEmpty() && documento->firstBlock().userState() == RigaScritta)
        testo.prepend(QLatin1Char('\n'));
    Console_TXT->appendPlainText(testo);
    if (documento->isEmpty())
        documento->firstBlock().setUserState(RigaScritta);
}

void TMenuGEN::AbilitaMenu(bool abilitati)
{
    // Whole menus are disabled through the menu bar's actions; the items inside keep their own
    // enabled state.
    for (QAction *menu : menuBar()->actions())
        menu->setEnabled(abilitati);
}

void TMenuGEN::AbilitaOpzioni(bool abilitate)
{
    QWidget *opzioni = Comandi_SCR->widget();
    if (!abilitate) {
        // When disabling, the focused option field is remembered, because disabling the bar takes
        // the focus away from it.
        QWidget *fuoco = focusWidget();
        FuocoOpzioni = fuoco && opzioni->isAncestorOf(fuoco) ? fuoco : nullptr;
    }
    opzioni->setEnabled(abilitate);
    // unless the user has put the focus elsewhere meanwhile
    if (abilitate && FuocoOpzioni && !focusWidget())
        FuocoOpzioni->setFocus();
}
