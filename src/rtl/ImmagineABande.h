#pragma once
// A picture made a band of rows at a time, so that it need never stand whole in memory: the PNG
// writer encodes it band by band (Png.h), and a picture that must be shown is drawn whole with
// its bands on all cores.
#include <QImage>
#include <functional>
#include <span>
#include <vector>

namespace rtl {

struct ImmagineABande {
    QSize Dimensione;
    // Rows of the first band and of every other one (the last one may have fewer).
    int PrimaBanda = 64, AltezzaBanda = 64;
    // Paints rows y0 .. y0 + righe - 1 of the picture onto banda, ARGB32 premultiplied, as wide
    // as the picture and holding just those rows, whose pixels are undefined on entry. Any
    // thread, any number of bands at once, each on its own QImage.
    std::function<void(QImage &banda, int y0, int righe)> Disegna;

    // Rows of the band that starts at row y0.
    int RigheBanda(int y0) const;
    // The bands' first rows, in order.
    std::vector<int> InizioBande() const;
};

// Draws each picture whole onto its bitmap (ARGB32 premultiplied, of the picture's size), the
// bands of all of them on the pool (Parallelo.h). Each band paints on a view of its own rows of
// the bitmap, translated, so that the threads never write the same memory.
void DisegnaIntere(std::span<const ImmagineABande> immagini, std::span<QImage *const> bitmap);

} // namespace rtl
