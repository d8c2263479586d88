#include "Png.h"
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace rtl {

namespace {

// A chunk: length, type, data, CRC. False once the device has refused bytes.
bool AggiungiBlocco(QIODevice &png, const char tipo[4], const unsigned char *dati, size_t n)
{
    const quint32 lunghezza = qToBigEndian(static_cast<quint32>(n));
    uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(tipo), 4);
    if (n > 0)   // with no data, crc32 would start over
        crc = crc32(crc, dati, static_cast<uInt>(n));
    const quint32 c = qToBigEndian(static_cast<quint32>(crc));
    return png.write(reinterpret_cast<const char *>(&lunghezza), 4) == 4 && png.write(tipo, 4) == 4 &&
           png.write(reinterpret_cast<const char *>(dati), static_cast<qint64>(n)) == static_cast<qint64>(n) &&
           png.write(reinterpret_cast<const char *>(&c), 4) == 4;
}

// Deflates rows into IDAT blocks of the PNG as they fill.
class Compressore {
public:
    explicit Compressore(QIODevice &png) : Png(png), Uscita(BloccoIdat)
    {
        Z.zalloc = Z_NULL;
        Z.zfree = Z_NULL;
        Z.opaque = Z_NULL;
        deflateInit(&Z, 1);
        Z.next_out = Uscita.data();
        Z.avail_out = static_cast<uInt>(Uscita.size());
    }
    ~Compressore() { deflateEnd(&Z); }
    Compressore(const Compressore &) = delete;
    Compressore &operator=(const Compressore &) = delete;

    void Aggiungi(const unsigned char *dati, size_t n, int flush = Z_NO_FLUSH)
    {
        Z.next_in = const_cast<Bytef *>(dati);
        Z.avail_in = static_cast<uInt>(n);
        for (;;) {
            const int esito = deflate(&Z, flush);
            if (Z.avail_out == 0)
                Svuota();
            if (flush == Z_FINISH ? esito == Z_STREAM_END : Z.avail_in == 0 && Z.avail_out > 0)
                break;
        }
    }
    // False once a block could not be written.
    bool Chiudi()
    {
        Aggiungi(nullptr, 0, Z_FINISH);
        Svuota();
        return Scritto;
    }

private:
    static constexpr size_t BloccoIdat = size_t(1) << 18;
    void Svuota()
    {
        const size_t n = Uscita.size() - Z.avail_out;
        if (n > 0 && Scritto)
            Scritto = AggiungiBlocco(Png, "IDAT", Uscita.data(), n);
        Z.next_out = Uscita.data();
        Z.avail_out = static_cast<uInt>(Uscita.size());
    }
    QIODevice &Png;
    std::vector<unsigned char> Uscita;
    z_stream Z{};
    bool Scritto = true;
};

} // namespace

bool ScriviPng(const QImage &immagine, QIODevice &png)
{
    if (immagine.isNull())
        return false;
    const int w = immagine.width(), h = immagine.height();
    unsigned char ihdr[13];
    const quint32 larghezza = qToBigEndian(static_cast<quint32>(w));
    const quint32 altezza = qToBigEndian(static_cast<quint32>(h));
    std::memcpy(ihdr, &larghezza, 4);
    std::memcpy(ihdr + 4, &altezza, 4);
    ihdr[8] = 8;    // bits per channel
    ihdr[9] = 6;    // RGBA
    ihdr[10] = 0;   // deflate
    ihdr[11] = 0;   // the adaptive filter set, each row here with filter 0 (none)
    ihdr[12] = 0;   // not interlaced
    if (png.write("\x89PNG\r\n\x1a\n", 8) != 8 || !AggiungiBlocco(png, "IHDR", ihdr, sizeof ihdr))
        return false;

    Compressore z(png);
    std::vector<unsigned char> riga(1 + 4 * static_cast<size_t>(w), 0);
    // Converted by bands of rows, so that a large picture is never copied whole.
    constexpr int Banda = 8;
    for (int y0 = 0; y0 < h; y0 += Banda) {
        const int righe = std::min(Banda, h - y0);
        const QImage vista(immagine.constScanLine(y0), w, righe, immagine.bytesPerLine(), immagine.format());
        const QImage rgba = vista.convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < righe; ++y) {
            std::memcpy(riga.data() + 1, rgba.constScanLine(y), 4 * static_cast<size_t>(w));
            z.Aggiungi(riga.data(), riga.size());
        }
    }
    return z.Chiudi() && AggiungiBlocco(png, "IEND", nullptr, 0);
}

} // namespace rtl
