#pragma once
// PNG encoding for the system's pictures, tens of them of several megapixels a run: 8-bit RGBA
// with straight alpha as Qt converts it, no row filter, zlib level 1. Decodes to the same pixels
// as Qt's own PNG writer gives, in a fraction of its time (which goes mostly into choosing a
// filter for every row).
#include <QByteArray>
#include <QIODevice>
#include <QImage>

namespace rtl {

// Writes the PNG file of a picture to a device as it is made, so that only a few rows are in
// memory at once; false for a null picture or a device that cannot take the bytes.
bool ScriviPng(const QImage &immagine, QIODevice &uscita);

} // namespace rtl
