#include "Png.h"
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

namespace rtl {

namespace {

// The rows of a premultiplied picture, in order, to straight RGBA by Qt's own conversion. A
// pixel that equals the one above it is not converted again: in a picture of cells, lines and
// polygons most are, and the conversion of a pixel depends on its value alone.
class Conversione {
public:
    void Inizia(int larghezza)
    {
        W = larghezza;
        Sopra.resize(static_cast<size_t>(W));
        Convertita.resize(static_cast<size_t>(W));
        Prima = true;
    }
    // The next row converted, valid until the next call.
    const uchar *Riga(const uchar *premoltiplicata)
    {
        const auto *p = reinterpret_cast<const uint32_t *>(premoltiplicata);
        Diversi.clear();
        Posti.clear();
        for (int x = 0; x < W; x += Gruppo) {
            const int n = std::min(Gruppo, W - x);
            if (Prima || Diverso(p + x, Sopra.data() + x, n)) {
                Posti.push_back(x);
                Diversi.insert(Diversi.end(), p + x, p + x + n);
                std::memcpy(Sopra.data() + x, p + x, 4 * static_cast<size_t>(n));
            }
        }
        Prima = false;
        if (!Diversi.empty()) {
            const int m = static_cast<int>(Diversi.size());
            const QImage vista(reinterpret_cast<const uchar *>(Diversi.data()), m, 1, 4 * static_cast<qsizetype>(m),
                               QImage::Format_ARGB32_Premultiplied);
            const QImage rgba = vista.convertToFormat(QImage::Format_RGBA8888);
            const auto *c = reinterpret_cast<const uint32_t *>(rgba.constBits());
            for (int x : Posti) {
                const int n = std::min(Gruppo, W - x);
                std::memcpy(Convertita.data() + x, c, 4 * static_cast<size_t>(n));
                c += n;
            }
        }
        return reinterpret_cast<const uchar *>(Convertita.data());
    }

private:
    static constexpr int Gruppo = 8;   // pixels compared at once
    // Whether n pixels differ; whole groups compared without a call, which the compiler can
    // do in a few vector instructions.
    static bool Diverso(const uint32_t *a, const uint32_t *b, int n)
    {
        if (n < Gruppo)
            return std::memcmp(a, b, 4 * static_cast<size_t>(n)) != 0;
        uint32_t d = 0;
        for (int i = 0; i < Gruppo; ++i)
            d |= a[i] ^ b[i];
        return d != 0;
    }
    int W = 0;
    bool Prima = true;
    std::vector<uint32_t> Sopra, Convertita, Diversi;
    std::vector<int> Posti;
};

// What the encoder of one thread keeps from one picture to the next: a picture's worth of fresh
// memory for every band or buffer would cost more in page faults than the encoding itself.
struct Spazio {
    std::vector<uint8_t> Livello = std::vector<uint8_t>(ISAL_DEF_LVL1_DEFAULT);
    std::vector<uint8_t> Uscita = std::vector<uint8_t>(size_t(1) << 18);   // one IDAT block
    std::vector<uint32_t> Banda;
    Conversione Righe;
};
Spazio &SpazioDelFilo()
{
    thread_local Spazio spazio;
    return spazio;
}

// A chunk: length, type, data, CRC. False once the device has refused bytes.
bool AggiungiBlocco(QIODevice &png, const char tipo[4], const unsigned char *dati, size_t n)
{
    const quint32 lunghezza = qToBigEndian(static_cast<quint32>(n));
    uint32_t crc = crc32_gzip_refl(0, reinterpret_cast<const unsigned char *>(tipo), 4);
    if (n > 0)
        crc = crc32_gzip_refl(crc, dati, n);
    const quint32 c = qToBigEndian(crc);
    return png.write(reinterpret_cast<const char *>(&lunghezza), 4) == 4 && png.write(tipo, 4) == 4 &&
           png.write(reinterpret_cast<const char *>(dati), static_cast<qint64>(n)) == static_cast<qint64>(n) &&
           png.write(reinterpret_cast<const char *>(&c), 4) == 4;
}

// The signature and the header of an 8-bit RGBA picture.
bool ScriviIntestazione(QSize dimensione, QIODevice &png)
{
    unsigned char ihdr[13];
    const quint32 larghezza = qToBigEndian(static_cast<quint32>(dimensione.width()));
    const quint32 altezza = qToBigEndian(static_cast<quint32>(dimensione.height()));
    std::memcpy(ihdr, &larghezza, 4);
    std::memcpy(ihdr + 4, &altezza, 4);
    ihdr[8] = 8;    // bits per channel
    ihdr[9] = 6;    // RGBA
    ihdr[10] = 0;   // deflate
    ihdr[11] = 0;   // the adaptive filter set, each row here with filter 0 (none)
    ihdr[12] = 0;   // not interlaced
    return png.write("\x89PNG\r\n\x1a\n", 8) == 8 && AggiungiBlocco(png, "IHDR", ihdr, sizeof ihdr);
}

// Deflates rows into IDAT blocks of the PNG as they fill, and ends the file.
class Compressore {
public:
    Compressore(QIODevice &png, Spazio &spazio) : Png(png), S(spazio)
    {
        isal_deflate_init(&Z);
        Z.level = 1;
        Z.level_buf = S.Livello.data();
        Z.level_buf_size = static_cast<uint32_t>(S.Livello.size());
        Z.gzip_flag = IGZIP_ZLIB;   // the zlib header and Adler-32 that PNG asks for
        Z.next_out = S.Uscita.data();
        Z.avail_out = static_cast<uint32_t>(S.Uscita.size());
    }
    Compressore(const Compressore &) = delete;
    Compressore &operator=(const Compressore &) = delete;

    // One row: its filter byte (none) and its pixels.
    void AggiungiRiga(const unsigned char *rgba, size_t n)
    {
        static const unsigned char nessunFiltro = 0;
        Aggiungi(&nessunFiltro, 1, false);
        Aggiungi(rgba, n, false);
    }
    // Ends the stream and the file; false once a block could not be written.
    bool Chiudi()
    {
        Aggiungi(nullptr, 0, true);
        Svuota();
        return Scritto && AggiungiBlocco(Png, "IEND", nullptr, 0);
    }

private:
    void Aggiungi(const unsigned char *dati, size_t n, bool fine)
    {
        Z.next_in = const_cast<uint8_t *>(dati);
        Z.avail_in = static_cast<uint32_t>(n);
        Z.end_of_stream = fine ? 1 : 0;
        for (;;) {
            if (isal_deflate(&Z) != COMP_OK) {
                Scritto = false;   // cannot happen with these settings; the file would be bad
                return;
            }
            if (Z.avail_out == 0)
                Svuota();
            if (fine ? Z.internal_state.state == ZSTATE_END : Z.avail_in == 0)
                break;
        }
    }
    void Svuota()
    {
        const size_t n = S.Uscita.size() - Z.avail_out;
        if (n > 0 && Scritto)
            Scritto = AggiungiBlocco(Png, "IDAT", S.Uscita.data(), n);
        Z.next_out = S.Uscita.data();
        Z.avail_out = static_cast<uint32_t>(S.Uscita.size());
    }
    QIODevice &Png;
    Spazio &S;
    isal_zstream Z{};
    bool Scritto = true;
};

// Rows of a premultiplied picture to the compressor, converted to straight RGBA.
void AggiungiRighePremoltiplicate(Compressore &z, Spazio &s, const uchar *prima, qsizetype passo, int w, int n)
{
    for (int y = 0; y < n; ++y)
        z.AggiungiRiga(s.Righe.Riga(prima + y * passo), 4 * static_cast<size_t>(w));
}

} // namespace

bool ScriviPng(const ImmagineABande &immagine, QIODevice &png)
{
    const int w = immagine.Dimensione.width(), h = immagine.Dimensione.height();
    if (w <= 0 || h <= 0 || !ScriviIntestazione(immagine.Dimensione, png))
        return false;
    Spazio &s = SpazioDelFilo();
    Compressore z(png, s);
    s.Righe.Inizia(w);
    for (int y0 = 0; y0 < h;) {
        const int n = immagine.RigheBanda(y0);
        s.Banda.resize(std::max(s.Banda.size(), static_cast<size_t>(w) * static_cast<size_t>(n)));
        QImage banda(reinterpret_cast<uchar *>(s.Banda.data()), w, n, 4 * static_cast<qsizetype>(w),
                     QImage::Format_ARGB32_Premultiplied);
        immagine.Disegna(banda, y0, n);
        AggiungiRighePremoltiplicate(z, s, banda.constBits(), banda.bytesPerLine(), w, n);
        y0 += n;
    }
    return z.Chiudi();
}

bool ScriviPng(const QImage &immagine, QIODevice &png)
{
    if (immagine.isNull() || !ScriviIntestazione(immagine.size(), png))
        return false;
    const int w = immagine.width(), h = immagine.height();
    Spazio &s = SpazioDelFilo();
    Compressore z(png, s);
    if (immagine.format() == QImage::Format_ARGB32_Premultiplied) {
        // the pictures the system paints: no copy beyond one row
        s.Righe.Inizia(w);
        AggiungiRighePremoltiplicate(z, s, immagine.constBits(), immagine.bytesPerLine(), w, h);
        return z.Chiudi();
    }
    // Any other format converted by bands of rows, so that a large picture is never copied whole.
    constexpr int Banda = 8;
    for (int y0 = 0; y0 < h; y0 += Banda) {
        const int righe = std::min(Banda, h - y0);
        const QImage vista(immagine.constScanLine(y0), w, righe, immagine.bytesPerLine(), immagine.format());
        const QImage rgba = vista.convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < righe; ++y)
            z.AggiungiRiga(rgba.constScanLine(y), 4 * static_cast<size_t>(w));
    }
    return z.Chiudi();
}

} // namespace rtl
