#pragma once
// Bounds on what one command may allocate at once, checked before allocating, so that an
// option out of proportion gives a message instead of exhausting the machine.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace rtl {

// A quarter of the physical memory, never more than 4 GiB.
uint64_t MemoriaConsentita();

// A byte count for a message: "41,0 GB" (GiB, process-wide decimal separator).
QString TestoGigabyte(long double byte);

// The bitmap size of a control of this size: rounded, halves to even, at least 1 x 1.
QSize DimensioneBitmap(QSizeF controllo);

// Largest side of a picture, in pixels.
constexpr int LatoMassimoImmagine = 32767;

// What is wrong with pictures about to be sized to these control sizes (their bitmaps get them
// rounded, halves to even): a side beyond LatoMassimoImmagine or all of them together beyond
// MemoriaConsentita(), as the end of a sentence ("immagini di 70000 x 1400 pixel, oltre ...");
// nothing when they fit.
std::optional<QString> EccessoImmagini(std::span<const QSizeF> controlli);

// The same check, throwing ErroreMemoria naming the option field campo, its text valore and the
// work area (metres) the pictures are sized from.
void ControllaImmagini(std::span<const QSizeF> controlli, const QString &campo, const QString &valore,
                       QSizeF areaLavoro);

// A new ARGB32 premultiplied picture, its pixels uninitialised. A large one lies on memory the
// kernel may back with huge pages: a picture of tens of megabytes otherwise costs thousands of
// page faults when it is first written.
QImage NuovaImmagine(QSize dimensione);

} // namespace rtl
