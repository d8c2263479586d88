// A picture painted in bands, each on its own rows, gets the pixels of one painter over the whole
// of it: drawn whole on all cores or band by band as the PNG writer makes it.
#include <gtest/gtest.h>
#include <QBuffer>
#include <functional>
#include <algorithm>
#include "rtl/Png.h"
#include "rtl/Tela.h"

namespace {

const QSize Dimensione(97, 61);

// Slanted polygons reaching beyond the picture, lines and rectangles at fractional places, one
// of them transparent, and text at the top.
void Disegna(rtl::Tela &t)
{
    t.Pulisci(0x00000000);
    const TPointF strada[4] = {{-5.5f, 3.25f}, {90.3f, 40.7f}, {101.f, 58.1f}, {-2.f, 12.9f}};
    t.RiempiPoligono(strada, 4, 0xFF808080, 0.3);
    // thin and steep, as guard rails are: each edge crosses many bands
    for (float x = 8.37f; x < 90; x += 11.91f) {
        const TPointF guardrail[4] = {{x, -4.13f}, {x + 2.71f, -3.9f}, {x + 9.83f, 70.31f}, {x + 7.19f, 69.77f}};
        t.RiempiPoligono(guardrail, 4, 0xFF808080, 0.8);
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

QImage Intera()
{
    QImage intera(Dimensione, QImage::Format_ARGB32_Premultiplied);
    rtl::Tela t(intera);
    Disegna(t);
    return intera;
}

rtl::ImmagineABande ABande()
{
    rtl::ImmagineABande bande;
    bande.Dimensione = Dimensione;
    bande.PrimaBanda = 16;   // the text within the first band
    bande.AltezzaBanda = 7;
    bande.Disegna = [](QImage &banda, int y0, int) {
        rtl::Tela t(banda, y0, Dimensione);
        Disegna(t);
    };
    return bande;
}

} // namespace

TEST(ImmagineABande, BandsGiveThePixelsOfOnePainterOverTheWholePicture)
{
    rtl::ImmagineABande bande = ABande();
    EXPECT_EQ(bande.InizioBande(), (std::vector<int>{0, 16, 23, 30, 37, 44, 51, 58}));
    // Each band is handed its own rows of the bitmap and nothing else, whatever thread paints it
    // (each band notes what it got in a slot of its own, so that nothing orders the threads).
    struct Vista {
        const uchar *Pixel = nullptr;
        int Altezza = 0, Righe = 0;
    };
    const std::vector<int> inizi = bande.InizioBande();
    std::vector<Vista> viste(inizi.size());
    bande.Disegna = [disegna = bande.Disegna, &inizi, &viste](QImage &banda, int y0, int righe) {
        const auto b = std::lower_bound(inizi.begin(), inizi.end(), y0) - inizi.begin();
        viste[static_cast<size_t>(b)] = {banda.constBits(), banda.height(), righe};
        disegna(banda, y0, righe);
    };
    QImage aBande(Dimensione, QImage::Format_ARGB32_Premultiplied);
    QImage *bitmap = &aBande;
    rtl::DisegnaIntere({&bande, 1}, {&bitmap, 1});
    EXPECT_EQ(aBande, Intera());
    for (size_t b = 0; b < inizi.size(); ++b) {
        EXPECT_EQ(viste[b].Pixel, aBande.constBits() + inizi[b] * aBande.bytesPerLine()) << inizi[b];
        EXPECT_EQ(viste[b].Altezza, viste[b].Righe) << inizi[b];
    }

    // Band by band, through the PNG writer.
    QByteArray png;
    QBuffer uscita(&png);
    uscita.open(QIODevice::WriteOnly);
    ASSERT_TRUE(rtl::ScriviPng(ABande(), uscita));
    EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32),
              Intera().convertToFormat(QImage::Format_ARGB32));
}
