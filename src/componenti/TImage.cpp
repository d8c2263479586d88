/*
 * A control with float size and position that paints its bitmap: the setters store the floats, and
 * Aggiorna maps them onto the widget's integer geometry and repaints. Mouse moves go to
 * OnMouseMove when it is set.
 */
#include "TImage.h"
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include "rtl/Memoria.h"

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    Bitmap = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    Bitmap.fill(Qt::transparent);
}

void TImage::Aggiorna()
{
    // Position rounds to nearest and size rounds up, so the widget covers the whole float extent:
    // a width of 10.2 gives 11 pixels.
    setGeometry(static_cast<int>(std::lround(PosX)), static_cast<int>(std::lround(PosY)),
                static_cast<int>(std::ceil(Larghezza)), static_cast<int>(std::ceil(Altezza)));
    update();
}

void TImage::SetWidth(float w) { Larghezza = w; Aggiorna(); }
void TImage::SetHeight(float h) { Altezza = h; Aggiorna(); }
void TImage::SetPosition(float x, float y) { PosX = x; PosY = y; Aggiorna(); }

void TImage::ImpostaDimensioni(float w, float h)
{
    Larghezza = w;
    Altezza = h;
    Bitmap = rtl::NuovaImmagine(rtl::DimensioneBitmap(QSizeF(Larghezza, Altezza)));
    Bitmap.fill(Qt::transparent);
    Aggiorna();
}

void TImage::ImpostaControllo(float w, float h)
{
    Larghezza = w;
    Altezza = h;
    Aggiorna();
}

void TImage::SeguiPuntatore(Qt::MouseButtons Shift, float X, float Y)
{
    if (!(Shift & Qt::LeftButton))
        return;
    // Adding the position to the pointer and taking away half the size centres the image under it:
    // with PosX 100, width 40 and X 5, the new X is 85.
    const float x = PosX + X - Larghezza / 2;
    const float y = PosY + Y - Altezza / 2;
    SetPosition(x, y);
}

void TImage::Dipingi(QPainter &p) const
{
    if (std::nearbyint(Larghezza) == Bitmap.width() && std::nearbyint(Altezza) == Bitmap.height())
        p.drawImage(QPointF(0, 0), Bitmap);
    else
        p.drawImage(QRectF(0, 0, Larghezza, Altezza), Bitmap);
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Dipingi(p);
}

void TImage::mouseMoveEvent(QMouseEvent *e)
{
    if (OnMouseMove)
        OnMouseMove(e->buttons(), static_cast<float>(e->position().x()),
                    static_cast<float>(e->position().y()));
    QWidget::mouseMoveEvent(e);
}
