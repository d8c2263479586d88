// The information card: borderless orange 600 x 440 with the logo at its own size above two labels.
#include <gtest/gtest.h>
#include <QLabel>
#include "componenti/TImage.h"
#include "windows/informazion.h"

TEST(FinestraInformazioni, CardLayoutLogoAndTexts)
{
    Tinformazioni carta;
    EXPECT_TRUE(carta.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(carta.size(), QSize(600, 440));
    EXPECT_EQ(carta.palette().color(QPalette::Window).rgba(), 0xFFF67F00u);

    EXPECT_EQ(carta.Titolo_LAB->text(), "Lumeroth");
    EXPECT_EQ(carta.Titolo_LAB->geometry(), QRect(0, 356, 600, 50));
    EXPECT_EQ(carta.versione_LAB->text(), "versione 20-04-2019");
    EXPECT_EQ(carta.versione_LAB->geometry(), QRect(0, 406, 600, 24));

    // The logo: white on transparent, 350 x 350, centred in the 600 x 356 area above the labels.
    const QImage &logo = carta.logo_IMG->Bitmap;
    ASSERT_EQ(logo.size(), QSize(350, 350));
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    bool bianco = false;
    for (int x = 0; x < 350 && !bianco; ++x)
        bianco = logo.pixel(x, 175) == 0xFFFFFFFFu;
    EXPECT_TRUE(bianco);
    EXPECT_EQ(carta.logo_IMG->Width(), 350.0f);
    EXPECT_EQ(carta.logo_IMG->X(), 125.0f);
    EXPECT_EQ(carta.logo_IMG->Y(), 3.0f);
}
