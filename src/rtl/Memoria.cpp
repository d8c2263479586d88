/*
 * Sizes and checks the bitmaps a command is about to allocate, then allocates them.
 * MemoriaConsentita sets the byte budget. EccessoImmagini rounds each control size the way
 * DimensioneBitmap does, adds 4 bytes per pixel and words the first fault it finds.
 * ControllaImmagini wraps that wording in an ErroreMemoria. NuovaImmagine then makes the picture,
 * on Linux on memory aligned to a huge page when the picture is large.
 */
#include "Memoria.h"
#include <algorithm>
#include <cmath>
#include "Errori.h"
#include "Numeri.h"
#include <cstdlib>
#ifdef __unix__
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace rtl {

uint64_t MemoriaConsentita()
{
    constexpr uint64_t Massimo = uint64_t(4) << 30;
    uint64_t fisica = 0;
#if defined(__unix__) && defined(_SC_PHYS_PAGES)
    const long pagine = sysconf(_SC_PHYS_PAGES), pagina = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for an unknown value, which leaves fisica at 0; 16 GiB of memory gives 4
    // GiB, 8 GiB gives 2 GiB.
    if (pagine > 0 && pagina > 0)
        fisica = uint64_t(pagine) * uint64_t(pagina);
#endif
    // Unknown physical memory: the fixed bound alone.
    return fisica > 0 ? std::min(fisica / 4, Massimo) : Massimo;
}

QString TestoGigabyte(long double byte)
{
    return FormatFloat(QStringLiteral("0.0"), byte / (1024.0L * 1024.0L * 1024.0L)) +
           QStringLiteral(" GB");
}

QSize DimensioneBitmap(QSizeF controllo)
{
    // nearbyint follows the current rounding mode, halves to even by default: 2.5 gives 2, 3.5
    // gives 4, and 0.4 gives 0, raised to 1.
    return {std::max(static_cast<int>(std::nearbyint(controllo.width())), 1),
            std::max(static_cast<int>(std::nearbyint(controllo.height())), 1)};
}

std::optional<QString> EccessoImmagini(std::span<const QSizeF> controlli)
{
    long double totale = 0;
    // The picture the message shows: the first with a side too long, else the largest.
    double larghezza = 0, altezza = 0;
    bool lato = false;
    for (const QSizeF &c : controlli) {
        const double w = std::max(std::nearbyint(c.width()), 1.0);
        const double h = std::max(std::nearbyint(c.height()), 1.0);
        const bool fuori = !(w <= LatoMassimoImmagine && h <= LatoMassimoImmagine);   // NaN too
        // The first picture with a side out of range is chosen, and once lato is set nothing
        // replaces it; until then the largest area wins. For 100x100, 70000x1400, 200x200 the
        // message names 70000x1400.
        if (fuori ? !lato : !lato && w * h > larghezza * altezza) {
            larghezza = w;
            altezza = h;
            lato = fuori;
        }
        totale += static_cast<long double>(w) * h * 4;   // 32-bit pixels
    }
    const uint64_t limite = MemoriaConsentita();
    // A side out of range is reported even when the total fits the budget.
    if (!lato && totale <= limite)
        return std::nullopt;
    QString m = QStringLiteral("immagini di %1 x %2 pixel")
                    .arg(FormatFloat(QStringLiteral("0"), larghezza), FormatFloat(QStringLiteral("0"), altezza));
    if (lato)
        return m + QStringLiteral(", oltre il massimo di %1 pixel per lato.").arg(LatoMassimoImmagine);
    return m + QStringLiteral(" che in tutto occuperebbero %1, oltre il limite di %2.")
                   .arg(TestoGigabyte(totale), TestoGigabyte(limite));
}

void ControllaImmagini(std::span<const QSizeF> controlli, const QString &campo, const QString &valore,
                       QSizeF areaLavoro)
{
    const std::optional<QString> eccesso = EccessoImmagini(controlli);
    if (!eccesso)
        return;
    throw ErroreMemoria(QStringLiteral("Valore di \"%1\" troppo grande per l'area di lavoro di %2 x %3 m: "
                                       "%4 dà %5\r\nNessuna immagine è stata ridimensionata.")
                            .arg(campo, FormatFloat(QStringLiteral("0.0"), areaLavoro.width()),
                                 FormatFloat(QStringLiteral("0.0"), areaLavoro.height()),
                                 valore, *eccesso));
}

QImage NuovaImmagine(QSize dimensione)
{
    constexpr QImage::Format formato = QImage::Format_ARGB32_Premultiplied;
#ifdef __linux__
    constexpr size_t Pagina = size_t(2) << 20;   // a huge page
    const size_t riga = static_cast<size_t>(std::max(dimensione.width(), 0)) * 4;
    const size_t byte = riga * static_cast<size_t>(std::max(dimensione.height(), 0));
    // The threshold is four huge pages, 8 MiB: a 2048 x 1024 picture, exactly 8 MiB, takes this
    // path, while 1448 x 1448 does not.
    if (byte >= 4 * Pagina) {
        // Aligned on a huge page; the part after the last whole one stays on ordinary pages, so
        // nothing beyond the picture is ever touched.
        void *p = nullptr;
        if (posix_memalign(&p, Pagina, byte) == 0) {
            // The advice covers whole huge pages only: a 9 MiB picture advises its first 8 MiB.
            madvise(p, byte / Pagina * Pagina, MADV_HUGEPAGE);   // only advice
            // The QImage does not own p; its cleanup function frees it with std::free, matching
            // posix_memalign, when the pixel data is released.
            return QImage(static_cast<uchar *>(p), dimensione.width(), dimensione.height(),
                          static_cast<qsizetype>(riga), formato, [](void *q) { std::free(q); }, p);
        }
    }
#endif
    // Small pictures, a failed posix_memalign and other systems get Qt's own allocation.
    return QImage(dimensione, formato);
}

} // namespace rtl
