/*
 * Checks that DisegnaOstacoli and DisegnaArchi paint the corner polygons of obstacles and arcs
 * onto two pictures at once, with the corner coordinates multiplied by the scale. Each test starts
 * from fresh transparent pictures made by Vuota, puts one rectangle from Rettangolo into a list,
 * draws it and then checks the colour and opacity of the pixels.
 */
#include <gtest/gtest.h>
#include <QImage>
#include "windows/DisegnoRete.h"

namespace {

QImage Vuota(int w, int h)
{
    QImage i(w, h, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    return i;
}

std::array<TPointF, 4> Rettangolo()
{
    // Corners span x 10 to 14 and y 10 to 12, so at scale 2.0 they cover pixels x 20 to 27 and y
    // 20 to 23, the rectangle tested below.
    return {TPointF{10, 10}, TPointF{14, 10}, TPointF{14, 12}, TPointF{10, 12}};
}

} // namespace

TEST(DisegnoRete, ObstacleAtScaleTwoFillsItsPixelRectangleOnBothPictures)
{
    rtl::TStringList<Ostacolo> ostacoli;
    auto o = std::make_unique<Ostacolo>();
    o->Tipo = "elastico";
    o->OstacoloDisegno_Vettore_Spigoli = Rettangolo();
    ostacoli.AddObject("0", std::move(o));
    QImage d = Vuota(40, 40), s = Vuota(40, 40);
    DisegnaOstacoli(d, s, 2.0, ostacoli);
    // Both pictures must hold identical pixels: the filled rectangle and nothing outside it.
    for (const QImage *img : {&d, &s}) {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QColor c = img->pixelColor(x, y);
                if (x >= 20 && x < 28 && y >= 20 && y < 24) {
                    ASSERT_NEAR(c.red(), 0xA9, 1) << x << "," << y;
                    ASSERT_NEAR(c.green(), 0xA9, 1);
                    // An obstacle is filled grey at opacity 0.8, and every pixel outside the
                    // scaled rectangle stays fully transparent.
                    ASSERT_NEAR(c.alphaF(), 0.8, 0.01);
                } else {
                    ASSERT_EQ(c.alpha(), 0) << x << "," << y;
                }
            }
    }
}

TEST(DisegnoRete, ArcsAreTranslucentAndDarkenWhenDrawnAgain)
{
    rtl::TStringList<Arco> archi;
    auto a = std::make_unique<Arco>();
    a->ArcoDisegno_Vettore_Spigoli = Rettangolo();
    archi.AddObject("0", std::move(a));
    QImage d = Vuota(40, 40), s = Vuota(40, 40);
    DisegnaArchi(d, s, 2.0, archi);
    const QColor una = d.pixelColor(22, 22);
    EXPECT_NEAR(una.red(), 0x80, 1);
    EXPECT_NEAR(una.alphaF(), 0.3, 0.01);
    // The second picture receives the same colour as the first.
    EXPECT_EQ(s.pixelColor(22, 22), una);
    DisegnaArchi(d, s, 2.0, archi);
    // Drawing twice composites source-over: alpha 0.3 twice gives 1 - 0.7 * 0.7 = 0.51.
    EXPECT_NEAR(d.pixelColor(22, 22).alphaF(), 1 - 0.7 * 0.7, 0.01);
}

TEST(DisegnoRete, EmptyListsDrawNothing)
{
    QImage d = Vuota(10, 10), s = Vuota(10, 10);
    DisegnaOstacoli(d, s, 2.0, rtl::TStringList<Ostacolo>());
    DisegnaArchi(d, s, 2.0, rtl::TStringList<Arco>());
    // Only the first picture is compared; it must still equal a fresh transparent one.
    EXPECT_EQ(d, Vuota(10, 10));
}
