// Trajectory table as the loader reads it: a refusal is a message, anything else is a fault.
#include "Ingresso.h"
#include "lettura/LetturaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace CostruzioneArchivio;
    try {
        const DatiArchivio d = LeggiTabellaTraiettorie(Utf8DaIngresso(dati, n), QStringLiteral("/dati/prova.txt"));
        AvvisoIntervalli(d.Traiettorie, d.PassoTemporale);
    } catch (const ErroreCaricamento &) {
    }
    return 0;
}
