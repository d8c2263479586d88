/*
 * Draws every obstacle and arc of the road network as a filled quadrilateral on both the energy
 * picture and the drift-type picture. The corners are multiplied by the drawing scale. Obstacles
 * use GrigioScuro at 0.8 opacity and arcs use Grigio at 0.3.
 */
#include "DisegnoRete.h"
#include "rtl/Tela.h"

namespace {

constexpr uint32_t GrigioScuro = 0xFFA9A9A9;
constexpr uint32_t Grigio = 0xFF808080;

// One scene per element and picture: the energy drawing opens first and closes last.
void DisegnaPoligono(QImage &disegno, QImage &sbandamenti, Real scala,
                     const std::array<TPointF, 4> &spigoli, uint32_t colore, double opacita)
{
    // Each corner is scaled and stored as a float, the precision the canvas polygon takes.
    TPointF p[4];
    for (int i = 0; i < 4; ++i) {
        p[i].X = static_cast<Single>(spigoli[static_cast<size_t>(i)].X * scala);
        p[i].Y = static_cast<Single>(spigoli[static_cast<size_t>(i)].Y * scala);
    }
    rtl::Tela d(disegno);
    rtl::Tela s(sbandamenti);
    d.RiempiPoligono(p, 4, colore, opacita);
    s.RiempiPoligono(p, 4, colore, opacita);
}

} // namespace

void DisegnaOstacoli(QImage &disegno, QImage &sbandamenti, Real scala,
                     const rtl::TStringList<Ostacolo> &ostacoli)
{
    // Elements are drawn in list order, so a later one paints over an earlier one where they
    // overlap.
    for (int i = 0; i < ostacoli.Count(); ++i)
        DisegnaPoligono(disegno, sbandamenti, scala,
                        ostacoli.Oggetto(i)->OstacoloDisegno_Vettore_Spigoli, GrigioScuro, 0.8);
}

void DisegnaArchi(QImage &disegno, QImage &sbandamenti, Real scala,
                  const rtl::TStringList<Arco> &archi)
{
    for (int i = 0; i < archi.Count(); ++i)
        DisegnaPoligono(disegno, sbandamenti, scala, archi.Oggetto(i)->ArcoDisegno_Vettore_Spigoli,
                        Grigio, 0.3);
}
