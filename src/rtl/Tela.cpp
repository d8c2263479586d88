#include "Tela.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace rtl {

Tela::Tela(QImage &bitmap) : P(&bitmap), Alto(0), Basso(bitmap.height()), Intera(bitmap.size())
{
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::TextAntialiasing, true);
}

Tela::Tela(QImage &banda, int y0, QSize intera) : Tela(banda)
{
    Alto = y0;
    Basso = y0 + banda.height();
    Intera = intera;
    P.translate(0, -y0);
}

bool Tela::Tocca(const QRectF &ingombro) const
{
    if (!P.isActive())
        return false;   // a bitmap without pixels
    // two pixels of margin for the antialiased edges
    return ingombro.bottom() >= Alto - 2.0 && ingombro.top() <= Basso + 2.0;
}

Tela::~Tela()
{
    if (P.isActive()) P.end();
}

void Tela::Pulisci(uint32_t argb)
{
    P.save();
    P.setCompositionMode(QPainter::CompositionMode_Source);
    P.setOpacity(1.0);
    P.fillRect(QRectF(0, Alto, Intera.width(), Basso - Alto), QColor::fromRgba(argb));
    P.restore();
}

namespace {

// The part of a polygon inside a rectangle (Sutherland-Hodgman, one side at a time).
QPolygonF Ritaglia(QPolygonF poligono, const QRectF &r)
{
    auto lato = [&](auto dentro, auto incrocio) {
        QPolygonF uscita;
        for (qsizetype i = 0; i < poligono.size(); ++i) {
            const QPointF &a = poligono[i], &b = poligono[(i + 1) % poligono.size()];
            if (dentro(a))
                uscita << a;
            if (dentro(a) != dentro(b))
                uscita << incrocio(a, b);
        }
        poligono = uscita;
    };
    auto suX = [](double x) {
        return [x](const QPointF &a, const QPointF &b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    auto suY = [](double y) {
        return [y](const QPointF &a, const QPointF &b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    lato([&](const QPointF &p) { return p.x() >= r.left(); }, suX(r.left()));
    lato([&](const QPointF &p) { return p.x() <= r.right(); }, suX(r.right()));
    lato([&](const QPointF &p) { return p.y() >= r.top(); }, suY(r.top()));
    lato([&](const QPointF &p) { return p.y() <= r.bottom(); }, suY(r.bottom()));
    return poligono;
}

} // namespace

void Tela::RiempiPoligono(const TPointF *punti, int n, uint32_t argb, double opacita)
{
    if (n < 3) return;
    QPolygonF poligono;
    poligono.reserve(n);
    bool finito = true;
    for (int k = 0; k < n; ++k) {
        poligono << QPointF(punti[k].X, punti[k].Y);
        finito = finito && std::isfinite(punti[k].X) && std::isfinite(punti[k].Y);
    }
    // Qt's rasteriser can spend seconds on one shape with coordinates far beyond the picture:
    // a shape wholly outside colours nothing, and one reaching far out is cut at a distance
    // where the cut cannot show. Both are judged on the whole picture, whatever band is painted.
    if (finito && P.transform() == QTransform::fromTranslate(0, -Alto) && P.device()) {
        const double w = Intera.width(), h = Intera.height();
        const QRectF ingombro = poligono.boundingRect();
        if (!ingombro.intersects(QRectF(-2, -2, w + 4, h + 4)) || !Tocca(ingombro))
            return;
        const double margine = std::max(w, h) + 1024;
        const QRectF lontano(-margine, -margine, w + 2 * margine, h + 2 * margine);
        if (!lontano.contains(ingombro)) {
            poligono = Ritaglia(poligono, lontano);
            if (poligono.size() < 3)
                return;
        }
    }
    P.save();
    P.setOpacity(opacita);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor::fromRgba(argb));
    P.drawPolygon(poligono);
    P.restore();
}

void Tela::RiempiRettangolo(const QRectF &r, uint32_t argb, double opacita)
{
    RiempiRettangoli({&r, 1}, {&argb, 1}, opacita);
}

void Tela::RiempiRettangoli(std::span<const QRectF> r, std::span<const uint32_t> argb, double opacita)
{
    P.save();
    P.setOpacity(opacita);
    // A transparent fill over what lies below changes nothing: Qt would go through the state
    // only to draw no pixel.
    const bool sopra = P.compositionMode() == QPainter::CompositionMode_SourceOver;
    for (size_t k = 0; k < r.size(); ++k)
        if ((qAlpha(argb[k]) != 0 || !sopra) && Tocca(r[k]))
            P.fillRect(r[k], QColor::fromRgba(argb[k]));
    P.restore();
}

void Tela::Linea(QPointF a, QPointF b, uint32_t argb, double spessore, double opacita)
{
    if (!Tocca(QRectF(a, b).normalized().adjusted(0, -spessore, 0, spessore)))
        return;
    P.save();
    P.setOpacity(opacita);
    QPen penna(QColor::fromRgba(argb));
    penna.setWidthF(spessore);
    penna.setCapStyle(Qt::FlatCap);
    P.setPen(penna);
    P.drawLine(a, b);
    P.restore();
}

void Tela::Testo(const QRectF &r, const QString &testo, const QString &famiglia, double dimensione,
                 uint32_t argb, int allineamento, bool grassetto, double opacita)
{
    if (!P.isActive())
        return;   // a bitmap without pixels
    P.save();
    P.setOpacity(opacita);
    // The size is in pixels of the bitmap, whatever its resolution; a point size would grow
    // with the resolution (size 14 became a 19-pixel font at 96 dpi). QFont takes whole pixel
    // sizes only, so a fractional one goes through the points of this bitmap.
    QFont font(famiglia);
    const double pixel = dimensione > 0 ? dimensione : 1.0;
    font.setPointSizeF(pixel * 72.0 / P.device()->logicalDpiY());
    font.setBold(grassetto);
    P.setFont(font);
    P.setPen(QColor::fromRgba(argb));
    P.drawText(r, allineamento, testo);
    P.restore();
}

} // namespace rtl
