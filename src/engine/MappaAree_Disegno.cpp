/*
 * Paints the area maps in bands of rows. DisegnaSfondoMappe paints the shared background once,
 * whole, and keeps the scale, cell side and grid counts beside it. CalcolaCelleMappa turns a
 * statistic into a colour class per cell plus the legend texts. ImmagineMappa joins the two into a
 * band painter that copies background rows and paints cells and title over them; both painters
 * size their bands with AltezzaBanda.
 */
#include "MappaAree_Disegno.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "rtl/Memoria.h"
#include "rtl/Tela.h"

namespace MappaAree {

const QString FontMappe = QStringLiteral("Times New Roman");

namespace {

// Rows of a band: a megabyte's worth and at least 64, and four cells, so that few cells are
// painted in two bands; at most 16 megabytes' worth unless 64 rows are more.
int AltezzaBanda(int larghezza, Real latoCella)
{
    // Rows per megabyte of 4-byte pixels. Example: a width of 1024 gives 256, so with a cell side
    // of 50 (200 rows) the band is 256 rows, under the cap of 4096; a width of 8192 gives 32, so
    // 64 rows are used, capped at 512.
    const double perMegabyte = (1 << 20) / (4.0 * std::max(larghezza, 1));
    const double righe = std::max({64.0, 4 * latoCella, perMegabyte});
    return static_cast<int>(std::min(righe, std::max(64.0, 16 * perMegabyte)));
}

// The network and the grid lines. The network is scaled by the option as typed (sc), the grid by
// the analysis's scale.
void DisegnaSfondo(rtl::Tela &tela, const StatoMenuGE &g, Real sc, float larghezza, float altezza)
{
    // Grey fill of four corners scaled by sc; obstacles are filled after the arcs, at 0.8 against
    // 0.3, so they lie over them.
    auto riempi = [&](const std::array<TPointF, 4> &spigoli, double opacita) {
        TPointF p[4];
        for (int c = 0; c < 4; ++c) {
            p[c].X = static_cast<float>(spigoli[c].X * sc);
            p[c].Y = static_cast<float>(spigoli[c].Y * sc);
        }
        tela.RiempiPoligono(p, 4, 0xFF808080, opacita);
    };
    for (int a = 0; a < g.Archi.Count(); ++a)
        riempi(g.Archi.Objects(a)->ArcoDisegno_Vettore_Spigoli, 0.3);
    for (int o = 0; o < g.Ostacoli.Count(); ++o)
        riempi(g.Ostacoli.Objects(o)->OstacoloDisegno_Vettore_Spigoli, 0.8);

    const Real s = g.scala, L = g.LatoArea;
    const Cardinal grigioChiaro = 0xFFD3D3D3;
    // Each cell draws both its borders, so lines fall at 0 to (NumFiliX + 1)·s·L and each inner
    // line is drawn twice; the rows do the same in y.
    for (Integer i = 0; i <= g.NumFiliX; ++i)
        for (Integer x : {i, i + 1})
            tela.Linea(QPointF(x * s * L, 0), QPointF(x * s * L, altezza), grigioChiaro, 1, 1);
    for (Integer j = 0; j <= g.NumFiliY; ++j)
        for (Integer y : {j, j + 1})
            tela.Linea(QPointF(0, y * s * L), QPointF(larghezza, y * s * L), grigioChiaro, 1, 1);
}

} // namespace

std::shared_ptr<const SfondoMappe> DisegnaSfondoMappe(const StatoMenuGE &g, Real scalaRete, float larghezza,
                                                      float altezza)
{
    auto sfondo = std::make_shared<SfondoMappe>();
    sfondo->Immagine = rtl::NuovaImmagine(rtl::DimensioneBitmap(QSizeF(larghezza, altezza)));
    // Scale, side and counts go with the picture so that ImmagineMappa can lay out the cells
    // without the state.
    sfondo->Scala = g.scala;
    sfondo->Lato = g.LatoArea;
    sfondo->NumFiliX = g.NumFiliX;
    sfondo->NumFiliY = g.NumFiliY;
    const QSize dimensione = sfondo->Immagine.size();
    rtl::ImmagineABande bande;
    bande.Dimensione = dimensione;
    bande.PrimaBanda = bande.AltezzaBanda = AltezzaBanda(dimensione.width(), g.scala * g.LatoArea);
    // Each band is cleared and the whole background is drawn through a canvas given the band's
    // first row and the full picture's size.
    bande.Disegna = [&](QImage &banda, int y0, int) {
        rtl::Tela tela(banda, y0, dimensione);
        tela.Pulisci(0x00000000);
        DisegnaSfondo(tela, g, scalaRete, larghezza, altezza);
    };
    QImage *immagine = &sfondo->Immagine;
    rtl::DisegnaIntere({&bande, 1}, {&immagine, 1});
    return sfondo;
}

CelleMappa CalcolaCelleMappa(const StatoMenuGE &g, const StatisticaArea &st, TipoMappaArea m,
                             const QString &titolo)
{
    CelleMappa c;
    const IntervalloValori intervallo = CalcolaIntervallo(g, st, m);
    // Row by row, j outer: cell (j, i) sits at j·(NumFiliX + 1) + i, the index ImmagineMappa
    // reads.
    c.Classi.reserve((static_cast<size_t>(g.NumFiliY) + 1) * (static_cast<size_t>(g.NumFiliX) + 1));
    for (Integer j = 0; j <= g.NumFiliY; ++j)
        for (Integer i = 0; i <= g.NumFiliX; ++i)
            c.Classi.push_back(static_cast<uint8_t>(
                ClasseColore(ValoreCella(g, st, m, j, i), intervallo.Minimo, intervallo.Passo)));
    c.Titolo = titolo;
    for (Integer k = 0; k <= 9; ++k)
        c.TestiLegenda << TestoRigaLegenda(k, intervallo.Minimo, intervallo.Passo);
    return c;
}

rtl::ImmagineABande ImmagineMappa(std::shared_ptr<const SfondoMappe> sfondo,
                                  std::shared_ptr<const CelleMappa> celle)
{
    rtl::ImmagineABande immagine;
    immagine.Dimensione = sfondo->Immagine.size();
    immagine.AltezzaBanda = AltezzaBanda(immagine.Dimensione.width(), sfondo->Scala * sfondo->Lato);
    // The title lies within the first band, so that every glyph is placed as on the whole picture.
    immagine.PrimaBanda = std::max(immagine.AltezzaBanda, static_cast<int>(std::ceil(40 * sfondo->Scala)));
    // The shared pointers are captured by value, keeping both parts alive as long as the painter;
    // background rows are copied whole, so a band row must be as wide as the background.
    immagine.Disegna = [sfondo, celle](QImage &banda, int y0, int n) {
        const QImage &fondo = sfondo->Immagine;
        const size_t byte = 4 * static_cast<size_t>(fondo.width());
        for (int y = y0; y < y0 + n; ++y)
            std::memcpy(banda.scanLine(y - y0), fondo.constScanLine(y), byte);

        const Real s = sfondo->Scala, L = sfondo->Lato;
        rtl::Tela tela(banda, y0, fondo.size());
        // the rows of cells that reach the band, a row at a time as on the whole picture
        const Real lato = s * L;
        // Cell rows reach two pixels and one cell beyond each band edge, so cell edges that spill
        // across a band border are painted too. Example: side 50, y0 256, n 256 gives rows 4 to
        // 11.
        const Integer primaRiga = std::max<Integer>(0, static_cast<Integer>(std::floor((y0 - 2) / lato)) - 1);
        const Integer ultimaRiga =
            std::min<Integer>(sfondo->NumFiliY, static_cast<Integer>(std::floor((y0 + n + 2) / lato)) + 1);
        const Integer colonne = sfondo->NumFiliX + 1;
        std::vector<QRectF> rettangoli(static_cast<size_t>(colonne));
        std::vector<uint32_t> colori(static_cast<size_t>(colonne));
        for (Integer j = primaRiga; j <= ultimaRiga; ++j) {
            for (Integer i = 0; i < colonne; ++i) {
                rettangoli[i] = QRectF(QPointF(i * s * L, j * s * L), QPointF((i + 1) * s * L, (j + 1) * s * L));
                colori[i] = ScalaColoriAree[celle->Classi[static_cast<size_t>(j) * colonne + i]];
            }
            tela.RiempiRettangoli(rettangoli, colori, 0.6);
        }
        // Only the first band, at least 40·Scala rows tall by PrimaBanda, gets the title, whose
        // box ends at 25·Scala.
        if (y0 == 0)
            tela.Testo(QRectF(QPointF(5 * s, 5 * s), QPointF(400 * s, 25 * s)), celle->Titolo, FontMappe,
                       14 * s, 0xFF006400);
    };
    return immagine;
}

} // namespace MappaAree
