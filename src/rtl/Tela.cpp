#include "Tela.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>

namespace rtl {

Tela::Tela(QImage &bitmap) : P(&bitmap)
{
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::TextAntialiasing, true);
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
    P.fillRect(QRectF(0, 0, P.device()->width(), P.device()->height()), QColor::fromRgba(argb));
    P.restore();
}

void Tela::RiempiPoligono(const TPointF *punti, int n, uint32_t argb, double opacita)
{
    if (n < 3) return;
    QPolygonF poligono;
    poligono.reserve(n);
    for (int k = 0; k < n; ++k) poligono << QPointF(punti[k].X, punti[k].Y);
    P.save();
    P.setOpacity(opacita);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor::fromRgba(argb));
    P.drawPolygon(poligono);
    P.restore();
}

void Tela::RiempiRettangolo(const QRectF &r, uint32_t argb, double opacita)
{
    P.save();
    P.setOpacity(opacita);
    P.fillRect(r, QColor::fromRgba(argb));
    P.restore();
}

void Tela::Linea(QPointF a, QPointF b, uint32_t argb, double spessore, double opacita)
{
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
    P.save();
    P.setOpacity(opacita);
    QFont font(famiglia);
    font.setPointSizeF(dimensione > 0 ? dimensione : 1.0);
    font.setBold(grassetto);
    P.setFont(font);
    P.setPen(QColor::fromRgba(argb));
    P.drawText(r, allineamento, testo);
    P.restore();
}

} // namespace rtl
