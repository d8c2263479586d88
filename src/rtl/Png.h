#pragma once
// PNG encoding for the system's pictures, tens of them of several megapixels a run: 8-bit RGBA
// with straight alpha as Qt converts it, no row filter, zlib level 1. Decodes to the same pixels
// as Qt's own PNG writer gives, in a fraction of its time (which goes mostly into choosing a
// filter for every row).
#include <QByteArray>
#include <QImage>

namespace rtl {

// The PNG file of a picture; empty for a null picture.
QByteArray CodificaPng(const QImage &immagine);

} // namespace rtl
