#pragma once
// One canvas helper so that every picture is painted the same way: filled polygons and
// rectangles with a colour and an opacity, lines with a thickness, text in a rectangle.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <span>
#include "Tipi.h"

namespace rtl {

class Tela {
public:
    // Begin-scene: paints on the bitmap until the object is destroyed (end-scene).
    explicit Tela(QImage &bitmap);
    // The same on a band of rows y0 .. y0 + righe - 1 of a picture of size intera: bitmap holds
    // the picture's rows from origine (at most y0), and every coordinate is given in the whole
    // picture's pixels. What lies beyond the band is left out, and every other choice is the one
    // painting the whole picture makes. With origine 0 (a view of the whole picture's pixels)
    // the band gets exactly the whole picture's pixels; with origine y0 (a band on its own) the
    // shapes that reach above the band may differ in their antialiasing, but rectangles and
    // lines along the axes do not.
    Tela(QImage &bitmap, int origine, int y0, int righe, QSize intera);
    ~Tela();
    Tela(const Tela &) = delete;
    Tela &operator=(const Tela &) = delete;
    void Pulisci(uint32_t argb);   // clear to a colour ($00000000 for transparent)
    void RiempiPoligono(const TPointF *punti, int n, uint32_t argb, double opacita);
    void RiempiRettangolo(const QRectF &r, uint32_t argb, double opacita);
    // The same for many rectangles, each with its colour, under one state of the painter: the
    // same pixels as one call each, without copying the state for every one.
    void RiempiRettangoli(std::span<const QRectF> r, std::span<const uint32_t> argb, double opacita);
    void Linea(QPointF a, QPointF b, uint32_t argb, double spessore, double opacita);
    // Font family and size in pixels of the bitmap; alignment flags of Qt.
    void Testo(const QRectF &r, const QString &testo, const QString &famiglia, double dimensione,
               uint32_t argb, int allineamento = Qt::AlignLeft | Qt::AlignTop, bool grassetto = false,
               double opacita = 1.0);
private:
    // False for a shape whose bounding box lies wholly beyond the band: it would colour nothing.
    bool Tocca(const QRectF &ingombro) const;
    QPainter P;
    int Origine = 0;
    double Alto, Basso;   // the band's rows, in the picture's pixels
    QSizeF Intera;        // the whole picture's size
};

} // namespace rtl
