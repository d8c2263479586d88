// Draws the program's logo (350 x 350, white on transparent) into resources/logo.png.
// Build once by hand:
//   g++ -std=c++20 -fPIC tools/disegna_logo.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/disegna_logo
//   QT_QPA_PLATFORM=offscreen /tmp/disegna_logo resources/logo.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QImage img(350, 350, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bianco(Qt::white);

    // ring
    p.setPen(QPen(bianco, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(175, 175), 160, 160);

    // eye: the driver's glance
    QPainterPath occhio;
    occhio.moveTo(95, 115);
    occhio.quadTo(175, 45, 255, 115);
    occhio.quadTo(175, 185, 95, 115);
    p.setPen(QPen(bianco, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(occhio);
    p.setPen(Qt::NoPen);
    p.setBrush(bianco);
    p.drawEllipse(QPointF(175, 115), 22, 22);
    p.setBrush(Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QPointF(168, 108), 7, 7);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // road in perspective
    p.setPen(QPen(bianco, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(160, 185), QPointF(90, 300));
    p.drawLine(QPointF(190, 185), QPointF(260, 300));
    p.setPen(QPen(bianco, 6, Qt::SolidLine, Qt::FlatCap));
    for (double y = 195; y < 300; y += 30)
        p.drawLine(QPointF(175, y), QPointF(175, y + 16 + (y - 195) / 10));
    p.end();
    return img.save(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("logo.png")) ? 0 : 1;
}
