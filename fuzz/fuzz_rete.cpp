// Network file as the loader reads it, then drawn as the loader has it drawn.
#include <QImage>
#include "Ingresso.h"
#include "lettura/LetturaFile.h"
#include "engine/DisegnoRete.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace CostruzioneArchivio;
    DatiRete rete;
    try {
        rete = LeggiFileRete(Utf8DaIngresso(dati, n), QStringLiteral("/dati/rete.txt"));
    } catch (const ErroreCaricamento &) {
        return 0;
    }
    static QImage disegno(64, 48, QImage::Format_ARGB32_Premultiplied);
    static QImage sbandamenti(64, 48, QImage::Format_ARGB32_Premultiplied);
    DisegnaOstacoli(disegno, sbandamenti, 2, rete.Ostacoli);
    DisegnaArchi(disegno, sbandamenti, 2, rete.Archi);
    return 0;
}
