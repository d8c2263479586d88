// The eight map windows drawn from a filled state, their legends and legend drags, and the
// main window's two legends.
#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QScrollArea>
#include <functional>
#include "Ambiente.h"
#include "rtl/Errori.h"
#include "rtl/Memoria.h"
#include "rtl/Png.h"

using M = MappaAree::TipoMappaArea;

namespace {

// One map window with what the checks expect of it: a call that draws all its maps, its title, its
// height and the infix used in its child object names.
struct Finestra {
    TMappaAree *finestra;
    std::function<void()> disegna;
    const char *didascalia;
    int altezza;
    const char *infisso;
};

// The eight windows in a fixed order. The global pointers are read when this is called, so it must
// run after PreparaFinestre.
std::vector<Finestra> OttoFinestre()
{
    return {
        {AreeDiEnergiaTotale, [] { AreeDiEnergiaTotale->DisegnaAreeEnergiaTotale(); }, "Aree di collisione", 590, "Collisioni"},
        {AreeDiEnergiaMedia, [] { AreeDiEnergiaMedia->DisegnaAreeEnergiaMedia(); }, "Aree con energia media", 590, "Energia"},
        {AreeDiCollisione, [] { AreeDiCollisione->DisegnaAreeCollisione(); }, "Areee di collisione", 590, "Collisioni"},
        {AreeDiEnergiaMax, [] { AreeDiEnergiaMax->DisegnaAreeEnergiaMax(); }, "Aree con energia massima", 590, "Energia"},
        {AreeDiVettoreVelocitaTotale, [] { AreeDiVettoreVelocitaTotale->DisegnaAreeVettoreVelocitaTotale(); },
         "Aree di collisione con vettore velocita'", 590, "VettoreVelocita"},
        {AreeDiVettoreVelocitaMedia, [] { AreeDiVettoreVelocitaMedia->DisegnaAreeVettoreVelocitaMedia(); },
         "Aree di collisione con vettore velocita'", 560, "VettoreVelocita"},
        {AreeDiMorti, [] { AreeDiMorti->DisegnaAreeMorti(); }, "Numero di morti con cinture", 560, "Morti"},
        {AreeDiFeriti, [] { AreeDiFeriti->DisegnaAreeFeriti(); }, "Numero di feriti con cinture", 560, "Feriti"},
    };
}

class FinestreMappe : public ::testing::Test {
protected:
    // Each test starts from the state PreparaFinestre sets, plus a 100 × 60 work area, which is
    // 200 × 120 pixels at scale 2. The grids have 10 m cells, 20 pixels each. The windows persist
    // from one test to the next, so a test that moves something must put it back.
    void SetUp() override
    {
        ambiente::PreparaFinestre();
        MenuGEN->Dati.AreaLavoroX = 100;
        MenuGEN->Dati.AreaLavoroY = 60;
        griglie::FormaGriglie(MenuGEN->Dati, 10, 6, 10);
    }
    // Colour of one pixel of an image's bitmap.
    static QColor Pixel(TImage *img, int x, int y) { return img->Bitmap.pixelColor(x, y); }
};

TEST_F(FinestreMappe, EightWindowsShareOneLayoutNamedAfterTheirInfix)
{
    // For every window, the checks cover its title, its 980-pixel width and the object names of
    // the scroll box, map and legend of each map kind.
    for (const Finestra &f : OttoFinestre()) {
        SCOPED_TRACE(f.didascalia);
        EXPECT_EQ(f.finestra->windowTitle(), f.didascalia);
        EXPECT_EQ(f.finestra->size(), QSize(980, f.altezza));
        for (M m : MappaAree::Mappe) {
            const QString nome = QString::fromLatin1(f.infisso) + "_" + MappaAree::NomeMappa(m);
            EXPECT_EQ(f.finestra->findChild<QScrollArea *>("Disegno" + nome + "_SCR"),
                      f.finestra->Disegno_SCR[static_cast<int>(m)]);
            EXPECT_EQ(f.finestra->findChild<TImage *>("Disegno" + nome + "_IMG"), f.finestra->Mappa(m));
            EXPECT_EQ(f.finestra->findChild<TImage *>("Legenda" + nome + "_IMG"), f.finestra->Legenda(m));
        }
        // Before any drawing, the Totale legend sits at (10, 30).
        EXPECT_EQ(f.finestra->Legenda(M::Totale)->X(), 10.0f);
        EXPECT_EQ(f.finestra->Legenda(M::Totale)->Y(), 30.0f);

        // After drawing, each map is the work area at scale 2 (100 × 60 becomes 200 × 120), and
        // each legend is 260 × 230.
        f.disegna();
        for (M m : MappaAree::Mappe) {
            EXPECT_EQ(f.finestra->Mappa(m)->Bitmap.size(), QSize(200, 120));
            EXPECT_EQ(f.finestra->Legenda(m)->Bitmap.size(), QSize(260, 230));
        }
    }
    EXPECT_EQ(AreeDiMorti->Disegno_SCR[static_cast<int>(M::Totale)]->objectName(), "DisegnoMorti_Totale_SCR");
}

TEST_F(FinestreMappe, PictureSizesFollowTheScale)
{
    MenuGEN->Dati.scala = 1.5;
    MenuGEN->Dati.AreaLavoroX = 101; // 151.5 pixels: a half goes to the even neighbour
    MenuGEN->Dati.AreaLavoroY = 61;  // 91.5
    AreeDiMorti->DisegnaAreeMorti();
    // A 151.5 × 91.5 picture rounds to 152 × 92, while Width keeps the unrounded 151.5.
    EXPECT_EQ(AreeDiMorti->Mappa(M::VeicoloOstacolo)->Bitmap.size(), QSize(152, 92));
    EXPECT_EQ(AreeDiMorti->Mappa(M::VeicoloOstacolo)->Width(), 151.5f);
    // The legend scales by 1.5 / 2, so 260 × 230 becomes 195 × 172.5, and the half again goes to
    // the even 172.
    EXPECT_EQ(AreeDiMorti->Legenda(M::Totale)->Bitmap.size(), QSize(195, 172));
}

// The one positive cell is dark red, the zero cells transparent with the network and the grid
// showing through; a map without collisions is dark red everywhere.
TEST_F(FinestreMappe, CellsColouredByClassOverNetworkAndGrid)
{
    MenuGEN->Dati.AreeCollisioni[4][3][0] = 500; // row 4, column 3: centre (70, 90) pixels
    auto *ostacolo = new Ostacolo;            // covers row 3, column 8: centre (170, 70)
    ostacolo->OstacoloDisegno_Vettore_Spigoli = {TPointF{80, 30}, TPointF{90, 30}, TPointF{90, 40}, TPointF{80, 40}};
    MenuGEN->Dati.Ostacoli.AddObject("0", ostacolo);
    auto *arco = new Arco;                    // covers row 5, column 1: centre (30, 110)
    arco->ArcoDisegno_Vettore_Spigoli = {TPointF{10, 50}, TPointF{20, 50}, TPointF{20, 60}, TPointF{10, 60}};
    MenuGEN->Dati.Archi.AddObject("0", arco);

    AreeDiEnergiaTotale->DisegnaAreeEnergiaTotale();
    TImage *vv = AreeDiEnergiaTotale->Mappa(M::VeicoloVeicolo);
    TImage *vo = AreeDiEnergiaTotale->Mappa(M::VeicoloOstacolo);

    const QColor cella = Pixel(vv, 70, 90);
    // Class 9 is dark red at opacity 0.6: 0.6 × 255 ≈ 153 alpha.
    EXPECT_NEAR(cella.alpha(), 153, 2);
    EXPECT_NEAR(cella.red(), 0x8B, 2);
    EXPECT_EQ(cella.green(), 0);
    EXPECT_EQ(Pixel(vv, 145, 110).alpha(), 0) << "a zero cell is class 0";
    EXPECT_NEAR(Pixel(vv, 170, 70).alpha(), 204, 2) << "obstacle at opacity 0.8";
    EXPECT_EQ(Pixel(vv, 170, 70).red(), 0x80);
    EXPECT_NEAR(Pixel(vv, 30, 110).alpha(), 77, 2) << "arc at opacity 0.3";
    // The line at 7 cells × 20 pixels may be antialiased into either neighbouring column, so the
    // two alphas are summed.
    EXPECT_GT(Pixel(vv, 139, 110).alpha() + Pixel(vv, 140, 110).alpha(), 0) << "grid line at x = 140";

    // no obstacle collision at all: every cell of that map is class 9
    for (QPoint p : {QPoint(145, 110), QPoint(70, 90)}) {
        EXPECT_NEAR(Pixel(vo, p.x(), p.y()).alpha(), 153, 2);
        EXPECT_NEAR(Pixel(vo, p.x(), p.y()).red(), 0x8B, 2);
    }
    // the legend: white, box 0 light grey, box 9 dark red, both at 0.6
    TImage *legenda = AreeDiEnergiaTotale->Legenda(M::VeicoloVeicolo);
    EXPECT_EQ(Pixel(legenda, 250, 225), QColor(Qt::white));
    // Legend boxes are painted at 0.6 over white, so box 0's red is 0.6 × 0xD3 + 0.4 × 255.
    EXPECT_NEAR(Pixel(legenda, 30, 30).red(), 0.6 * 0xD3 + 0.4 * 255, 2);
    EXPECT_NEAR(Pixel(legenda, 30, 210).red(), 0.6 * 0x8B + 0.4 * 255, 2);
    EXPECT_NEAR(Pixel(legenda, 30, 210).green(), 0.4 * 255, 2);
}

TEST_F(FinestreMappe, NetworkCornersScaledByTheScaleTextParsedEachTime)
{
    auto *ostacolo = new Ostacolo;
    ostacolo->OstacoloDisegno_Vettore_Spigoli = {TPointF{80, 30}, TPointF{90, 30}, TPointF{90, 40}, TPointF{80, 40}};
    MenuGEN->scala_TXT->setText("1");   // edited since the analysis parsed 2
    AreeDiCollisione->DisegnaAreeCollisione();
    // Before the obstacle is added, the pixel at (85, 35) shows only its cell.
    EXPECT_NEAR(Pixel(AreeDiCollisione->Mappa(M::Totale), 85, 35).alpha(), 153, 2) << "nothing but the cell";

    MenuGEN->Dati.Ostacoli.AddObject("0", ostacolo);
    AreeDiCollisione->DisegnaAreeCollisione();
    TImage *img = AreeDiCollisione->Mappa(M::Totale);
    EXPECT_EQ(img->Bitmap.size(), QSize(200, 120)) << "the picture keeps the parsed scale";
    // Parsed as 1, the corners 80..90 land on pixels 80..90 instead of 160..180.
    EXPECT_GT(Pixel(img, 85, 35).alpha(), 200) << "obstacle drawn at 1 pixel per metre";
    // At (170, 70), where scale 2 would have put the obstacle, only the cell shows.
    EXPECT_LT(Pixel(img, 170, 70).alpha(), 160);

    // A text refused as a scale leaves every map as it was.
    TImage *prima = AreeDiCollisione->Mappa(M::VeicoloVeicolo);   // the one the background goes on
    // The copy is taken before the refused texts, so any change to the bitmap would be seen.
    const QImage disegnata = prima->Bitmap.copy();
    for (const char *testo : {"due", "0", "-1"}) {
        MenuGEN->scala_TXT->setText(testo);
        // "due" is not a number, and 0 and -1 are not positive scales; each must throw and leave
        // the picture untouched.
        EXPECT_THROW(AreeDiCollisione->DisegnaAreeCollisione(), rtl::ErroreConversione) << testo;
        EXPECT_TRUE(prima->Bitmap == disegnata) << testo;
    }
    MenuGEN->Dati.Ostacoli.Clear();
    EXPECT_NO_THROW(AreeDiCollisione->DisegnaAreeCollisione()) << "no network, the text is not parsed";
}

TEST_F(FinestreMappe, SingleCellGridIsFramedByFourLines)
{
    MenuGEN->Dati.AreaLavoroX = 30;
    MenuGEN->Dati.AreaLavoroY = 30;
    griglie::FormaGriglie(MenuGEN->Dati, 0, 0, 20); // one cell of 40 pixels in a 60-pixel picture
    MenuGEN->scala_TXT->setText("2");
    AreeDiFeriti->DisegnaAreeFeriti();
    TImage *img = AreeDiFeriti->Mappa(M::VeicoloVeicolo);
    EXPECT_NEAR(Pixel(img, 20, 30).alpha(), 153, 2) << "the cell, class 9";
    // The lines may fall on either side of x = 40 and y = 40, so both pixels are summed. At (50,
    // 50) there is only transparent picture beyond the cell.
    EXPECT_GT(Pixel(img, 39, 50).alpha() + Pixel(img, 40, 50).alpha(), 0) << "right edge at 40";
    EXPECT_GT(Pixel(img, 50, 39).alpha() + Pixel(img, 50, 40).alpha(), 0) << "bottom edge at 40";
    EXPECT_EQ(Pixel(img, 50, 50).alpha(), 0);
}

void MuoviSu(TImage *img, QPointF p, Qt::MouseButtons pulsanti)
{
    // Sends a move event at p, in the image's own coordinates, with the given buttons held and no
    // single button as its cause.
    QMouseEvent e(QEvent::MouseMove, p, img->mapToGlobal(p), Qt::NoButton, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(img, &e);
}

TEST_F(FinestreMappe, LegendDragPutsItsCentreUnderThePointer)
{
    AreeDiMorti->DisegnaAreeMorti();
    TImage *vv = AreeDiMorti->Legenda(M::VeicoloVeicolo);
    TImage *tot = AreeDiMorti->Legenda(M::Totale);
    // Both legends are first put at a known place, because the windows persist between tests.
    vv->SetPosition(10, 30);
    tot->SetPosition(10, 30);

    // A move with no button held leaves the legend where it is.
    MuoviSu(vv, QPointF(50, 50), Qt::NoButton);
    EXPECT_EQ(vv->X(), 10.0f);
    EXPECT_EQ(vv->Y(), 30.0f);

    // With the left button held, the legend moves so that its centre (130, 115 of 260 × 230) comes
    // under the pointer: x becomes 10 + 200 − 130 = 80 and y becomes 30 + 100 − 115 = 15.
    MuoviSu(vv, QPointF(200, 100), Qt::LeftButton);
    EXPECT_EQ(vv->X(), 10.0f + 200 - 130);
    EXPECT_EQ(vv->Y(), 30.0f + 100 - 115);
    EXPECT_EQ(tot->X(), 10.0f) << "another legend stays";

    // The right button alone moves nothing. Left and right together count as a drag, taking x to
    // 80 + 0 − 130 = −50 and y to 15 − 115 = −100.
    AreeDiMorti->Legenda_IMGMouseMove(M::VeicoloVeicolo, Qt::RightButton, 0, 0);
    EXPECT_EQ(vv->X(), 80.0f);
    AreeDiMorti->Legenda_IMGMouseMove(M::VeicoloVeicolo, Qt::LeftButton | Qt::RightButton, 0, 0);
    EXPECT_EQ(vv->X(), 80.0f - 130) << "not limited to the scroll box";

    AreeDiMorti->DisegnaAreeMorti();
    EXPECT_EQ(vv->X(), -50.0f) << "kept through the next drawing";
    EXPECT_EQ(vv->Y(), -100.0f);
}

TEST_F(FinestreMappe, LegendStaysWithinReachOnAShortMapAndWhenDraggedBeyondIt)
{
    // A map 20 pixels high under a legend 230 high: its last class box must still show.
    MenuGEN->Dati.AreaLavoroY = 10;
    // The grids are formed again so that they match the 10 m high area.
    griglie::FormaGriglie(MenuGEN->Dati, 10, 1, 10);
    TImage *legenda = AreeDiMorti->Legenda(M::Totale);
    QScrollArea *scr = AreeDiMorti->Disegno_SCR[static_cast<int>(M::Totale)];
    legenda->SetPosition(10, 30);
    AreeDiMorti->DisegnaAreeMorti();
    // The window is shown and events are processed so that the scroll box is laid out and its
    // viewport can be grabbed.
    AreeDiMorti->show();
    QApplication::processEvents();

    // What the scroll box shows at the centre of the last box, (30, 210) in the legend.
    auto ultimaClasse = [&] {
        // The legend point is mapped into the viewport and read from a grab of what the scroll box
        // really shows.
        const QPoint p = legenda->mapTo(scr->viewport(), QPoint(30, 210));
        return scr->viewport()->grab().toImage().pixelColor(p);
    };
    // Box 9 is expected at 0.6 over white, within 3 per channel.
    const QColor atteso = QColor::fromRgba(MappaAree::ScalaColoriAree[9]);
    auto vicino = [&](const QColor &c) {
        return std::abs(c.red() - (0.6 * atteso.red() + 0.4 * 255)) <= 3
               && std::abs(c.green() - (0.6 * atteso.green() + 0.4 * 255)) <= 3;
    };
    EXPECT_TRUE(vicino(ultimaClasse())) << ultimaClasse().name().toStdString();

    // Dragged right and down, far past the map and the scroll box, it can be scrolled to.
    AreeDiMorti->Legenda_IMGMouseMove(M::Totale, Qt::LeftButton, 800, 600);
    // The drag has taken the legend far beyond the 200-pixel-wide map.
    ASSERT_GT(legenda->X(), 600.0f);
    // The scroll box is scrolled so the legend is visible, and then its last box must show.
    scr->ensureWidgetVisible(legenda, 0, 0);
    EXPECT_TRUE(vicino(ultimaClasse())) << ultimaClasse().name().toStdString();

    // The window is hidden and the legend put back for later tests.
    AreeDiMorti->hide();
    legenda->SetPosition(10, 30);
}

TEST_F(FinestreMappe, MainWindowLegendSizes)
{
    struct Caso { double scala; QSize energie, tipi; };
    // Both main-window legends scale with half the scale. At 2 they are 240 × 230 and 200 × 85. At
    // 1.5, 172.5 and 63.75 round to 172 and 64; at 3, 127.5 rounds to 128.
    for (const Caso &c : {Caso{2, {240, 230}, {200, 85}}, Caso{1.5, {180, 172}, {150, 64}},
                          Caso{3, {360, 345}, {300, 128}}}) {
        SCOPED_TRACE(c.scala);
        MenuGEN->Dati.scala = c.scala;
        AreeDiEnergiaTotale->DisegnaTestoIntestazioneTipicollisioni();
        AreeDiEnergiaTotale->DisegnaTestoIntestazioneEnergie();
        EXPECT_EQ(MenuGEN->LegendaCollisioni_IMG->Bitmap.size(), c.energie);
        EXPECT_EQ(MenuGEN->LegendaTipi_IMG->Bitmap.size(), c.tipi);
    }
    // Back to scale 2 for the colour checks.
    MenuGEN->Dati.scala = 2;
    AreeDiEnergiaTotale->DisegnaTestoIntestazioneEnergie();
    const QColor classe0 = MenuGEN->LegendaCollisioni_IMG->Bitmap.pixelColor(30, 30);
    // Class 0 of the main legend is a fixed dark green 0x64 at 0.6 over white: green is 0.6 × 0x64
    // + 0.4 × 255, and red is only the white share.
    EXPECT_NEAR(classe0.green(), 0.6 * 0x64 + 0.4 * 255, 2) << "fixed dark green over white";
    EXPECT_NEAR(classe0.red(), 0.4 * 255, 2);
    AreeDiEnergiaTotale->DisegnaTestoIntestazioneTipicollisioni();
    const QColor sinistra = MenuGEN->LegendaTipi_IMG->Bitmap.pixelColor(30, 50);
    // The left box of the collision-types legend is blue at 0.6 over white.
    EXPECT_NEAR(sinistra.blue(), 255, 2);
    EXPECT_NEAR(sinistra.red(), 0.4 * 255, 2);
}

TEST_F(FinestreMappe, LegendTextIsSizedInPixelsOfThePicture)
{
    // The last energy row starts with "E" at (50, 200) legend units; nothing else is drawn in
    // that corner, so the inked rows there are the capital's height.
    for (double scala : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scala);
        MenuGEN->Dati.scala = scala;
        AreeDiEnergiaTotale->DisegnaTestoIntestazioneEnergie();
        const QImage &legenda = MenuGEN->LegendaCollisioni_IMG->Bitmap;
        // ls is half the scale, and 14-pixel text is drawn at 14 × ls pixels, so at scale 3 it is
        // 21 pixels.
        const double ls = scala / 2, pixel = 14 * ls;
        int alto = legenda.height(), basso = -1;
        // Only a corner starting at (50, 200) × ls and half a font size wide is scanned, and any
        // non-white pixel there counts as ink.
        for (int y = static_cast<int>(200 * ls); y < legenda.height(); ++y)
            for (int x = static_cast<int>(50 * ls); x < 50 * ls + 0.5 * pixel; ++x)
                if (legenda.pixel(x, y) != 0xFFFFFFFFu) {
                    alto = std::min(alto, y);
                    basso = std::max(basso, y);
                }
        QFont font(MappaAree::FontMappe);
        font.setPixelSize(14);
        // The expected height is the capital height of a 14-pixel font scaled by ls. The tolerance
        // of 1.2 pixels allows for antialiased edges.
        const double maiuscola = QFontMetricsF(font).capHeight() * ls;
        EXPECT_NEAR(basso - alto + 1, maiuscola, 1.2) << "a " << pixel << "-pixel font";
    }
}

} // namespace

namespace {

// A map as it was painted whole on one picture with one painter: the network, the grid lines,
// the cells row by row and the title; sc is the scale as typed, which scales the network.
QImage MappaIntera(const ContestoAnalisi &g, const TMappaAree &f, M m, Real sc)
{
    // s is the stored scale that sizes the picture, the grid and the cells; sc scales only the
    // network corners.
    const Real s = g.scala, L = g.LatoArea;
    const float larghezza = static_cast<float>(g.AreaLavoroX * s), altezza = static_cast<float>(g.AreaLavoroY * s);
    QImage atteso(rtl::DimensioneBitmap(QSizeF(larghezza, altezza)), QImage::Format_ARGB32_Premultiplied);
    rtl::Tela tela(atteso);
    // The picture starts fully transparent, so pixels nothing covers keep alpha 0.
    tela.Pulisci(0);
    // Each network polygon is mid grey, at the given opacity, with its corners multiplied by sc.
    auto poligono = [&](const std::array<TPointF, 4> &c, double opacita) {
        TPointF p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = {static_cast<float>(c[k].X * sc), static_cast<float>(c[k].Y * sc)};
        tela.RiempiPoligono(p, 4, 0xFF808080, opacita);
    };
    // Arcs go first at 0.3, obstacles over them at 0.8, and then the grid lines and cells over
    // both.
    for (int a = 0; a < g.Archi.Count(); ++a)
        poligono(g.Archi.Objects(a)->ArcoDisegno_Vettore_Spigoli, 0.3);
    for (int o = 0; o < g.Ostacoli.Count(); ++o)
        poligono(g.Ostacoli.Objects(o)->OstacoloDisegno_Vettore_Spigoli, 0.8);
    // For each index, the lines at both that cell's boundary and the next one are drawn, in that
    // order.
    for (Integer i = 0; i <= g.NumFiliX; ++i)
        for (Integer x : {i, i + 1})
            tela.Linea(QPointF(x * s * L, 0), QPointF(x * s * L, altezza), 0xFFD3D3D3, 1, 1);
    for (Integer j = 0; j <= g.NumFiliY; ++j)
        for (Integer y : {j, j + 1})
            tela.Linea(QPointF(0, y * s * L), QPointF(larghezza, y * s * L), 0xFFD3D3D3, 1, 1);
    // The class range depends on the window's statistic and the map kind, the same inputs
    // ValoreCella reads per cell.
    const auto r = MappaAree::CalcolaIntervallo(g, f.Parametri().Statistica, m);
    for (Integer j = 0; j <= g.NumFiliY; ++j)
        for (Integer i = 0; i <= g.NumFiliX; ++i) {
            const Real v = MappaAree::ValoreCella(g, f.Parametri().Statistica, m, j, i);
            // Each cell is filled with its class colour at 0.6.
            tela.RiempiRettangolo(QRectF(QPointF(i * s * L, j * s * L), QPointF((i + 1) * s * L, (j + 1) * s * L)),
                                  MappaAree::ScalaColoriAree[MappaAree::ClasseColore(v, r.Minimo, r.Passo)], 0.6);
        }
    // The title box runs from (5,5) to (400,25) times s, in a 14 × s font, dark green.
    tela.Testo(QRectF(QPointF(5 * s, 5 * s), QPointF(400 * s, 25 * s)), f.Parametri().Titoli[static_cast<int>(m)],
               MappaAree::FontMappe, 14 * s, 0xFF006400);
    return atteso;
}

// A map's legend as it was painted on the user-interface thread.
QImage LegendaIntera(const ContestoAnalisi &g, const TMappaAree &f, M m)
{
    // The legend works at half the map scale.
    const double ls = 0.5 * g.scala;
    QImage atteso(rtl::DimensioneBitmap(MappaAree::LegendaMappa.Controllo(ls)), QImage::Format_ARGB32_Premultiplied);
    atteso.fill(Qt::white);
    const auto r = MappaAree::CalcolaIntervallo(g, f.Parametri().Statistica, m);
    std::array<Cardinal, 10> colori = MappaAree::ScalaColoriAree;
    // Box 0 of the legend is light grey instead of the map's class 0 colour.
    colori[0] = 0xFFD3D3D3;
    QStringList testi;
    for (Integer k = 0; k <= 9; ++k)
        testi << MappaAree::TestoRigaLegenda(k, r.Minimo, r.Passo);
    rtl::Tela tela(atteso);
    // Ten rows, classes 0 to 9, each with its box and its range text, drawn on the white ground.
    MappaAree::DisegnaVociLegenda(tela, ls, 280, "Energy color gradient", colori.data(), testi);
    return atteso;
}

QImage Decodificata(const QString &percorso)
{
    // Converted to ARGB32 so a file read from disk compares pixel for pixel with a converted
    // reference.
    return QImage(percorso).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(FinestreMappe, MapsMadeInBandsGiveThePixelsOfAWholePlainDrawing)
{
    // A network with slanted edges and values over every class, so that antialiased edges, the
    // grid lines and every cell colour show; at 3.3 pixels a metre the cell edges are fractional.
    ContestoAnalisi &g = MenuGEN->Dati;
    for (int j = 0; j <= g.NumFiliY; ++j)
        for (int i = 0; i <= g.NumFiliX; ++i)
            for (int k = 0; k < 4; ++k) {
                // (i × 7 + j × 3 + k) mod 11 covers 0..10 across cells and kinds, so zero cells
                // and every class occur. For example, i = 2, j = 1, k = 0 gives 17 mod 11 = 6.
                const Real v = (i * 7 + j * 3 + k) % 11;
                g.AreeCollisioni[j][i][k] = v * 1000.5;
                g.AreeEnergia_Max[j][i][k] = v * 300.25;
                g.AreeVettVelocita[j][i][k] = v * 2.5;
                g.AreeMorti[j][i][k] = v / 10;
                g.AreeFeriti[j][i][k] = v / 7;
                g.NumeroCollisioni[j][i][k] = static_cast<Integer>(v);
            }
    auto *arco = new Arco;
    arco->ArcoDisegno_Vettore_Spigoli = {TPointF{3.3f, 5}, TPointF{70, 21.7f}, TPointF{68, 30}, TPointF{2, 12.1f}};
    g.Archi.AddObject("0", arco);
    auto *ostacolo = new Ostacolo;
    ostacolo->OstacoloDisegno_Vettore_Spigoli = {TPointF{40, 40}, TPointF{90.5f, 44}, TPointF{90, 45.3f}, TPointF{40, 41}};
    g.Ostacoli.AddObject("0", ostacolo);
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // The windows' saves go under this temporary folder.
    g.CartellaDelFile = cartella.path();

    std::vector<TMappaAree *> finestre;
    for (const Finestra &f : OttoFinestre())
        finestre.push_back(f.finestra);
    for (Real scala : {2.0, 3.3}) {
        SCOPED_TRACE(scala);
        g.scala = scala;
        MenuGEN->scala_TXT->setText(rtl::FloatToStr(scala));
        MappaAree::DisegnaFinestre(finestre);
        // Only the first window holds its pictures; the others make them when shown.
        EXPECT_FALSE(AreeDiEnergiaTotale->Mappa(M::Totale)->Bitmap.isNull());
        EXPECT_TRUE(AreeDiFeriti->Mappa(M::Totale)->Bitmap.isNull());
        EXPECT_TRUE(AreeDiFeriti->Legenda(M::Totale)->Bitmap.isNull());
        MenuGEN->scala_TXT->setText("1");   // edited after the drawing: shown later, nothing changes

        // The same maps painted in bands of 7 rows, on a picture of their own and through the
        // PNG writer.
        const auto sfondo = MappaAree::DisegnaSfondoMappe(g, scala, static_cast<float>(g.AreaLavoroX * scala),
                                                          static_cast<float>(g.AreaLavoroY * scala));
        // Each window is shown, which makes its pictures, and then saves them with an empty path
        // argument.
        for (TMappaAree *f : finestre) {
            f->show();
            f->SalvaImmagini(QString());
            for (M m : MappaAree::Mappe) {
                SCOPED_TRACE(f->windowTitle().toStdString() + " " + MappaAree::NomeMappa(m).toStdString());
                const QImage atteso = MappaIntera(g, *f, m, scala);
                // The shown map must match the whole reference exactly.
                EXPECT_TRUE(f->Mappa(m)->Bitmap == atteso) << "shown after the drawing";

                rtl::ImmagineABande bande = MappaAree::ImmagineMappa(
                    sfondo, std::make_shared<const MappaAree::CelleMappa>(MappaAree::CalcolaCelleMappa(
                                g, f->Parametri().Statistica, m, f->Parametri().Titoli[static_cast<int>(m)])));
                // Seven rows per band puts band borders inside cells and across the slanted
                // network edges.
                bande.AltezzaBanda = 7;
                QImage intera(bande.Dimensione, QImage::Format_ARGB32_Premultiplied);
                QImage *bitmap = &intera;
                // DisegnaIntere paints every band of the map into the one picture.
                rtl::DisegnaIntere({&bande, 1}, {&bitmap, 1});
                EXPECT_TRUE(intera == atteso) << "drawn whole in bands";
                QByteArray png;
                QBuffer uscita(&png);
                uscita.open(QIODevice::WriteOnly);
                ASSERT_TRUE(rtl::ScriviPng(bande, uscita));
                const QImage argb = atteso.convertToFormat(QImage::Format_ARGB32);
                // The PNG written band by band must decode to the reference's pixels.
                EXPECT_TRUE(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32) == argb) << "encoded in bands";

                // The legend as shown, and the window's own saves of both.
                const QImage legenda = LegendaIntera(g, *f, m);
                EXPECT_TRUE(f->Legenda(m)->Bitmap == legenda);
                auto salvata = [&](bool l) {
                    // Files are named from the window's prefix, the map kind and the legend flag,
                    // plus "3" and "0", the texts PreparaFinestre puts in TempoDistrazione_TXT and
                    // LimiteEnergiaMinima_TXT.
                    return Decodificata(cartella.path() + "/Tabelle/" +
                                        MappaAree::NomeFile(f->Parametri().PrefissoFile, m, l, "3", "0", ".png"));
                };
                EXPECT_TRUE(salvata(false) == argb);
                EXPECT_TRUE(salvata(true) == legenda.convertToFormat(QImage::Format_ARGB32));
            }
            // Hiding the window releases its pictures, which the check after the loop confirms.
            f->hide();
        }
        EXPECT_TRUE(AreeDiFeriti->Mappa(M::Totale)->Bitmap.isNull()) << "closed, it gives its pictures back";
    }
}
