// The PNG writer's files: every chunk with its CRC, one zlib stream with its Adler-32, and the
// pixels Qt's own writer gives, for a picture given whole and for one made in bands.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>
#include <cstring>
#include <vector>
#include <zlib.h>
#include "rtl/Png.h"

namespace {

struct Blocco {
    QByteArray Tipo, Dati;
};

// The chunks after the signature, each checked against its CRC by zlib's own.
std::vector<Blocco> Blocchi(const QByteArray &png)
{
    std::vector<Blocco> blocchi;
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    for (qsizetype p = 8; p + 12 <= png.size();) {
        const quint32 n = qFromBigEndian<quint32>(png.constData() + p);
        Blocco b{png.mid(p + 4, 4), png.mid(p + 8, n)};
        const quint32 crc = qFromBigEndian<quint32>(png.constData() + p + 8 + n);
        const uLong atteso = crc32(crc32(0, reinterpret_cast<const Bytef *>(b.Tipo.constData()), 4),
                                   reinterpret_cast<const Bytef *>(b.Dati.constData()), n);
        EXPECT_EQ(crc, atteso) << b.Tipo.toStdString() << " at " << p;
        blocchi.push_back(b);
        p += 12 + n;
    }
    return blocchi;
}

} // namespace

TEST(Png, ValidFileWithQtsPixelsWholeOrInBands)
{
    // Every alpha with colours up to it, premultiplied as the pictures are painted; rows that
    // repeat the one above wholly, in part, or up to the last pixel of a row whose width is no
    // multiple of the groups the writer compares, and rows that come back to the first one.
    QImage immagine(1031, 300, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const int parte = y % 50;
            const int riga = parte < 20   ? y / 5
                             : parte < 30 ? (y % 2 == 0 ? 0 : y)
                                          : (x < 517 || x == 1030 ? y : y / 3);
            const int a = (riga * 7 + x / 64) % 256;
            reinterpret_cast<QRgb *>(immagine.scanLine(y))[x] =
                qRgba((x * 37 + a * 11) % (a + 1), (x * 13) % (a + 1), (x / 16) % (a + 1), a);
        }
    rtl::ImmagineABande bande;
    bande.Dimensione = immagine.size();
    bande.PrimaBanda = 13;
    bande.AltezzaBanda = 7;
    bande.Disegna = [&](QImage &banda, int y0, int righe) {
        for (int y = y0; y < y0 + righe; ++y)
            std::memcpy(banda.scanLine(y - y0), immagine.constScanLine(y), 4 * immagine.width());
    };
    QByteArray qt;
    {
        QBuffer b(&qt);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(immagine.save(&b, "PNG"));
    }
    const QImage attesa = QImage::fromData(qt).convertToFormat(QImage::Format_ARGB32);

    for (bool aBande : {false, true}) {
        SCOPED_TRACE(aBande ? "in bands" : "whole");
        QByteArray png;
        QBuffer uscita(&png);
        uscita.open(QIODevice::WriteOnly);
        ASSERT_TRUE(aBande ? rtl::ScriviPng(bande, uscita) : rtl::ScriviPng(immagine, uscita));

        const std::vector<Blocco> blocchi = Blocchi(png);
        ASSERT_GE(blocchi.size(), 3u);
        EXPECT_EQ(blocchi.front().Tipo, "IHDR");
        EXPECT_EQ(blocchi.back().Tipo, "IEND");
        QByteArray flusso;
        for (const Blocco &b : blocchi)
            if (b.Tipo == "IDAT")
                flusso += b.Dati;
        // zlib checks the header and the Adler-32 at the stream's end
        const size_t riga = 1 + 4 * static_cast<size_t>(immagine.width());
        std::vector<Bytef> righe(riga * static_cast<size_t>(immagine.height()) + 1);
        uLongf n = static_cast<uLongf>(righe.size());
        ASSERT_EQ(uncompress(righe.data(), &n, reinterpret_cast<const Bytef *>(flusso.constData()),
                             static_cast<uLong>(flusso.size())),
                  Z_OK);
        EXPECT_EQ(n, riga * static_cast<size_t>(immagine.height()));

        EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32), attesa);
    }
}
