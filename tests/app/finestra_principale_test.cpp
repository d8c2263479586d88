// Start-up, main window layout and its small commands, driven offscreen.
#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include "componenti/GrigliaTesti.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>
#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include "app/Lumeroth.h"
#include "app/MenuGE.h"
#include "engine/MenuGE_Analisi.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "maps/Scala_Legenda.h"
#include "rtl/Errori.h"
#include "rtl/FileTesto.h"
#include "windows/Animazion.h"
#include "windows/Frequenz.h"
#include "windows/informazion.h"

namespace {

// Answers every hook without blocking and remembers what it was asked.
struct Gestori {
    // Every text the program would show as a message, in order.
    QStringList messaggi;
    // The duration in milliseconds of each wait the program asked for.
    std::vector<int> attese;
    // Runs inside each wait, so a test can inspect windows while the program is waiting.
    std::function<void()> durante_attesa;
    // A copy of each dialog request, made before an answer is written into it.
    std::vector<rtl::RichiestaDialogo> richieste;
    // Runs while a dialog is pending, before its answer, to capture the program's state at that
    // moment.
    std::function<void()> durante_dialogo;
    // Dialogs are cancelled unless a test sets this; when cancelled, FileName is left as the
    // program set it.
    bool conferma_dialogo = false;
    // Written into the request only when the dialog is confirmed.
    QString file_scelto;

    // The handlers capture this, so each test installs its own Gestori before program code runs,
    // replacing any earlier handlers.
    void Installa()
    {
        rtl::ImpostaGestoreMessaggio([this](const QString &t) { messaggi << t; });
        // The wait hook records the duration and returns at once, so a two-second splash costs the
        // tests nothing.
        rtl::ImpostaGestoreAttesa([this](int ms) {
            attese.push_back(ms);
            if (durante_attesa)
                durante_attesa();
        });
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            // Stored before durante_dialogo runs and before FileName is set, so the copy shows
            // only what the program asked.
            richieste.push_back(r);
            if (durante_dialogo)
                durante_dialogo();
            if (conferma_dialogo)
                r.FileName = file_scelto;
            return conferma_dialogo;
        });
    }
};

// Cards that are top-level and currently shown.
QList<Tinformazioni *> CarteVisibili()
{
    QList<Tinformazioni *> carte;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<Tinformazioni *>(w); c && c->isVisible())
            carte << c;
    return carte;
}

// Counts every top-level card, shown or hidden, so a card that was not freed still counts.
int Carte()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<Tinformazioni *>(w) != nullptr;
    return n;
}

// Stands for a program that opens the files it is handed.
class ApritoreGuida : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the handler, in order.
    QList<QUrl> Aperti;
public slots:
    // Called by name by QDesktopServices once the object is registered as the "file" handler.
    void Apri(const QUrl &u) { Aperti << u; }
};

class FinestraPrincipale : public ::testing::Test {
protected:
    // The hooks go in before the window is built, so anything its constructor asks for reaches
    // them; the global MenuGEN points at the new window for the code under test.
    void SetUp() override
    {
        g.Installa();
        MenuGEN = new TMenuGEN();
    }
    void TearDown() override { delete MenuGEN; }
    Gestori g;
};

} // namespace

TEST(AvvioProgramma, CreatesThirteenWindowsInOrderAfterTheSplash)
{
    Gestori g;
    g.Installa();
    // While the splash waits, the card is on screen and no window of start-up exists yet.
    int carteDuranteAttesa = -1;
    bool altreFinestreGiaCreate = true;
    g.durante_attesa = [&] {
        carteDuranteAttesa = static_cast<int>(CarteVisibili().size());
        // Any of these set during the wait means start-up created its windows before the splash
        // finished.
        altreFinestreGiaCreate = MenuGEN || informazioni || AreeDiEnergiaTotale;
    };

    // The windows are returned in creation order, which the list below fixes.
    const std::vector<QWidget *> finestre = Lumeroth::CreaFinestre();

    const std::vector<std::pair<const char *, QWidget *>> attese = {
        {"TMenuGEN", MenuGEN},
        {"Tinformazioni", informazioni},
        {"TAreeDiEnergiaTotale", AreeDiEnergiaTotale},
        {"TAnimazione", Animazione},
        {"TFrequenze", Frequenze},
        {"TScalaLegenda", ScalaLegenda},
        {"TAreeDiEnergiaMedia", AreeDiEnergiaMedia},
        {"TAreeDiCollisione", AreeDiCollisione},
        {"TAreeDiEnergiaMax", AreeDiEnergiaMax},
        {"TAreeDiVettoreVelocitaTotale", AreeDiVettoreVelocitaTotale},
        {"TAreeDiVettoreVelocitaMedia", AreeDiVettoreVelocitaMedia},
        {"TAreeDiMorti", AreeDiMorti},
        {"TAreeDiFeriti", AreeDiFeriti},
    };
    ASSERT_EQ(finestre.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(attese[i].first);
        // Class name, the global pointer and hidden state are all checked, so each slot must be
        // the right object, not only an object of the right type.
        EXPECT_STREQ(finestre[i]->metaObject()->className(), attese[i].first);
        EXPECT_EQ(finestre[i], attese[i].second);
        EXPECT_FALSE(finestre[i]->isVisible());
    }
    // One wait of 2000 ms, the splash, and no other wait during start-up.
    EXPECT_EQ(g.attese, std::vector<int>{2000});
    EXPECT_EQ(carteDuranteAttesa, 1);
    EXPECT_FALSE(altreFinestreGiaCreate);
    // The splash card is freed; the only card left is the one held by informazioni.
    EXPECT_EQ(Carte(), 1) << "the splash card is freed, only the long-lived one remains";
    EXPECT_EQ(MenuGEN->windowTitle(), "Driving distraction analysis - ing. Brunskel");
    EXPECT_EQ(informazioni->windowTitle(), "informazioni");

    // Freed so the next test can create the windows again.
    Lumeroth::EliminaFinestre(finestre);
}

// Each Results entry must show its window without blocking the main one.
TEST(AvvioProgramma, ResultsMenuShowsEachWindowModeless)
{
    Gestori g;
    g.Installa();
    const std::vector<QWidget *> finestre = Lumeroth::CreaFinestre();
    const std::vector<std::pair<QAction *, QWidget *>> casi = {
        {MenuGEN->Animazione_MEN, Animazione},
        {MenuGEN->Frequenze_MEN, Frequenze},
        {MenuGEN->Mostra_Aree_Energia_Totale_MEN, AreeDiEnergiaTotale},
        {MenuGEN->Mostra_Aree_Energia_Media_MEN, AreeDiEnergiaMedia},
        {MenuGEN->Mostra_Aree_Energia_Max_MEN, AreeDiEnergiaMax},
        {MenuGEN->Mostra_Aree_Numero_Collisioni_MEN, AreeDiCollisione},
        {MenuGEN->Mostra_Aree_VettoreVelocita_Totale_MEN, AreeDiVettoreVelocitaTotale},
        {MenuGEN->Mostra_Aree_VettoreVelocita_Media_MEN, AreeDiVettoreVelocitaMedia},
        {MenuGEN->Mostra_Aree_Morti_MEN, AreeDiMorti},
        {MenuGEN->Mostra_Aree_Feriti_MEN, AreeDiFeriti},
    };
    for (const auto &[azione, finestra] : casi) {
        SCOPED_TRACE(azione->text().toStdString());
        azione->trigger();
        EXPECT_TRUE(finestra->isVisible());
        EXPECT_FALSE(finestra->isModal());
        // Hidden before the next case so the windows return to their start state.
        finestra->hide();
    }
    Lumeroth::EliminaFinestre(finestre);
}

TEST(AvvioProgramma, InformationShowsTheCardCentredForTwoSecondsThenHidesIt)
{
    Gestori g;
    g.Installa();
    const std::vector<QWidget *> finestre = Lumeroth::CreaFinestre();
    // Drops the splash wait recorded by CreaFinestre, so only the Information wait is checked.
    g.attese.clear();
    // At the corner, centring on the main window would give a different point from centring on the
    // screen, so the check tells the two apart.
    MenuGEN->move(0, 0);
    bool visibile = false;
    QPoint centro;
    // Recorded during the wait, because afterwards the card is hidden again.
    g.durante_attesa = [&] {
        visibile = informazioni->isVisible();
        centro = informazioni->geometry().center();
    };
    MenuGEN->Informazioni_MEN->trigger();
    EXPECT_EQ(g.attese, std::vector<int>{2000});
    EXPECT_TRUE(visibile);
    const QPoint schermo = QGuiApplication::primaryScreen()->geometry().center();
    // Two pixels of slack allow for rounding when the sizes are odd.
    EXPECT_LE((centro - schermo).manhattanLength(), 2);
    EXPECT_FALSE(informazioni->isVisible());
    Lumeroth::EliminaFinestre(finestre);
}

namespace {
// A window manager maps a window some time after it is shown: the first expose of every card
// is held back and delivered a little later.
class GestoreFinestreLento : public QObject {
public:
    // Installed on the application, it sees the events of every object, including the native
    // windows of the cards.
    GestoreFinestreLento() { qApp->installEventFilter(this); }
    ~GestoreFinestreLento() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only platform exposes are held back; the replayed one is sent directly, is not
        // spontaneous and passes through, so it is never held a second time.
        if (e->type() != QEvent::Expose || !e->spontaneous())
            return false;
        for (Tinformazioni *c : CarteVisibili())
            if (o == c->windowHandle()) {
                // Every spontaneous expose of a shown card is swallowed and replayed 30 ms later.
                // QPointer skips a window destroyed in the meantime, and the timer's context ties
                // the replay to this filter.
                QTimer::singleShot(30, this, [w = QPointer<QWindow>(c->windowHandle())] {
                    if (!w)
                        return;
                    QExposeEvent esposta(QRect(QPoint(), w->size()));
                    QCoreApplication::sendEvent(w, &esposta);
                });
                // Returning true drops the original expose.
                return true;
            }
        return false;
    }
};
} // namespace

TEST(AvvioProgramma, CardIsPaintedBeforeTheWaitEvenWhenTheWindowManagerMapsItLate)
{
    Gestori g;
    g.Installa();
    GestoreFinestreLento gestore;
    // The pixel at (5, 5) is forced opaque so alpha in the grab does not matter; a failed grab
    // records 0, which never matches.
    std::vector<QRgb> colori;   // what the screen shows of the card while each wait runs
    g.durante_attesa = [&] {
        const QList<Tinformazioni *> carte = CarteVisibili();
        ASSERT_EQ(carte.size(), 1);
        const QImage schermo = QGuiApplication::primaryScreen()->grabWindow(carte[0]->winId()).toImage();
        colori.push_back(schermo.isNull() ? 0 : schermo.pixel(5, 5) | 0xFF000000u);
    };

    const std::vector<QWidget *> finestre = Lumeroth::CreaFinestre();   // the start-up splash
    MenuGEN->Informazioni_MEN->trigger();
    // Two waits, one for the start-up splash and one for Information; both must already show the
    // painted card.
    EXPECT_EQ(colori, (std::vector<QRgb>{0xFFF67F00u, 0xFFF67F00u}));
    Lumeroth::EliminaFinestre(finestre);
}

TEST_F(FinestraPrincipale, StartValuesOfTheSharedState)
{
    // Nine energy thresholds and ten colours, in this order.
    const std::vector<Real> soglie = {2100, 4000, 10000, 20000, 40000, 70000, 100000, 250000, 500000};
    const std::vector<Cardinal> colori = {0xFF006400, 0xFF008000, 0xFF90EE90, 0xFF9ACD32, 0xFFFFFF00,
                                          0xFFFFD700, 0xFFFFA500, 0xFFFF8C00, 0xFFFF0000, 0xFF8B0000};
    EXPECT_EQ(MenuGEN->Dati.ScalaEnergie, soglie);
    EXPECT_EQ(MenuGEN->Dati.ScalaColori, colori);
    EXPECT_EQ(MenuGEN->Dati.EnergiaMassimaDiCollisioneRilevata, 0.0);
    EXPECT_FALSE(MenuGEN->Dati.AnalisiMultipla);
    EXPECT_TRUE(MenuGEN->Dati.TipoFileinput.isEmpty());
    EXPECT_TRUE(MenuGEN->Dati.Traiettorie.empty());
    EXPECT_TRUE(MenuGEN->Dati.AreeCollisioni.empty());
    EXPECT_TRUE(MenuGEN->Dati.NumeroCollisioni.empty());
    EXPECT_EQ(MenuGEN->Dati.Ostacoli.Count(), 0);
    EXPECT_EQ(MenuGEN->Dati.Archi.Count(), 0);
    EXPECT_EQ(MenuGEN->Dati.ListaVeicoli2D.Count(), 0);
    EXPECT_FALSE(MenuGEN->Dati.CollisioneVeicoli.CollisioneFrontale);
    EXPECT_EQ(MenuGEN->Dati.CollisioneVeicoli.ID_VeicCollisioneFrontale, 0);
    EXPECT_FALSE(MenuGEN->Dati.CollisioneOstacoli.CollisioneFrontale);
    EXPECT_EQ(MenuGEN->Tabella_TXT->rowCount(), 0);
    EXPECT_EQ(MenuGEN->Console_TXT->toPlainText(), "");
    EXPECT_FALSE(MenuGEN->FermaAnalisi_CHK->isChecked());
    EXPECT_EQ(MenuGEN->FermaAnalisi_CHK->text(), "Stop analysis");
    EXPECT_TRUE(MenuGEN->DisegnaCollisioni_energia_CHK->isChecked());
    EXPECT_TRUE(MenuGEN->DisegnaCollisioni_Sbandamento_CHK->isChecked());
    // Both drawing options start checked but are not shown.
    EXPECT_TRUE(MenuGEN->DisegnaCollisioni_energia_CHK->isHidden());
    EXPECT_TRUE(MenuGEN->DisegnaCollisioni_Sbandamento_CHK->isHidden());

    // Filters use the "description|pattern" form that ConvertiFiltro turns into a Qt filter.
    const std::vector<std::tuple<rtl::TDialogoFile *, QString, QString>> dialoghi = {
        {MenuGEN->DialogoApri, "*.txt", "File di testo con le traiettorie|*.txt"},
        {MenuGEN->DialogoSalva, "*.png", "Immagine PNG|*.png"},
        {MenuGEN->DialogoApriImmagine, "*.jpg;*.png", "immagine|*.jpg;*.png"},
    };
    for (const auto &[dialogo, estensione, filtro] : dialoghi) {
        EXPECT_EQ(dialogo->DefaultExt, estensione);
        EXPECT_EQ(dialogo->Filter, filtro);
    }
}

TEST_F(FinestraPrincipale, OptionFieldsHaveTheirLabelsAndDefaults)
{
    const std::vector<std::tuple<QLabel *, QString, QLineEdit *, QString>> campi = {
        {MenuGEN->TempoDistrazione_LAB, "Maximum distraction time [s]", MenuGEN->TempoDistrazione_TXT, "3"},
        {MenuGEN->scala_LAB, "Graphic drawing scale", MenuGEN->scala_TXT, "2"},
        {MenuGEN->LatoArea_LAB, "Grid size", MenuGEN->LatoArea_TXT, "5"},
        {MenuGEN->LimiteEnergiaMinima_LAB, "Min. energy threshold", MenuGEN->LimiteEnergiaMinima_TXT, "0"},
        {MenuGEN->Angolo_LAB, "Angle", MenuGEN->Angolo_TXT, "15"},
    };
    for (const auto &[etichetta, testo, campo, valore] : campi) {
        EXPECT_EQ(etichetta->text(), testo);
        EXPECT_EQ(campo->text(), valore);
        // Every option field is 20 pixels high; only the energy field has a fixed width.
        EXPECT_EQ(campo->height(), 20);
    }
    EXPECT_EQ(MenuGEN->LimiteEnergiaMinima_TXT->width(), 60);
    EXPECT_EQ(MenuGEN->ArrotondaOccorrenze_LAB->text(), "Rounds frequencies");
    QStringList voci;
    for (int i = 0; i < MenuGEN->ArrotondaOccorrenze_LST->count(); ++i)
        voci << MenuGEN->ArrotondaOccorrenze_LST->itemText(i);
    EXPECT_EQ(voci, QStringList({"1", "10", "100", "1000", "10000"}));
    EXPECT_EQ(MenuGEN->ArrotondaOccorrenze_LST->currentText(), "1000");

    // The two coloured fields: green distraction time, dark orange scale (label too).
    EXPECT_EQ(MenuGEN->TempoDistrazione_TXT->palette().color(QPalette::Text), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(MenuGEN->scala_TXT->palette().color(QPalette::Text), QColor(0xFF, 0x8C, 0x00));
    EXPECT_EQ(MenuGEN->scala_LAB->palette().color(QPalette::WindowText), QColor(0xFF, 0x8C, 0x00));
    // Disabled while a command runs, they grey as the others do.
    EXPECT_EQ(MenuGEN->TempoDistrazione_TXT->palette().color(QPalette::Disabled, QPalette::Text),
              MenuGEN->Angolo_TXT->palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(MenuGEN->scala_LAB->palette().color(QPalette::Disabled, QPalette::WindowText),
              MenuGEN->Angolo_LAB->palette().color(QPalette::Disabled, QPalette::WindowText));
}

TEST_F(FinestraPrincipale, MenusHoldEveryItemWithItsTextAndCheckState)
{
    struct Voce { QAction *azione; const char *testo; int spunta; };   // -1 command, 0/1 check state
    const std::vector<std::pair<const char *, std::vector<Voce>>> menu = {
        {"Main", {{MenuGEN->CaricaTraiettorie_VESPARO_MEN, "Open VESPARO trajectories", -1},
                  {MenuGEN->Carica_Ostacoli_MEN, "Open VESPARO network", -1},
                  {MenuGEN->CaricaTraiettorie_SSAM_MEN, "Open SSAM trajectories", -1}}},
        {"Options", {{MenuGEN->NonMostrareLaTabella_CHK, "Do not show individual collisions table", 1},
                     {MenuGEN->AnalizzaFileSingolarmente_CHK, "Analyze datasets individually", 0},
                     {MenuGEN->AnalisiAree_CHK, "Analyze dangerous areas", 0},
                     {MenuGEN->ValutaOccorrenze_CHK, "Analyze frequencies", 0},
                     {MenuGEN->CambiaScalaLegenda_MEN, "Change scale legend", -1}}},
        {"Analysis", {{MenuGEN->Analisi_singola_MEN, "Single dataset analysis", -1},
                      {MenuGEN->Analisi_multipla_MEN, "Multiple dataset analysis", -1}}},
        {"Results", {{MenuGEN->Animazione_MEN, "Collision animation", -1},
                     {MenuGEN->Frequenze_MEN, "Frequency analysis", -1},
                     {MenuGEN->Mostra_Aree_Energia_Totale_MEN, "Dangerous areas (Total energy)", -1},
                     {MenuGEN->Mostra_Aree_Energia_Media_MEN, "Dangerous areas (Average energy)", -1},
                     {MenuGEN->Mostra_Aree_Energia_Max_MEN, "Dangerous areas (Max energy)", -1},
                     {MenuGEN->Mostra_Aree_Numero_Collisioni_MEN, "Dangerous areas (Number collisions)", -1},
                     {MenuGEN->Mostra_Aree_VettoreVelocita_Totale_MEN, "Dangerous areas (Total speed vector)", -1},
                     {MenuGEN->Mostra_Aree_VettoreVelocita_Media_MEN, "Dangerous areas (Average speed vector)", -1},
                     {MenuGEN->Mostra_Aree_Morti_MEN, "Dangerous areas (Number dead)", -1},
                     {MenuGEN->Mostra_Aree_Feriti_MEN, "Dangerous areas (Number injured)", -1},
                     {MenuGEN->SalvaRisultati_MEN, "Save results", -1},
                     {MenuGEN->SalvaImmagini_MEN, "Save images", -1},
                     {MenuGEN->SalvaTabellaCollisioniSingole_MEN, "Save individual collisions table", -1}}},
        {"Help", {{MenuGEN->Informazioni_MEN, "Information", -1},
                  {MenuGEN->SignificatoRisultati_MEN, "Meaning results", -1},
                  {MenuGEN->VideoGuida_MEN, "Tutorial", -1}}},
    };
    const QList<QAction *> barra = MenuGEN->menuBar()->actions();
    // The menu bar holds exactly these five menus in this order; an extra, missing or moved entry
    // fails here.
    ASSERT_EQ(barra.size(), static_cast<qsizetype>(menu.size()));
    for (size_t m = 0; m < menu.size(); ++m) {
        SCOPED_TRACE(menu[m].first);
        EXPECT_EQ(barra[m]->text(), menu[m].first);
        const QList<QAction *> voci = barra[m]->menu()->actions();
        ASSERT_EQ(voci.size(), static_cast<qsizetype>(menu[m].second.size()));
        for (qsizetype i = 0; i < voci.size(); ++i) {
            const Voce &v = menu[m].second[static_cast<size_t>(i)];
            EXPECT_EQ(voci[i], v.azione);
            EXPECT_EQ(voci[i]->text(), v.testo);
            // Checkable exactly when spunta is 0 or 1; commands are not checkable.
            EXPECT_EQ(voci[i]->isCheckable(), v.spunta >= 0);
            if (v.spunta >= 0) {
                EXPECT_EQ(voci[i]->isChecked(), v.spunta == 1);
            }
        }
    }

    // A check item toggles itself when chosen.
    MenuGEN->AnalisiAree_CHK->trigger();
    EXPECT_TRUE(MenuGEN->AnalisiAree_CHK->isChecked());

    // Menus go off while a long command runs and come back after.
    MenuGEN->AbilitaMenu(false);
    for (QAction *a : barra)
        EXPECT_FALSE(a->isEnabled());
    MenuGEN->AbilitaMenu(true);
    for (QAction *a : barra)
        EXPECT_TRUE(a->isEnabled());
}

TEST_F(FinestraPrincipale, OpenCommandsSetDialogAndInputKindBeforeTheDialogEvenWhenCancelled)
{
    struct Caso {
        QAction *azione;
        QString estensione, filtro, tipo;
        bool azzeraMultipla;
    };
    const std::vector<Caso> casi = {
        {MenuGEN->CaricaTraiettorie_SSAM_MEN, "*.csv", "File SSAM con le traiettorie|*.csv", "SSAM", true},
        {MenuGEN->CaricaTraiettorie_VESPARO_MEN, "*.txt", "File di testo con le traiettorie|*.txt", "VESPARO", true},
        // the network leaves the input kind and the multiple flag alone
        {MenuGEN->Carica_Ostacoli_MEN, "*.txt", "File di testo con gli ostacoli|*.txt", "prima", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azione->text().toStdString());
        // Preset to values that no command uses, so the test sees exactly what each command writes
        // and what it leaves alone.
        MenuGEN->Dati.TipoFileinput = "prima";
        MenuGEN->Dati.AnalisiMultipla = true;
        MenuGEN->DialogoApri->DefaultExt = "*.xyz";
        g.richieste.clear();
        QString tipoAlDialogo;
        bool multiplaAlDialogo = true;
        // Read while the dialog is pending: the settings must be in place before the dialog, not
        // after a confirmation.
        g.durante_dialogo = [&] {
            tipoAlDialogo = MenuGEN->Dati.TipoFileinput;
            multiplaAlDialogo = MenuGEN->Dati.AnalisiMultipla;
        };
        // conferma_dialogo is false, so every dialog here is cancelled.
        c.azione->trigger();
        ASSERT_EQ(g.richieste.size(), 1u);
        // Salva false marks an open dialog, not a save dialog.
        EXPECT_FALSE(g.richieste[0].Salva);
        EXPECT_EQ(g.richieste[0].DefaultExt, c.estensione);
        EXPECT_EQ(g.richieste[0].Filter, c.filtro);
        EXPECT_EQ(tipoAlDialogo, c.tipo);
        EXPECT_EQ(multiplaAlDialogo, !c.azzeraMultipla);
        // cancelled: the settings stay
        EXPECT_EQ(MenuGEN->DialogoApri->DefaultExt, c.estensione);
        EXPECT_EQ(MenuGEN->DialogoApri->Filter, c.filtro);
        EXPECT_EQ(MenuGEN->Dati.TipoFileinput, c.tipo);
        EXPECT_EQ(MenuGEN->Dati.AnalisiMultipla, !c.azzeraMultipla);
    }
}

TEST_F(FinestraPrincipale, FileListShowsTheEntriesMatchingTheOpenDialogExtension)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QDir d(cartella.path());
    // A hidden .txt file, an upper-case .TXT, a name ending in "txt" without a dot, and a .csv
    // test how the pattern matches.
    for (const char *nome : {"a.txt", "b.txt", "c.csv", ".nascosto.txt", "d.TXT", "etxt"}) {
        QFile f(d.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name matches the pattern, and one that does not.
    ASSERT_TRUE(d.mkdir("cartella.txt"));
    ASSERT_TRUE(d.mkdir("altra"));
    const QString percorso = cartella.path() + "/";
    const auto elenco = [] {
        QStringList nomi;
        for (int i = 0; i < MenuGEN->Lista_File_LST->count(); ++i)
            nomi << MenuGEN->Lista_File_LST->item(i)->text();
        nomi.sort();
        return nomi;
    };

    MenuGEN->CaricaListaFile(percorso);
    // The hidden file and the matching folder are listed; d.TXT, etxt, c.csv and altra are not, so
    // the match is case-sensitive.
    EXPECT_EQ(elenco(), QStringList({".nascosto.txt", "a.txt", "b.txt", "cartella.txt"}));

    // After the SSAM open command the pattern is "*.csv", even though the dialog was cancelled.
    MenuGEN->CaricaTraiettorie_SSAM_MENClick();
    MenuGEN->CaricaListaFile(percorso);
    EXPECT_EQ(elenco(), QStringList({"c.csv"}));

    // A folder that cannot be read leaves the list empty.
    MenuGEN->CaricaListaFile(percorso + "manca/");
    EXPECT_EQ(MenuGEN->Lista_File_LST->count(), 0);
}

TEST_F(FinestraPrincipale, F1CopiesTheWholeConsoleAndOtherKeysType)
{
    MenuGEN->ScriviConsole("prima riga");
    // A "\r\n" inside one write becomes a single line break, as the expected text shows.
    MenuGEN->ScriviConsole("ERRORE: Routine\r\n12,5x");
    EXPECT_EQ(MenuGEN->Console_TXT->toPlainText(), "prima riga\nERRORE: Routine\n12,5x");

    QTextCursor c = MenuGEN->Console_TXT->textCursor();
    c.setPosition(0);
    // A partial selection exists beforehand: F1 must still copy the whole console, not the
    // selection.
    c.setPosition(5, QTextCursor::KeepAnchor);   // a partial selection beforehand
    MenuGEN->Console_TXT->setTextCursor(c);
    // Cleared so that text already on the clipboard cannot make the check pass.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(MenuGEN->Console_TXT, Qt::Key_F1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "prima riga\nERRORE: Routine\n12,5x");
    // After F1 the whole text is left selected.
    EXPECT_EQ(MenuGEN->Console_TXT->textCursor().selectedText().size(),
              MenuGEN->Console_TXT->toPlainText().size());

    // Other keys still type: with the cursor at the end, "ok" is appended to the last line.
    MenuGEN->Console_TXT->moveCursor(QTextCursor::End);
    QTest::keyClicks(MenuGEN->Console_TXT, "ok");
    EXPECT_TRUE(MenuGEN->Console_TXT->toPlainText().endsWith("12,5xok"));
}

TEST_F(FinestraPrincipale, ConsoleKeepsSummaryLinesWholeWithTheirColumnsAligned)
{
    // A real report (large variances, the widest labels) and the lines the occurrence statistics add.
    QStringList righe = rtl::CaricaRighe(QStringLiteral(TEST_DATA_DIR "/acceptance/expected/due_insieme/Valori medi 3 L.0.txt"));
    // Two time lines added to a real report widen the range of labels checked.
    righe << "Occorrenze Energia:\t00:00:01" << "Occorrenze Distrazione:\t00:00:01";
    for (const QString &riga : righe)
        MenuGEN->ScriviConsole(riga);
    // Shown and processed so the document is laid out at the console's real width.
    MenuGEN->show();
    QCoreApplication::processEvents();

    QPlainTextEdit *console = MenuGEN->Console_TXT;
    std::map<int, qreal> colonne;   // field index -> x of its start, from the first line that has it
    for (QTextBlock b = console->document()->begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        // Asking for the bounding rectangle forces the block to be laid out, so layout() has lines
        // to read.
        console->document()->documentLayout()->blockBoundingRect(b);   // lays the line out
        // Each summary line must stay one visual line: wrapping would break the columns.
        ASSERT_EQ(b.layout()->lineCount(), 1) << "wrapped";
        const QTextLine linea = b.layout()->lineAt(0);
        int campo = 0;
        for (int i = 0; i < b.text().size(); ++i) {
            if (b.text()[i] != QLatin1Char('\t'))
                continue;
            // The x just after tab i is where field i starts.
            const qreal x = linea.cursorToX(i + 1);
            // emplace keeps the first x seen for a field; every later line is compared against it.
            const auto [voce, nuova] = colonne.emplace(++campo, x);
            EXPECT_EQ(x, voce->second) << "field " << campo;
        }
    }
    // At least seven tab-separated fields occur in the report.
    EXPECT_GE(colonne.size(), 7u);
    // Lines do not wrap, so the console must scroll sideways to show the widest.
    EXPECT_GT(console->horizontalScrollBar()->maximum(), 0) << "the summary scrolls sideways";
}

TEST_F(FinestraPrincipale, TableCellsShowTheirWholeTextAsTooltip)
{
    TGrigliaTesti *tabella = MenuGEN->Tabella_TXT;
    // A row with only column 9 filled, holding a number wider than the 40-pixel column.
    MenuGE::RigaTabella riga;
    riga[9] = "51469,4421657096";
    // The packed table has as many columns as the main table.
    rtl::TabellaImpaccata righe(MenuGE::NumeroColonneTabella);
    righe.Aggiungi(riga.data());
    tabella->ImpostaRighe(std::move(righe));
    MenuGEN->show();
    QCoreApplication::processEvents();
    // Showing the data must not widen the column to fit the text.
    EXPECT_EQ(tabella->columnWidth(9), 40) << "the column keeps its width";

    // A tooltip request at the centre of cell (0, 9), sent to the viewport as hovering would.
    const QPoint p = tabella->visualRect(tabella->model()->index(0, 9)).center();
    QHelpEvent e(QEvent::ToolTip, p, tabella->viewport()->mapToGlobal(p));
    QApplication::sendEvent(tabella->viewport(), &e);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "51469,4421657096");
    // Hidden so no later test finds the tooltip still shown.
    QToolTip::hideText();
}

TEST_F(FinestraPrincipale, BadOptionFieldStopsTheAnalysisNamingTheFieldAndTheExpectedForm)
{
    struct Campo {
        QLineEdit *campo;
        QString didascalia, ammessi;
    };
    const Campo campi[] = {
        {MenuGEN->scala_TXT, "Graphic drawing scale", "a number greater than 0,"},
        {MenuGEN->LimiteEnergiaMinima_TXT, "Min. energy threshold", "a number"},
        {MenuGEN->Angolo_TXT, "Angle", "a number"},
        {MenuGEN->LatoArea_TXT, "Grid size", "a number greater than 0,"},
        {MenuGEN->TempoDistrazione_TXT, "Maximum distraction time [s]", "a number"},
    };
    for (const auto &[campo, didascalia, ammessi] : campi) {
        SCOPED_TRACE(didascalia.toStdString());
        const QString prima = campo->text();
        // A dot is not the decimal separator, so "2.5" must be refused.
        campo->setText("2.5");
        try {
            // Called directly rather than through ConsegnaProtetta, so the exception reaches the
            // test; getting past the call means the field was accepted.
            MenuGEN->Analisi_singola_MENClick();
            ADD_FAILURE() << "accepted 2.5";
        } catch (const rtl::ErroreConversione &e) {
            // The conversion text, a line break, then the field caption and the accepted form;
            // scale and grid size also require a value greater than 0.
            EXPECT_EQ(e.message(), "'2.5' is not a valid floating point value\nField \"" + didascalia +
                                       "\": type " + ammessi + " such as 2,5 (decimal separator \",\").");
        }
        // The old text is restored so each field is tested alone.
        campo->setText(prima);
    }
}

TEST_F(FinestraPrincipale, TutorialSaysWhereTheGuideIsWhenNoProgramOpensIt)
{
    // Offscreen no program opens files; a registered handler stands for one that does.
    MenuGEN->VideoGuida_MEN->trigger();
    ASSERT_EQ(g.messaggi.size(), 1);
    EXPECT_TRUE(g.messaggi[0].startsWith("No program could open the guide."));
    EXPECT_TRUE(g.messaggi[0].endsWith(QDir::toNativeSeparators(TMenuGEN::PercorsoGuida())));

    g.messaggi.clear();
    ApritoreGuida apritore;
    // QDesktopServices calls the object's Apri slot by name for every "file" URL.
    QDesktopServices::setUrlHandler("file", &apritore, "Apri");
    MenuGEN->VideoGuida_MEN->trigger();
    // Unregistered at once, since apritore lives only in this test.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(g.messaggi.isEmpty());
    // The URL handed over is the local file of the guide path.
    EXPECT_EQ(apritore.Aperti, QList<QUrl>{QUrl::fromLocalFile(TMenuGEN::PercorsoGuida())});
}

TEST_F(FinestraPrincipale, LegendFollowsThePointerOnlyWhileTheLeftButtonIsHeld)
{
    // A move event carries no changed button, only the buttons held, passed as tasti.
    const auto muovi = [](TImage *img, QPointF p, Qt::MouseButtons tasti) {
        QMouseEvent e(QEvent::MouseMove, p, img->mapToGlobal(p), Qt::NoButton, tasti, Qt::NoModifier);
        QApplication::sendEvent(img, &e);
    };
    for (TImage *legenda : {MenuGEN->LegendaCollisioni_IMG, MenuGEN->LegendaTipi_IMG}) {
        // At (10, 15) with a size of 240 by 230, so the legend's centre is 120, 115 from its
        // corner.
        legenda->SetPosition(10, 15);
        ASSERT_EQ(legenda->Width(), 240.0f);
        ASSERT_EQ(legenda->Height(), 230.0f);

        // A pointer at (200.5, 30) moves the legend so its centre is under the pointer: x becomes
        // 10 + 200.5 - 120 = 90.5 and y becomes 15 + 30 - 115 = -70.
        muovi(legenda, {200.5, 30}, Qt::LeftButton);
        EXPECT_FLOAT_EQ(legenda->X(), 10 + 200.5f - 120);
        EXPECT_FLOAT_EQ(legenda->Y(), 15 + 30 - 115);
        // The pointer at the centre gives zero offsets, so the legend stays put.
        muovi(legenda, {120, 115}, Qt::LeftButton);   // already centred: stays
        EXPECT_FLOAT_EQ(legenda->X(), 90.5f);
        EXPECT_FLOAT_EQ(legenda->Y(), -70);

        // Without the left button held, neither a plain move nor a right-button drag moves it.
        muovi(legenda, {5, 5}, Qt::NoButton);
        muovi(legenda, {5, 5}, Qt::RightButton);
        EXPECT_FLOAT_EQ(legenda->X(), 90.5f);
        EXPECT_FLOAT_EQ(legenda->Y(), -70);
    }
}

TEST_F(FinestraPrincipale, ClosingFreesTrajectoriesVehicleListAndVehicleRecordOnly)
{
    // One entry of each kind, so the check can tell what closing frees from what it keeps.
    MenuGEN->Dati.Traiettorie.resize(2);
    MenuGEN->Dati.Traiettorie[0].AddObject("1", new Veicolo);
    MenuGEN->Dati.Traiettorie[1].AddObject("-1", new Veicolo);
    MenuGEN->Dati.ListaVeicoli2D.AddObject("7", new Veicolo);
    MenuGEN->Dati.Ostacoli.AddObject("0", new Ostacolo);
    MenuGEN->Dati.CollisioneVeicoli.CollisioneFrontale = true;
    MenuGEN->Dati.CollisioneOstacoli.CollisioneFrontale = true;

    MenuGEN->show();
    // close returns true, so closing is accepted.
    EXPECT_TRUE(MenuGEN->close());

    // Trajectories, the vehicle list and the vehicle collision record are cleared; obstacles and
    // the obstacle collision record stay as they were.
    EXPECT_TRUE(MenuGEN->Dati.Traiettorie.empty());
    EXPECT_EQ(MenuGEN->Dati.ListaVeicoli2D.Count(), 0);
    EXPECT_FALSE(MenuGEN->Dati.CollisioneVeicoli.CollisioneFrontale);
    EXPECT_EQ(MenuGEN->Dati.Ostacoli.Count(), 1);
    EXPECT_TRUE(MenuGEN->Dati.CollisioneOstacoli.CollisioneFrontale);
}

TEST(ApplicazioneLumeroth, ExceptionEscapingACommandBecomesAMessageAndTheProgramGoesOn)
{
    Gestori g;
    g.Installa();
    QAction azione;
    std::function<void()> corpo;
    // The action runs whatever corpo holds, so each case changes what the command throws.
    QObject::connect(&azione, &QAction::triggered, [&] { corpo(); });
    const auto esegui = [&] {
        return TApplicazione::ConsegnaProtetta([&] {
            azione.trigger();
            return true;
        });
    };
    // A program error shows its message, a standard exception shows its what() text, and any other
    // thrown value shows the generic "Errore imprevisto.".
    const std::vector<std::pair<std::function<void()>, QString>> casi = {
        {[] { throw rtl::ErroreConversione("'3,x' is not a valid floating point value"); },
         "'3,x' is not a valid floating point value"},
        {[] { throw std::runtime_error("disk full"); }, "disk full"},
        {[] { throw 42; }, "Errore imprevisto."},
    };
    for (const auto &[lancia, messaggio] : casi) {
        g.messaggi.clear();
        corpo = lancia;
        // False when the command threw, and exactly one message per failure.
        EXPECT_FALSE(esegui());
        EXPECT_EQ(g.messaggi, QStringList{messaggio});
    }
    g.messaggi.clear();
    // A command that ends normally returns true and shows nothing.
    corpo = [] {};
    EXPECT_TRUE(esegui());
    EXPECT_TRUE(g.messaggi.isEmpty());
}

TEST(ApplicazioneLumeroth, MessageBoxShowsTheWholeTextWithOkOnTheScreenAboveEveryWindow)
{
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    // Twenty repetitions of a long column name make a line far wider than the box, to check that
    // it wraps instead of being cut off.
    const QString lunga = "Manca una delle colonne necessarie:\r\n" +
                          QString("Vehicle_Corner_TopRight_X,").repeated(20) + "\r\nfine";
    struct Caso {
        QString testo;
        bool scorre;   // taller than the screen allows
    };
    const std::vector<Caso> casi = {
        {"Caricati 3 valori", false},
        {lunga, false},
        {MenuGE::TestoSignificatoColonne(), true},   // "Meaning results", taller than 3/4 of 600 pixels
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.left(40).toStdString());
        // No parent; unique_ptr frees the box at the end of each case.
        const std::unique_ptr<QDialog> box(Lumeroth::CreaMessaggio(c.testo, nullptr));
        box->show();
        // Processed so the box has its final geometry before it is measured.
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        // The frame, decorations included, must lie inside the usable part of the screen.
        EXPECT_TRUE(schermo.contains(box->frameGeometry())) << "box " << box->width() << "x" << box->height();
        auto *ok = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        // The OK button in global coordinates must be on screen too, so the user can always reach
        // it.
        EXPECT_TRUE(schermo.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        EXPECT_TRUE(ok->isVisible());

        auto *testo = box->findChild<QTextEdit *>();
        QString atteso = c.testo;
        // The box shows "\r\n" as a single line break.
        atteso.replace("\r\n", "\n");
        EXPECT_EQ(testo->toPlainText(), atteso);
        // No horizontal scroll range: every line wraps within the width.
        EXPECT_EQ(testo->horizontalScrollBar()->maximum(), 0) << "nothing cut at the right";
        // A vertical scroll bar appears only for text taller than the box can grow.
        EXPECT_EQ(testo->verticalScrollBar()->maximum() > 0, c.scorre);
        if (!c.scorre) {   // all of it in view
            // One pixel of slack allows for the fractional height of the document.
            EXPECT_LE(testo->document()->size().height(), testo->viewport()->height() + 1);
        }
    }
}

// Each "description|pattern" pair becomes "description (patterns)" with ";" turned into spaces;
// pairs are joined by ";;", and an empty filter stays empty.
TEST(ApplicazioneLumeroth, DialogFilterBecomesQtFilter)
{
    const std::vector<std::pair<QString, QString>> casi = {
        {"Immagine PNG|*.png", "Immagine PNG (*.png)"},
        {"immagine|*.jpg;*.png", "immagine (*.jpg *.png)"},
        {"Testo|*.txt|Tutti|*.*", "Testo (*.txt);;Tutti (*.*)"},
        {"", ""},
    };
    for (const auto &[filtro, atteso] : casi)
        EXPECT_EQ(Lumeroth::ConvertiFiltro(filtro), atteso) << filtro.toStdString();
}

TEST(ApplicazioneLumeroth, UserGuideIsAvailableAsALocalFile)
{
    const QString percorso = TMenuGEN::PercorsoGuida();
    const auto leggi = [&percorso] {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray intera = leggi();
    ASSERT_TRUE(intera.contains("Lumeroth")) << percorso.toStdString();
    // Only a copy under the cache location is rewritten by this test.
    if (!percorso.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)))
        return;   // an installed guide is not ours to overwrite

    // A stale copy is replaced, and instances asking for the guide at once never see it cut short.
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A stale copy that the next call must notice and replace.
        f.write("vecchia");
    }
    std::atomic<int> troncate{0};
    std::vector<std::thread> istanze;
    for (int i = 0; i < 4; ++i)
        istanze.emplace_back([&] {
            for (int k = 0; k < 100; ++k)
                if (TMenuGEN::PercorsoGuida() != percorso || leggi() != intera)
                    ++troncate;
        });
    for (std::thread &t : istanze)
        t.join();
    EXPECT_EQ(troncate.load(), 0);
    // In the end the file holds the full guide again.
    EXPECT_EQ(leggi(), intera);
}

#include "finestra_principale_test.moc"
