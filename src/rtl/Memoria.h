#pragma once
// Bounds on what one command may allocate at once, checked before allocating, so that an
// option out of proportion gives a message instead of exhausting the machine.
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <span>

namespace rtl {

// A quarter of the physical memory, never more than 4 GiB.
uint64_t MemoriaConsentita();

// A byte count for a message: "41,0 GB" (GiB, process-wide decimal separator).
QString TestoGigabyte(long double byte);

// Largest side of a picture, in pixels.
constexpr int LatoMassimoImmagine = 32767;

// Pictures about to be sized to these control sizes (their bitmaps get them rounded, halves to
// even): throws ErroreMemoria naming the option field campo and its text valore when a side
// would exceed LatoMassimoImmagine or all of them together MemoriaConsentita().
void ControllaImmagini(std::span<const QSizeF> controlli, const QString &campo, const QString &valore);

} // namespace rtl
