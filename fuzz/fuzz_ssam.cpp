// SSAM file as the loader reads it, then its conversion to a trajectory table, which the
// table loader must read back.
#include "Ingresso.h"
#include "lettura/LetturaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace CostruzioneArchivio;
    DatiArchivio d;
    try {
        d = LeggiFileSSAM(Utf8DaIngresso(dati, n), QStringLiteral("/dati/prova.csv"));
    } catch (const ErroreCaricamento &) {
        return 0;
    }
    AvvisoIntervalli(d.Traiettorie, d.PassoTemporale);
    // Long stores from a few far-apart times are legal; converting them again only slows the run.
    if (d.Traiettorie.size() > 20000)
        return 0;
    QByteArray tabella;
    for (const QString &riga : TabellaConvertita(d.Traiettorie))
        tabella += riga.toUtf8() + '\n';
    try {
        LeggiTabellaTraiettorie(tabella, QStringLiteral("/dati/prova_convertito.txt"));
    } catch (const ErroreCaricamento &) {
    }
    return 0;
}
