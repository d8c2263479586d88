#include "ImmagineABande.h"
#include <algorithm>
#include "Parallelo.h"

namespace rtl {

int ImmagineABande::RigheBanda(int y0) const
{
    return std::max(1, std::min(y0 == 0 ? PrimaBanda : AltezzaBanda, Dimensione.height() - y0));
}

std::vector<int> ImmagineABande::InizioBande() const
{
    std::vector<int> inizi;
    for (int y0 = 0; y0 < Dimensione.height(); y0 += RigheBanda(y0))
        inizi.push_back(y0);
    return inizi;
}

void DisegnaIntere(std::span<const ImmagineABande> immagini, std::span<QImage *const> bitmap)
{
    struct Banda {
        size_t Immagine;
        int Inizio;
    };
    std::vector<Banda> bande;
    // the pixels taken here, once: bits() may detach, which no two threads may do at once
    std::vector<uchar *> pixel;
    for (size_t k = 0; k < immagini.size(); ++k) {
        pixel.push_back(bitmap[k]->bits());
        for (int y0 : immagini[k].InizioBande())
            bande.push_back({k, y0});
    }
    EseguiInParallelo(bande.size(), [&](size_t b, size_t) {
        const size_t k = bande[b].Immagine;
        const ImmagineABande &immagine = immagini[k];
        const int y0 = bande[b].Inizio, righe = immagine.RigheBanda(y0);
        // the band's own rows of the bitmap, nothing copied: no two bands share a byte
        const qsizetype riga = bitmap[k]->bytesPerLine();
        QImage vista(pixel[k] + y0 * riga, bitmap[k]->width(), righe, riga,
                     QImage::Format_ARGB32_Premultiplied);
        immagine.Disegna(vista, y0, righe);
    });
}

} // namespace rtl
