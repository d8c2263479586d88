/*
 * Drives the animation panel without a user: each fixture installs a fresh TMenuGEN and
 * TAnimazione in the globals MenuGEN and Animazione, replaces the wait, message and dialog
 * handlers, and swaps the vehicle and obstacle searches for lambdas that record each call and
 * answer from EsitoVeicoli or EsitoOstacoli. Trajectories hold one vehicle list per instant, with
 * 4 by 2 m rectangles. At scale 2 the tests probe single pixels of Disegno_IMG to tell which
 * instant, start positions, collisions and obstacles were painted. They cover layout and
 * placement, stepping, the search window, collision drawing and the background.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <memory>
#include <tuple>
#include <vector>
#include "app/MenuGE.h"
#include "rtl/Errori.h"
#include "rtl/Interfaccia.h"
#include "windows/Animazion.h"

namespace {

// Vehicles are 4 m long and 2 m wide, heading 0: corner 0 at (x, y), the width toward smaller y.
Veicolo *CreaVeicolo(Integer id, Real t, Real x, Real y, Real velocita = 36)
{
    // Returned raw; every caller hands it at once to a list's AddObject.
    auto *v = new Veicolo;
    v->identificativo = id;
    v->istante = t;
    v->Velocita = velocita;
    v->VeicoloDisegno_Lunghezza = 4;
    v->VeicoloDisegno_Larghezza = 2;
    v->VeicoloDisegno_Angolo = 0;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Corner 0 is (x, y), then along x and down in y: a vehicle at (2, 10) spans x 2..6 and y
    // 8..10, which the min and max corners repeat.
    v->VeicoloDisegno_Vettore_Spigoli = {TPointF{fx, fy}, TPointF{fx + 4, fy}, TPointF{fx + 4, fy - 2},
                                         TPointF{fx, fy - 2}};
    v->VeicoloDisegno_Spigolo_Max = {fx + 4, fy};
    v->VeicoloDisegno_Spigolo_Min = {fx, fy - 2};
    return v;
}

// Axis-aligned box with corner 0 at (x0, y0); callers pass x0 < x1 and y0 < y1, so the min and max
// corners below hold.
Ostacolo *CreaOstacolo(float x0, float y0, float x1, float y1)
{
    auto *o = new Ostacolo;
    o->Tipo = QStringLiteral("rigido");
    o->OstacoloDisegno_Vettore_Spigoli = {TPointF{x0, y0}, TPointF{x1, y0}, TPointF{x1, y1},
                                          TPointF{x0, y1}};
    o->OstacoloDisegno_Spigolo_Max = {x1, y1};
    o->OstacoloDisegno_Spigolo_Min = {x0, y0};
    return o;
}

// Within a small tolerance, for antialiased edges and premultiplied storage.
bool Colore(const QImage &img, int x, int y, uint32_t argb)
{
    // pixelColor gives unpremultiplied channels, so the expected colour is written as plain ARGB;
    // each channel may differ by up to 3.
    const QColor c = img.pixelColor(x, y);
    const QColor e = QColor::fromRgba(argb);
    auto vicino = [](int a, int b) { return std::abs(a - b) <= 3; };
    return vicino(c.alpha(), e.alpha()) && vicino(c.red(), e.red()) && vicino(c.green(), e.green()) &&
           vicino(c.blue(), e.blue());
}

// One recorded search call: instant index k, vehicle index v, drift angle and distraction time,
// compared exactly.
struct Chiamata {
    Integer k, v;
    Real angolo, durata;
    bool operator==(const Chiamata &o) const
    {
        return k == o.k && v == o.v && angolo == o.angolo && durata == o.durata;
    }
};

class AnimazioneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Waiting does nothing and each message is kept in Messaggi, so tests can count them.
        rtl::ImpostaGestoreAttesa([](int) {});
        rtl::ImpostaGestoreMessaggio([this](const QString &m) { Messaggi << m; });
        // Kept so TearDown can put back whatever the globals held before this test.
        VecchioMenu = MenuGEN;
        VecchiaAnimazione = Animazione;
        Menu = std::make_unique<TMenuGEN>();
        MenuGEN = Menu.get();
        // Scale 2 pixels per metre, distraction 3 s and drift angle 10 degrees; the 60 by 30 m
        // work area becomes the 120 by 60 drawing checked later.
        MenuGEN->scala_TXT->setText(QStringLiteral("2"));
        MenuGEN->TempoDistrazione_TXT->setText(QStringLiteral("3"));
        MenuGEN->Angolo_TXT->setText(QStringLiteral("10"));
        MenuGEN->Dati.AreaLavoroX = 60;
        MenuGEN->Dati.AreaLavoroY = 30;
        Anim = std::make_unique<TAnimazione>(*MenuGEN);
        Animazione = Anim.get();
        // Every call is recorded first; with no answer set the search reports no collision.
        Anim->RicercaVeicoli = [this](Integer k, Integer v, Real a, Real d) {
            ChiamateVeicoli.push_back({k, v, a, d});
            return EsitoVeicoli ? EsitoVeicoli(k, v) : false;
        };
        Anim->RicercaOstacoli = [this](Integer k, Integer v, Real a, Real d) {
            ChiamateOstacoli.push_back({k, v, a, d});
            return EsitoOstacoli ? EsitoOstacoli(k, v) : false;
        };
    }

    void TearDown() override
    {
        // The panel goes before the menu it was built on, and the globals are restored in between.
        Anim.reset();
        Animazione = VecchiaAnimazione;
        MenuGEN = VecchioMenu;
        Menu.reset();
        // Empty handlers clear those set in SetUp and the dialog handler set by the background
        // test.
        rtl::ImpostaGestoreMessaggio({});
        rtl::ImpostaGestoreDialogo({});
        rtl::ImpostaGestoreAttesa({});
    }

    // One instant per time; vehicles[i] lists (key number, x, y) of instant i.
    void CreaTraiettorie(const std::vector<Real> &tempi,
                         const std::vector<std::vector<std::tuple<int, Real, Real>>> &veicoli)
    {
        MenuGEN->Dati.Traiettorie.clear();
        for (size_t i = 0; i < tempi.size(); ++i) {
            ListaVeicoli lista;
            if (i < veicoli.size())
                for (const auto &[id, x, y] : veicoli[i])
                    lista.AddObject(QString::number(id), CreaVeicolo(id, tempi[i], x, y));
            // An instant with no vehicles gets a placeholder with key -1 at the origin and speed
            // 0, so no list is ever empty.
            if (lista.Count() == 0)
                lista.AddObject(QStringLiteral("-1"), CreaVeicolo(-1, tempi[i], 0, 0, 0));
            MenuGEN->Dati.Traiettorie.push_back(std::move(lista));
        }
    }

    // The bitmap the panel paints into; every pixel check reads it.
    const QImage &Disegno() const { return MenuGEN->Disegno_IMG->Bitmap; }

    std::unique_ptr<TMenuGEN> Menu;
    std::unique_ptr<TAnimazione> Anim;
    TMenuGEN *VecchioMenu = nullptr;
    TAnimazione *VecchiaAnimazione = nullptr;
    QStringList Messaggi;
    std::vector<Chiamata> ChiamateVeicoli, ChiamateOstacoli;
    std::function<bool(Integer, Integer)> EsitoVeicoli, EsitoOstacoli;
};

TEST_F(AnimazioneTest, PanelLayoutTextsAndColours)
{
    EXPECT_EQ(Anim->windowTitle(), "Animation");
    // A tool window kept on top, with no other window type set.
    EXPECT_TRUE(Anim->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Anim->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(Anim->size(), QSize(175, 156));
    struct Caso {
        QWidget *w;
        QString testo;
        QRect posto;
    } casi[] = {
        {Anim->indietro_BNT, "back", {8, 8, 50, 32}},
        {Anim->istante_TXT, "0", {64, 16, 49, 22}},
        {Anim->avanti_BTN, "forward", {120, 8, 50, 32}},
        {Anim->CaricaSfondo_IMG, "Load background", {6, 51, 163, 20}},
        {Anim->sinistra_BTN, "left", {8, 104, 30, 22}},
        {Anim->x_TXT, "0", {45, 104, 40, 22}},
        {Anim->y_TXT, "0", {88, 104, 40, 22}},
        {Anim->destra_BTN, "right", {136, 104, 30, 22}},
        {Anim->su_BTN, "up", {66, 77, 40, 22}},
        {Anim->giu_TXT, "down", {66, 130, 40, 22}},
    };
    // Each widget is a push button or a line edit, so one of the two casts gives its text.
    for (const Caso &c : casi) {
        const QString testo = qobject_cast<QPushButton *>(c.w) ? qobject_cast<QPushButton *>(c.w)->text()
                                                               : qobject_cast<QLineEdit *>(c.w)->text();
        EXPECT_EQ(testo, c.testo);
        EXPECT_EQ(c.w->geometry(), c.posto) << c.testo.toStdString();
    }
    EXPECT_EQ(Anim->istante_TXT->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Back is drawn orange and forward green.
    EXPECT_EQ(Anim->indietro_BNT->palette().color(QPalette::ButtonText), QColor(0xFF, 0xA5, 0x00));
    EXPECT_EQ(Anim->avanti_BTN->palette().color(QPalette::ButtonText), QColor(0x00, 0x80, 0x00));
}

// Always on top, the panel first opens over the drawing, clear of the menus, the options and
// the console and wholly on screen, with the main window as it opens and maximised; once
// the user has moved it, it opens there again.
TEST_F(AnimazioneTest, OpensOverTheDrawingThenWhereTheUserLeftIt)
{
    // A widget's rectangle in screen coordinates, comparable with the panel's frameGeometry.
    const auto globale = [](const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (const bool ingrandita : {false, true}) {
        SCOPED_TRACE(ingrandita ? "maximised" : "as it opens");
        // A new panel each round, so the first opening is not the spot the previous round moved it
        // to.
        Anim = std::make_unique<TAnimazione>(*MenuGEN);
        Animazione = Anim.get();
        if (ingrandita)
            MenuGEN->showMaximized();
        else
            MenuGEN->show();
        // Lets the main window reach its shown or maximised geometry before the panel is placed
        // against it.
        QCoreApplication::processEvents();

        MenuGEN->Animazione_MENClick();
        QCoreApplication::processEvents();
        const QRect pannello = Anim->frameGeometry();
        EXPECT_TRUE(globale(MenuGEN->Disegno_SCR->viewport()).contains(pannello));
        for (const QWidget *w :
             std::initializer_list<const QWidget *>{MenuGEN->menuBar(), MenuGEN->Comandi_SCR,
                                                    MenuGEN->Console_TXT})
            EXPECT_FALSE(globale(w).intersects(pannello)) << w->metaObject()->className();
        EXPECT_TRUE(Anim->screen()->availableGeometry().contains(pannello));

        // Up and left by 60 and 40 pixels; reopening after close must give exactly this point.
        const QPoint spostato = pannello.topLeft() - QPoint(60, 40);
        Anim->move(spostato);
        Anim->close();
        MenuGEN->Animazione_MENClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(Anim->pos(), spostato);
        Anim->close();
    }
}

// Vehicle "1" moves 10 m per instant; the pixel at the middle of its rectangle tells the instant.
class PassiTest : public AnimazioneTest {
protected:
    void SetUp() override
    {
        AnimazioneTest::SetUp();
        // Vehicle 1 at y = 10 and x = 2, 12, 22, 32 m at times 0, 0.5, 1 and 1.5 s.
        CreaTraiettorie({0, 0.5, 1.0, 1.5}, {{{1, 2, 10}}, {{1, 12, 10}}, {{1, 22, 10}}, {{1, 32, 10}}});
    }
    // Index of the only instant whose vehicle is drawn green, -1 for none or several.
    int IstanteDisegnato() const
    {
        int trovato = -1;
        for (int i = 0; i < 4; ++i) {
            // Instant i's box spans x 2+10i to 6+10i m, middle 4+10i, times scale 2; y spans
            // 8..10, middle 9, so pixel row 18. Instant 1 gives x = 28.
            const int x = (2 + 10 * i + 2) * 2;
            if (Colore(Disegno(), x, 18, 0xCC008000)) {
                // Two green vehicles mean more than one instant was drawn, which counts as none.
                if (trovato >= 0) return -1;
                trovato = i;
            }
        }
        return trovato;
    }
};

TEST_F(PassiTest, ForwardFromZeroDrawsInstantOneWithNetworkAndBackReturnsToZero)
{
    // The box from (40, 20) to (44, 24) m covers pixels 80..88 by 40..48, so (84, 44) lies inside
    // it.
    MenuGEN->Dati.Ostacoli.AddObject(QStringLiteral("0"), CreaOstacolo(40, 20, 44, 24));
    // A leftover entry in the 2D list, which the forward step must empty.
    MenuGEN->Dati.ListaVeicoli2D.AddObject(QStringLiteral("9"), CreaVeicolo(9, 0, 0, 0));

    Anim->avanti_BTNClick();
    // Times are shown with a decimal comma.
    EXPECT_EQ(Anim->istante_TXT->text(), "0,5");
    EXPECT_EQ(IstanteDisegnato(), 1);
    EXPECT_EQ(MenuGEN->Dati.ListaVeicoli2D.Count(), 0);
    EXPECT_EQ(Disegno().size(), QSize(120, 60));
    EXPECT_TRUE(Colore(Disegno(), 84, 44, 0xCCA9A9A9)) << "obstacle drawn by the forward step";

    Anim->indietro_BNTClick();
    EXPECT_EQ(Anim->istante_TXT->text(), "0");
    EXPECT_EQ(IstanteDisegnato(), 0);
    // Transparent there: the backward step leaves the network undrawn.
    EXPECT_EQ(Disegno().pixelColor(84, 44).alpha(), 0) << "the backward step draws no network";
}

TEST_F(PassiTest, UnmatchedTimeDrawsInstantZeroAndKeepsTheField)
{
    struct Caso {
        const char *campo;
        bool avanti;
        int istante;
        const char *dopo;
    } casi[] = {
        {"1,5", true, 0, "1,5"},    // forward never matches the last instant
        {"0", false, 0, "0"},       // back never matches the first
        {"0,3", true, 0, "0,3"},    // between two instants
        {"0,505", true, 2, "1"},    // within 0.01 s
        {"1,4905", false, 2, "1"},
        {"1", false, 1, "0,5"},
    };
    // With no matching time instant 0 is drawn and the field keeps its text; a match within 0.01 s
    // steps to the neighbour, so 0,505 matches 0.5 and goes forward to 1, and 1,4905 matches 1.5
    // and goes back to 1.
    for (const Caso &c : casi) {
        Anim->istante_TXT->setText(QString::fromLatin1(c.campo));
        c.avanti ? Anim->avanti_BTNClick() : Anim->indietro_BNTClick();
        EXPECT_EQ(IstanteDisegnato(), c.istante) << c.campo;
        EXPECT_EQ(Anim->istante_TXT->text(), QString::fromLatin1(c.dopo)) << c.campo;
    }
}

TEST_F(AnimazioneTest, WithoutAUsableTimeStepBothStepsShowAMessageAndDrawNothing)
{
    // No instants, a single instant, and two instants 0 s apart: none of them gives a usable time
    // step.
    const std::vector<std::vector<Real>> tempi = {{}, {0}, {0, 0.5, 0.5, 1.0}};
    for (const auto &t : tempi) {
        CreaTraiettorie(t, {{{1, 2, 10}}, {{1, 12, 10}}, {{1, 22, 10}}, {{1, 32, 10}}});
        for (bool avanti : {true, false}) {
            Messaggi.clear();
            // A marker colour the refused step must leave at pixel (0, 0).
            MenuGEN->Disegno_IMG->Bitmap.fill(QColor(1, 2, 3));
            Anim->istante_TXT->setText(QStringLiteral("0,5"));
            avanti ? Anim->avanti_BTNClick() : Anim->indietro_BNTClick();
            // Exactly one message for each refused step.
            EXPECT_EQ(Messaggi.size(), 1) << t.size();
            EXPECT_EQ(Disegno().pixelColor(0, 0), QColor(1, 2, 3)) << t.size();
            EXPECT_EQ(Anim->istante_TXT->text(), "0,5");
        }
    }
    // No search starts while a step is refused.
    EXPECT_TRUE(ChiamateVeicoli.empty());
}

TEST_F(AnimazioneTest, MalformedFieldStopsTheStep)
{
    CreaTraiettorie({0, 0.5, 1.0}, {{{1, 2, 10}}, {{1, 12, 10}}, {{1, 22, 10}}});
    Anim->istante_TXT->setText(QStringLiteral("abc"));
    // The time field and the drift angle field are both parsed; either one failing throws
    // ErroreConversione out of the click.
    EXPECT_THROW(Anim->avanti_BTNClick(), rtl::ErroreConversione);
    Anim->istante_TXT->setText(QStringLiteral("0"));
    MenuGEN->Angolo_TXT->setText(QStringLiteral("x"));
    EXPECT_THROW(Anim->avanti_BTNClick(), rtl::ErroreConversione);
}

// Twelve instants 0.5 s apart, D = 3 s: n = 6. Vehicle 2 is missing at instant 3.
class RicercaTest : public AnimazioneTest {
protected:
    void SetUp() override
    {
        AnimazioneTest::SetUp();
        std::vector<Real> tempi;
        std::vector<std::vector<std::tuple<int, Real, Real>>> veicoli;
        for (int i = 0; i < 12; ++i) {
            tempi.push_back(0.5 * i);
            veicoli.push_back({{1, 2 + i, 10}});
            // Both vehicles move 1 m per instant, vehicle 1 at y = 10 and vehicle 2 at y = 20.
            if (i != 3) veicoli.back().push_back({2, 2 + i, 20});
        }
        CreaTraiettorie(tempi, veicoli);
    }
};

TEST_F(RicercaTest, SearchesOnlyBeyondTheDistractionStepsOverVehiclesPresentTwoInstantsBefore)
{
    Anim->istante_TXT->setText(QStringLiteral("2,5"));
    Anim->avanti_BTNClick();   // index 6 = n
    // At index 6, equal to n, nothing is searched: searching starts only past n.
    EXPECT_TRUE(ChiamateVeicoli.empty());

    Anim->avanti_BTNClick();   // index 7: examined instants 2 ... 7
    // Instant 3 lacks vehicle 2, so only v = 0 is searched at k = 3 and again at k = 5, two
    // instants later.
    const std::vector<Chiamata> attese = {
        {2, 0, 10, 3}, {2, 1, 10, 3}, {3, 0, 10, 3}, {4, 0, 10, 3}, {4, 1, 10, 3},
        {5, 0, 10, 3}, {6, 0, 10, 3}, {6, 1, 10, 3}, {7, 0, 10, 3}, {7, 1, 10, 3},
    };
    EXPECT_EQ(ChiamateVeicoli, attese);
    EXPECT_TRUE(ChiamateOstacoli.empty()) << "no obstacles loaded";

    // With an obstacle the obstacle search follows every vehicle search, found or not.
    MenuGEN->Dati.Ostacoli.AddObject(QStringLiteral("0"), CreaOstacolo(50, 2, 52, 4));
    ChiamateVeicoli.clear();
    // From 3 s the step lands on index 7 again, so the same calls repeat.
    Anim->istante_TXT->setText(QStringLiteral("3"));
    Anim->avanti_BTNClick();
    EXPECT_EQ(ChiamateVeicoli, attese);
    // Each obstacle search gets the same arguments as the vehicle search before it.
    EXPECT_EQ(ChiamateOstacoli, attese);
}

// The collision drawing at instant 7 (t = 3.5), scale 2, drift angle 90. The examined vehicle
// 1 is at x = 2 + 5i at instant i; the search reports the collision from examined instant 4,
// so the starting position is the vehicle at instant 3: corner 0 at (17, 5).
class CollisioniTest : public AnimazioneTest {
protected:
    void SetUp() override
    {
        AnimazioneTest::SetUp();
        MenuGEN->Angolo_TXT->setText(QStringLiteral("90"));
        std::vector<Real> tempi;
        std::vector<std::vector<std::tuple<int, Real, Real>>> veicoli;
        for (int i = 0; i < 10; ++i) {
            tempi.push_back(0.5 * i);
            veicoli.push_back({{1, 2 + 5 * i, 5}});
        }
        CreaTraiettorie(tempi, veicoli);
        // Forward from 3 s displays instant 7 at 3.5 s.
        Anim->istante_TXT->setText(QStringLiteral("3"));
    }

    // A direction counts as colliding when its time is positive; base vertices and centres are
    // fixed so the drawing lands on known pixels.
    static void Imposta(TCollisione &R, Real fr, Real sx, Real dx)
    {
        // Cleared first so no field from the previous case survives.
        R = TCollisione{};
        R.ID_VeicoloEsame_IstantePrecedente = 0;
        R.CollisioneFrontale = fr > 0;
        R.Istante_CollisioneFrontale = fr;
        R.VerticeBaseDopo_CollisioneFrontale = {5, 20};
        R.CentroCollisioneFrontale = {12.25f, 22.25f};
        R.CollisioneLateraleSX = sx > 0;
        R.Istante_CollisioneLateraleSX = sx;
        R.VerticeBaseDopo_CollisioneLateraleSX = {20, 20};
        R.CentroCollisioneLateraleSX = {25.25f, 5.25f};
        R.CollisioneLateraleDX = dx > 0;
        R.Istante_CollisioneLateraleDX = dx;
        R.VerticeBaseDopo_CollisioneLateraleDX = {30, 10};
        R.CentroCollisioneLateraleDX = {40.25f, 20.25f};
    }
};

TEST_F(CollisioniTest, DrawsOnlyTheDirectionsCollidingAtTheDisplayedInstant)
{
    struct Punto {
        int x, y;
    };
    // Inside each red rectangle: front heading 0, left side heading -90, right side +90.
    const Punto rosso[3] = {{14, 38}, {38, 36}, {62, 24}};
    // On each cross, away from its middle, on the horizontal and on the vertical arm.
    const Punto croce[3][2] = {{{22, 44}, {24, 47}}, {{48, 10}, {50, 13}}, {{78, 40}, {80, 43}}};
    // Middle of the blue start: corner 0 at (17, 5) gives a box of 17..21 by 3..5 m, pixels 34..42
    // by 6..10.
    const Punto blu = {38, 8};

    struct Caso {
        const char *nome;
        Real fr, sx, dx;
        bool ostacoli;
    } casi[] = {
        {"all three at 3.5", 3.5, 3.5, 3.5, false},
        {"front only at 3.5", 3.5, 4.0, 0, false},
        {"left side within 0.001 s", 3.0, 3.5009, 0, false},
        {"none at the displayed instant", 3.0, 4.0, 3.0, false},
        {"obstacle record, right side", 0, 0, 3.5, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        MenuGEN->Dati.Ostacoli.Clear();
        if (c.ostacoli)
            MenuGEN->Dati.Ostacoli.AddObject(QStringLiteral("0"), CreaOstacolo(55, 25, 58, 28));
        Imposta(c.ostacoli ? MenuGEN->Dati.CollisioneOstacoli : MenuGEN->Dati.CollisioneVeicoli, c.fr,
                c.sx, c.dx);
        // The search in use answers true only at k = 4; the other one is left unset and answers
        // false.
        auto soloDa4 = [](Integer k, Integer) { return k == 4; };
        EsitoVeicoli = c.ostacoli ? std::function<bool(Integer, Integer)>{} : soloDa4;
        EsitoOstacoli = c.ostacoli ? soloDa4 : std::function<bool(Integer, Integer)>{};
        // Reset every round, because each step moves the field on to 3,5.
        Anim->istante_TXT->setText(QStringLiteral("3"));
        Anim->avanti_BTNClick();

        // A match is within 0.001 s of 3.5, so 3.5009 counts while 3.0, 4.0 and 0 do not.
        const auto vicino = [](Real I) { return I - 0.001 < 3.5 && 3.5 < I + 0.001; };
        const bool corrisponde[3] = {vicino(c.fr), vicino(c.sx), vicino(c.dx)};
        const bool qualcuno = corrisponde[0] || corrisponde[1] || corrisponde[2];
        // Blue at half opacity exactly once, however many directions match.
        EXPECT_EQ(Colore(Disegno(), blu.x, blu.y, 0x800000FF), qualcuno);
        // With nothing matching, the blue start is left fully transparent.
        EXPECT_EQ(Disegno().pixelColor(blu.x, blu.y).alpha() == 0, !qualcuno);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(Colore(Disegno(), rosso[d].x, rosso[d].y, 0x80FF0000), corrisponde[d]) << d;
            for (const Punto &p : croce[d])
                EXPECT_EQ(Colore(Disegno(), p.x, p.y, 0xFFFF0000), corrisponde[d]) << d;
        }
        // The green vehicle of instant 7 is drawn in any case.
        EXPECT_TRUE(Colore(Disegno(), 78, 8, 0xCC008000));
    }
}

// With the real searches: vehicle 1 runs at 36 km/h (5 m per instant) toward vehicle 2, which
// stands at x = 37 and is met at the last instant (7, t = 3.5). Displaying that instant examines
// instants 2 ... 7; the later ones have fewer than n = 6 instants left and are searched only
// over the instants that exist, yet each finds the collision at the last instant.
TEST_F(AnimazioneTest, SearchesNearTheEndOfTheDataFindTheCollisionAtTheLastInstant)
{
    // A new panel, so the recording lambdas set in SetUp are gone and the real searches run.
    Anim = std::make_unique<TAnimazione>(*MenuGEN);
    Animazione = Anim.get();
    MenuGEN->Angolo_TXT->setText(QStringLiteral("0"));
    std::vector<Real> tempi;
    std::vector<std::vector<std::tuple<int, Real, Real>>> veicoli;
    for (int i = 0; i < 8; ++i) {
        tempi.push_back(0.5 * i);
        // Vehicle 2 spans 37..41 by 7..9 m and overlaps vehicle 1's strip 8..10; vehicle 1 reaches
        // 35..39 only at instant 7.
        veicoli.push_back({{1, 5 * i, 10}, {2, 37, 9}});
    }
    CreaTraiettorie(tempi, veicoli);
    // Objects(1) is vehicle 2, added second to every list; speed 0 keeps it standing still.
    for (int i = 0; i < 8; ++i)
        MenuGEN->Dati.Traiettorie[i].Objects(1)->Velocita = 0;
    Anim->istante_TXT->setText(QStringLiteral("3"));
    Anim->avanti_BTNClick();
    EXPECT_EQ(Anim->istante_TXT->text(), "3,5");

    // Blue starting positions: vehicle 1 at instant 1 (examined instant 2) and at instant 6
    // (examined instant 7, whose projection has a single step).
    EXPECT_TRUE(Colore(Disegno(), 14, 18, 0x800000FF));
    // Instant 6's box spans 30..34 m, middle 32, pixel 64; instant 1's spans 5..9, pixel 14.
    EXPECT_TRUE(Colore(Disegno(), 64, 18, 0x800000FF));
    // Between them every examined instant drew its starting position.
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(Colore(Disegno(), (5 * i + 2) * 2, 18, 0x800000FF)) << i;
    // The red vehicle at the collision lies over the green one of the last instant.
    EXPECT_GT(Disegno().pixelColor(72, 19).red(), 200);
}

TEST_F(AnimazioneTest, BackgroundLoadsAndMovesByOneUnit)
{
    // The same picture as PNG and as JPEG, plus a file that holds no picture.
    QTemporaryDir cartella;
    const QString png = cartella.filePath("sfondo.png"), jpg = cartella.filePath("sfondo.jpg"),
                  guasto = cartella.filePath("guasto.png");
    QImage img(10, 8, QImage::Format_RGB32);
    img.fill(QColor(200, 0, 0));
    ASSERT_TRUE(img.save(png));
    ASSERT_TRUE(img.save(jpg));
    QFile f(guasto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    QString scelto;
    // Answers with the chosen file, or as a cancel when none is chosen.
    rtl::ImpostaGestoreDialogo([&](rtl::RichiestaDialogo &r) {
        if (scelto.isEmpty()) return false;
        r.FileName = scelto;
        return true;
    });
    TImage *mappa = MenuGEN->Mappa_IMG;

    for (const QString &file : {png, jpg}) {
        // Starts away from the origin, so the load must reset both the image position and the
        // fields.
        mappa->SetPosition(5, 6);
        Anim->x_TXT->setText("7");
        scelto = file;
        Anim->CaricaSfondo_IMGClick();
        EXPECT_EQ(mappa->Bitmap.size(), QSize(10, 8));
        EXPECT_NEAR(mappa->Bitmap.pixelColor(5, 4).red(), 200, 3);
        // Shown at the 120 by 60 size of the drawing while the bitmap keeps its own 10 by 8.
        EXPECT_EQ(mappa->Width(), 120);
        EXPECT_EQ(mappa->Height(), 60);
        EXPECT_EQ(mappa->X(), 0);
        EXPECT_EQ(mappa->Y(), 0);
        EXPECT_EQ(Anim->x_TXT->text(), "0");
        EXPECT_EQ(Anim->y_TXT->text(), "0");
    }

    Anim->sinistra_BTNClick();
    Anim->sinistra_BTNClick();
    // One unit per press: two lefts from 0 give -2, then three rights and two downs from (-2, -1)
    // give (1, 1).
    EXPECT_EQ(Anim->x_TXT->text(), "-2");
    Anim->su_BTNClick();
    EXPECT_EQ(Anim->y_TXT->text(), "-1");
    for (int i = 0; i < 3; ++i) Anim->destra_BTNClick();
    Anim->giu_TXTClick();
    Anim->giu_TXTClick();
    EXPECT_EQ(Anim->x_TXT->text(), "1");
    EXPECT_EQ(Anim->y_TXT->text(), "1");
    // The image follows the fields.
    EXPECT_EQ(mappa->X(), 1);
    EXPECT_EQ(mappa->Y(), 1);

    // Cancelled dialog and unreadable picture leave the background where it was.
    for (const QString &file : {QString(), guasto}) {
        scelto = file;
        if (file.isEmpty())
            Anim->CaricaSfondo_IMGClick();
        else
            EXPECT_THROW(Anim->CaricaSfondo_IMGClick(), rtl::Errore);
        EXPECT_EQ(mappa->X(), 1);
        EXPECT_EQ(mappa->Bitmap.size(), QSize(10, 8));
        EXPECT_EQ(Anim->x_TXT->text(), "1");
    }
}

} // namespace
