// A picture painted in bands gets the pixels of one painter over the whole of it: drawn whole on
// all cores, every shape; band by band on its own (as the PNG writer makes it), what lies along
// the axes, which is all that the maps paint that way.
#include <gtest/gtest.h>
#include <QBuffer>
#include <functional>
#include "rtl/Png.h"
#include "rtl/Tela.h"

namespace {

const QSize Dimensione(97, 61);

// Lines and rectangles at fractional places, one of them transparent, text at the top and, when
// asked, slanted polygons reaching beyond the picture.
void Disegna(rtl::Tela &t, bool poligoni)
{
    t.Pulisci(0x00000000);
    if (poligoni) {
        const TPointF strada[4] = {{-5.5f, 3.25f}, {90.3f, 40.7f}, {101.f, 58.1f}, {-2.f, 12.9f}};
        t.RiempiPoligono(strada, 4, 0xFF808080, 0.3);
        // thin and steep, as guard rails are: each edge crosses many bands
        for (float x = 8.37f; x < 90; x += 11.91f) {
            const TPointF guardrail[4] = {{x, -4.13f}, {x + 2.71f, -3.9f}, {x + 9.83f, 70.31f}, {x + 7.19f, 69.77f}};
            t.RiempiPoligono(guardrail, 4, 0xFF808080, 0.8);
        }
    }
    for (double x : {0.0, 10.5, 33.3, 96.0})
        t.Linea(QPointF(x, 0), QPointF(x, 61), 0xFFD3D3D3, 1, 1);
    for (double y : {0.0, 14.7, 30.0, 47.25})
        t.Linea(QPointF(0, y), QPointF(97, y), 0xFFD3D3D3, 1, 1);
    const QRectF celle[] = {QRectF(3.3, 13.2, 16.5, 16.5), QRectF(19.8, 13.2, 16.5, 16.5),
                            QRectF(3.3, 29.7, 33.0, 25.1), QRectF(50.1, 20.2, 40.0, 40.4)};
    const uint32_t colori[] = {0xFF8B0000, 0x00000000, 0xFFFFA500, 0xFF90EE90};
    t.RiempiRettangoli(celle, colori, 0.6);
    t.Testo(QRectF(2, 1, 90, 12), QStringLiteral("Ag Sum"), QStringLiteral("Times New Roman"), 9.5, 0xFF006400);
}

QImage Intera(bool poligoni)
{
    QImage intera(Dimensione, QImage::Format_ARGB32_Premultiplied);
    rtl::Tela t(intera);
    Disegna(t, poligoni);
    return intera;
}

rtl::ImmagineABande ABande(bool poligoni)
{
    rtl::ImmagineABande bande;
    bande.Dimensione = Dimensione;
    bande.PrimaBanda = 16;   // the text within the first band
    bande.AltezzaBanda = 7;
    bande.Disegna = [poligoni](QImage &destinazione, int origine, int y0, int righe) {
        rtl::Tela t(destinazione, origine, y0, righe, Dimensione);
        Disegna(t, poligoni);
    };
    return bande;
}

} // namespace

TEST(ImmagineABande, BandsGiveThePixelsOfOnePainterOverTheWholePicture)
{
    const rtl::ImmagineABande bande = ABande(true);
    EXPECT_EQ(bande.InizioBande(), (std::vector<int>{0, 16, 23, 30, 37, 44, 51, 58}));
    QImage aBande(Dimensione, QImage::Format_ARGB32_Premultiplied);
    QImage *bitmap = &aBande;
    rtl::DisegnaIntere({&bande, 1}, {&bitmap, 1});
    EXPECT_EQ(aBande, Intera(true));

    // Band by band on its own, through the PNG writer.
    QByteArray png;
    QBuffer uscita(&png);
    uscita.open(QIODevice::WriteOnly);
    ASSERT_TRUE(rtl::ScriviPng(ABande(false), uscita));
    EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32),
              Intera(false).convertToFormat(QImage::Format_ARGB32));
}
