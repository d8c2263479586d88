/*
 * Tests DisegnaOstacoli and DisegnaArchi, which paint shapes at a scale into two pictures at once,
 * called d and s here. Each test starts from blank transparent pictures and a 4 by 2 rectangle,
 * then reads pixels back. The checks cover the exact pixel area covered, colour and alpha, how
 * drawing again adds up, empty lists, and shapes whose corners lie enormously far outside the
 * picture.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QFile>
#include "lettura/LetturaFile.h"
#include "rtl/FileTesto.h"
#include "engine/DisegnoRete.h"

namespace {

QImage Vuota(int w, int h)
{
    // Every pixel starts at alpha 0, so the tests can treat alpha 0 as "not drawn".
    QImage i(w, h, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::transparent);
    return i;
}

std::array<TPointF, 4> Rettangolo()
{
    // At scale 2 this rectangle covers x from 20 up to but not including 28, and y from 20 up to
    // but not including 24.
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
    for (const QImage *img : {&d, &s}) {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QColor c = img->pixelColor(x, y);
                // The pixel rectangle traced: 10·2 = 20 and 14·2 = 28 (exclusive) across, 10·2 =
                // 20 and 12·2 = 24 (exclusive) down.
                if (x >= 20 && x < 28 && y >= 20 && y < 24) {
                    // The tolerance of 1 allows for rounding, since colour is stored premultiplied
                    // at alpha 0.8.
                    ASSERT_NEAR(c.red(), 0xA9, 1) << x << "," << y;
                    ASSERT_NEAR(c.green(), 0xA9, 1);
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
    // Pixel (22,22) lies inside the 20..27 by 20..23 block.
    const QColor una = d.pixelColor(22, 22);
    EXPECT_NEAR(una.red(), 0x80, 1);
    EXPECT_NEAR(una.alphaF(), 0.3, 0.01);
    EXPECT_EQ(s.pixelColor(22, 22), una);
    DisegnaArchi(d, s, 2.0, archi);
    // Drawing over itself composites: alpha becomes 1 − (1 − 0.3)² = 0.51.
    EXPECT_NEAR(d.pixelColor(22, 22).alphaF(), 1 - 0.7 * 0.7, 0.01);
}

TEST(DisegnoRete, EmptyListsDrawNothing)
{
    QImage d = Vuota(10, 10), s = Vuota(10, 10);
    DisegnaOstacoli(d, s, 2.0, rtl::TStringList<Ostacolo>());
    DisegnaArchi(d, s, 2.0, rtl::TStringList<Arco>());
    EXPECT_EQ(d, Vuota(10, 10));
}

// Shapes reaching far beyond the picture colour exactly what they colour inside it, and a
// network of such shapes (found by fuzzing: seconds per shape in the rasteriser) draws at once.
TEST(DisegnoRete, ShapesFarBeyondThePictureDrawOnlyWhatShows)
{
    auto disegna = [](std::array<TPointF, 4> spigoli) {
        rtl::TStringList<Ostacolo> ostacoli;
        auto o = std::make_unique<Ostacolo>();
        o->OstacoloDisegno_Vettore_Spigoli = spigoli;
        ostacoli.AddObject("0", std::move(o));
        QImage d = Vuota(40, 40), s = Vuota(40, 40);
        DisegnaOstacoli(d, s, 2.0, ostacoli);
        // Both pictures must match for every shape, including the far ones.
        EXPECT_EQ(d, s);
        return d;
    };
    // a band leaving the picture on the right, once just beyond it and once at 1e18
    const QImage vicina = disegna({TPointF{10, 10}, TPointF{30, 10}, TPointF{30, 12.25f}, TPointF{10, 12.25f}});
    const QImage lontana = disegna({TPointF{10, 10}, TPointF{1e18f, 10}, TPointF{1e18f, 12.25f}, TPointF{10, 12.25f}});
    EXPECT_NE(vicina, Vuota(40, 40));
    // At scale 2 the near band already reaches x = 60, past the 40-pixel width, so both bands must
    // leave identical pixels. This includes the part-covered row at y = 24.5.
    EXPECT_EQ(vicina, lontana);
    // A square lying wholly at huge negative coordinates must leave the picture untouched.
    EXPECT_EQ(disegna({TPointF{-1e18f, -1e18f}, TPointF{-1e17f, -1e18f}, TPointF{-1e17f, -1e17f},
                       TPointF{-1e18f, -1e17f}}),
              Vuota(40, 40));

    QFile file(QStringLiteral(TEST_DATA_DIR "/fuzz/rete_coordinate_enormi.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto rete = CostruzioneArchivio::LeggiFileRete(rtl::Utf8DaByte(file.readAll()), file.fileName());
    QImage d = Vuota(64, 48), s = Vuota(64, 48);
    DisegnaOstacoli(d, s, 2, rete.Ostacoli);
    DisegnaArchi(d, s, 2, rete.Archi);
    // This guards against a file that yields no shapes, which would pass without drawing anything.
    EXPECT_GT(rete.Ostacoli.Count() + rete.Archi.Count(), 0);
}
