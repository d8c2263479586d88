/*
 * Tests the hooks through which the library shows messages, asks for confirmation, waits and opens
 * file dialogs, and the Tela painter on small images. Each handler installed here captures locals
 * by reference, so the test resets it to nullptr before the locals go out of scope. Without a
 * confirmation or dialog handler the calls are expected to answer false.
 */
#include <gtest/gtest.h>
#include "rtl/Interfaccia.h"
#include "rtl/Tela.h"

using namespace rtl;

TEST(Interfaccia, HooksAnswerAndDefaultsDecline)
{
    QStringList messaggi;
    ImpostaGestoreMessaggio([&](const QString &t) { messaggi << t; });
    ImpostaGestoreConferma([](const QString &t) { return t == "Save?"; });
    int atteso = -1;
    ImpostaGestoreAttesa([&](int ms) { atteso = ms; });
    ShowMessage("Fatto");
    EXPECT_EQ(messaggi, QStringList{"Fatto"});
    EXPECT_TRUE(ChiediConferma("Save?"));
    EXPECT_FALSE(ChiediConferma("Other?"));
    Attendi(3000);
    EXPECT_EQ(atteso, 3000);

    ImpostaGestoreConferma(nullptr);
    EXPECT_FALSE(ChiediConferma("Save?"));
    ImpostaGestoreMessaggio(nullptr);
    ImpostaGestoreAttesa(nullptr);
}

TEST(Interfaccia, FileDialogKeepsItsSettings)
{
    RichiestaDialogo vista;
    bool risposta = true;
    // The handler copies the request before changing it, so vista shows what the dialog was given.
    // The new FileName reaches d only when the handler returns true.
    ImpostaGestoreDialogo([&](RichiestaDialogo &r) {
        vista = r;
        r.FileName = "/tmp/scelto.txt";
        return risposta;
    });
    TDialogoFile d(true);
    d.DefaultExt = "txt";
    d.Filter = "Text|*.txt";
    d.FileName = "proposto.txt";
    EXPECT_TRUE(d.Execute());
    EXPECT_TRUE(vista.Salva);
    EXPECT_EQ(vista.Filter, QStringLiteral("Text|*.txt"));
    EXPECT_EQ(vista.FileName, QStringLiteral("proposto.txt"));
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/scelto.txt"));

    risposta = false;
    TDialogoFile apri(false);
    apri.FileName = "vecchio.txt";
    EXPECT_FALSE(apri.Execute());
    EXPECT_FALSE(vista.Salva);
    EXPECT_EQ(apri.FileName, QStringLiteral("vecchio.txt"));   // cancel changes nothing

    ImpostaGestoreDialogo(nullptr);
    EXPECT_FALSE(apri.Execute());
}

TEST(Tela, FillsLinesAndText)
{
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter's lifetime before any pixel is read.
        Tela t(img);
        t.Pulisci(0x00000000);
        const TPointF triangolo[] = {{0, 0}, {20, 0}, {0, 20}};
        t.RiempiPoligono(triangolo, 3, 0xFFFF0000, 1.0);
        t.RiempiRettangolo(QRectF(20, 20, 20, 20), 0xFF0000FF, 0.5);
        t.Linea(QPointF(0, 30), QPointF(19, 30), 0xFF00FF00, 4.0, 1.0);
    }
    EXPECT_EQ(QColor(img.pixel(3, 3)), QColor(0xFF, 0, 0));
    EXPECT_EQ(qAlpha(img.pixel(18, 18)), 0);                // outside the triangle
    // An opacity of 0.5 on full alpha gives about 128, and the tolerance allows for rounding.
    EXPECT_NEAR(qAlpha(img.pixel(30, 30)), 128, 2);         // half opacity
    EXPECT_EQ(QColor(img.pixel(10, 30)), QColor(0, 0xFF, 0));
    // A 4-pixel line along y = 30 covers about rows 28 to 32, so row 26 must stay untouched.
    EXPECT_EQ(qAlpha(img.pixel(10, 26)), 0);                // beyond the thickness

    QImage scritta(60, 30, QImage::Format_ARGB32_Premultiplied);
    {
        Tela t(scritta);
        t.Pulisci(0x00000000);
        t.Testo(QRectF(0, 0, 60, 15), "Wq", "Sans", 9, 0xFF000000);
    }
    // Pixels with any alpha are counted inside and outside the 15-row text rectangle; nothing may
    // be drawn outside it.
    int dentro = 0, fuori = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            (y < 15 ? dentro : fuori) += qAlpha(scritta.pixel(x, y)) > 0;
    EXPECT_GT(dentro, 0);
    EXPECT_EQ(fuori, 0);
}
