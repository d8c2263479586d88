#pragma once
// An image component: a control with a float size and position that paints its bitmap
// stretched to that size. Pictures are drawn on Bitmap and saved from it.
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    float Width() const { return Larghezza; }
    float Height() const { return Altezza; }
    float X() const { return PosX; }
    float Y() const { return PosY; }
    void SetWidth(float w);
    void SetHeight(float h);
    void SetPosition(float x, float y);
    // Control size and bitmap size together: the bitmap gets the rounded (half-even) size.
    void ImpostaDimensioni(float w, float h);
    // The control size alone; whoever draws the bitmap then makes it of the rounded size
    // (rtl::DimensioneBitmap).
    void ImpostaControllo(float w, float h);
    // Legend drag: with the left button held, moves the image so that its centre lies under
    // the pointer (X, Y in the image's own coordinates); otherwise does nothing.
    void SeguiPuntatore(Qt::MouseButtons Shift, float X, float Y);
    // Paints the bitmap as the control shows it, from the origin: pixel for pixel when the bitmap
    // has the control's own size (rounded), stretched to the control when it was resized alone.
    void Dipingi(QPainter &p) const;

    QImage Bitmap;   // ARGB32 premultiplied
    // Left button held, pointer position in the image's own coordinates.
    std::function<void(Qt::MouseButtons, float, float)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void Aggiorna();
    float Larghezza = 0, Altezza = 0, PosX = 0, PosY = 0;
};
