#pragma once
// PNG encoding for the system's pictures, tens of them of several megapixels a run: 8-bit RGBA
// with straight alpha as Qt converts it, no row filter, deflated by ISA-L's igzip at its level 1
// into a zlib stream. Decodes to the same pixels as Qt's own PNG writer gives, in a fraction of
// its time (which goes mostly into choosing a filter for every row) and of zlib's.
#include <QIODevice>
#include <QImage>
#include "ImmagineABande.h"

namespace rtl {

// Writes the PNG file of a picture to a device as it is made, so that only a few rows are in
// memory at once; false for a null picture or a device that cannot take the bytes.
bool ScriviPng(const QImage &immagine, QIODevice &uscita);
// The same for a picture made in bands: only one band of it is ever in memory.
bool ScriviPng(const ImmagineABande &immagine, QIODevice &uscita);

} // namespace rtl
