// Occurrence table as the frequency window opens it: file bytes, lines, table, then the
// band counts, percentages and texts the window derives from what was read.
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "rtl/Errori.h"
#include "rtl/FileTesto.h"
#include "rtl/Numeri.h"
#include "engine/Frequenz_Calcolo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    const QByteArray byte(reinterpret_cast<const char *>(dati), static_cast<qsizetype>(n));
    const QStringList righe = rtl::RigheDaTesto(QString::fromUtf8(rtl::Utf8DaByte(byte)));
    std::vector<Real> valori;
    std::vector<Integer> conteggi;
    const Frequenz::EsitoLettura esito = Frequenz::LeggiTabellaFrequenze(righe, valori, conteggi);
    if (!esito.Riuscita)
        return 0;
    // The window shows Min and Max and builds "Uniform thresholds" from the Max text.
    rtl::FloatToStr(esito.Min);
    Real massimo = esito.Max;
    try {
        massimo = rtl::StrToFloat(rtl::FloatToStr(esito.Max));
    } catch (const rtl::ErroreConversione &) {
    }
    std::vector<Real> base;
    for (const char *s : Frequenz::SoglieBase)
        base.push_back(rtl::StrToFloat(QString::fromLatin1(s)));
    for (const std::vector<Real> &soglie : {base, Frequenz::SoglieUniformi(massimo, 6)}) {
        const std::vector<int64_t> bande = Frequenz::ContaBande(valori, conteggi, soglie);
        for (Real p : Frequenz::CalcolaPercentuali(bande))
            rtl::FormatFloat(QStringLiteral("0.000"), p);
    }
    return 0;
}
