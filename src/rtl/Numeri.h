#pragma once
// Number text on the rules of the original runtime: general format, patterns,
// parsing with the process-wide decimal separator, half-even rounding.
#include <QString>
#include <cstdint>
#include "Tipi.h"

namespace rtl {

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');   // every file this system writes uses a comma
    QChar ThousandSeparator = QLatin1Char('.');
    QString LongTimeFormat = QStringLiteral("hh:mm:ss");
};
// Process-wide settings; loaders and the frequency window change the separator.
extern TFormatSettings FormatSettings;

// Nearest double to the text; blanks around allowed; optional sign and exponent.
// Throws ErroreConversione quoting the text on anything else.
double StrToFloat(const QString &testo);
double StrToFloat(const QString &testo, QChar separatoreDecimale);

// A number typed in a field: its text and the caption the user knows the field by.
struct TCampo {
    QString Testo;
    QString Didascalia;
};
// StrToFloat of the field's text; a conversion error keeps the sentence above and adds the
// field's caption and the form expected with the separator in use.
double StrToFloat(const TCampo &campo);
double StrToFloat(const TCampo &campo, QChar separatoreDecimale);
// The same for a field that takes only numbers greater than 0: 0, a negative number or a text that
// is no number is refused, and the message says that the field wants a number greater than 0.
double StrToFloatPositivo(const TCampo &campo);
double StrToFloatPositivo(const TCampo &campo, QChar separatoreDecimale);
// Fast path for loaders: no allocation, no locale; false on any malformed text.
bool ProvaStrToFloat(const char *inizio, const char *fine, char separatoreDecimale, double &valore);
bool ProvaStrToInt(const char *inizio, const char *fine, int32_t &valore);

int32_t StrToInt(const QString &testo);
bool StrToBool(const QString &testo);     // "True"/"False" in any case, or an integer
QString IntToStr(int64_t valore);

// General format: 15 significant digits, fixed or d.dddE[-]x, separator in force.
QString FloatToStr(long double valore);
QString FloatToStr(long double valore, QChar separatoreDecimale);
// Patterns "0", "0.0", "0.00", "0.000", "0.0000", ",0", ",0.0" and alike.
QString FormatFloat(const QString &formato, long double valore);
QString FormatFloat(const QString &formato, long double valore, const TFormatSettings &impostazioni);

int64_t Round(long double valore);   // halves to even
int64_t Trunc(long double valore);   // toward zero

// Time of day as a fraction of a day, and its long-time text ("hh:mm:ss").
using TDateTime = double;
TDateTime Time();
QString TimeToStr(TDateTime ora);
// Tests can fix the clock.
void ImpostaOrologio(TDateTime (*orologio)());

} // namespace rtl
