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
    // The same on a band of a picture of size intera: banda holds the picture's rows from y0 on,
    // and every coordinate is given in the whole picture's pixels. The painter moves by whole
    // rows, so the band gets the pixels one painter over the whole picture would give it; what
    // lies beyond the band is left out, and every other choice is the one the whole picture makes.
    Tela(QImage &banda, int y0, QSize intera);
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
    double Alto, Basso;   // the band's rows, in the picture's pixels
    QSizeF Intera;        // the whole picture's size
};

} // namespace rtl
