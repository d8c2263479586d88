#include "Numeri.h"
#include "Errori.h"
#include "TestoVisibile.h"

#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <string>

namespace rtl {

TFormatSettings FormatSettings;

namespace {

// ---- parsing ----------------------------------------------------------------------------

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

void TogliBlank(const char *&i, const char *&f)
{
    while (i < f && Blank(*i)) ++i;
    while (f > i && Blank(f[-1])) --f;
}

// Checks [sign] digits [sep digits] [(e|E) [sign] digits] and writes it into out with '.' as
// separator and without a leading '+'. Returns the written length, or -1 when malformed.
ptrdiff_t NormalizzaFloat(const char *i, const char *f, char sep, char *out)
{
    TogliBlank(i, f);
    char *o = out;
    if (i < f && (*i == '+' || *i == '-')) {
        if (*i == '-') *o++ = '-';
        ++i;
    }
    int cifre = 0;
    while (i < f && Cifra(*i)) { *o++ = *i++; ++cifre; }
    if (i < f && *i == sep) {
        *o++ = '.';
        ++i;
        while (i < f && Cifra(*i)) { *o++ = *i++; ++cifre; }
    }
    if (cifre == 0) return -1;
    if (i < f && (*i == 'e' || *i == 'E')) {
        *o++ = 'e';
        ++i;
        if (i < f && (*i == '+' || *i == '-')) *o++ = *i++;
        int esp = 0;
        while (i < f && Cifra(*i)) { *o++ = *i++; ++esp; }
        if (esp == 0) return -1;
    }
    if (i != f) return -1;
    return o - out;
}

bool ConvertiFloat(const char *i, const char *f, char sep, double &valore)
{
    constexpr ptrdiff_t Piccolo = 64;
    char buffer[Piccolo];
    std::string grande;
    char *out = buffer;
    if (f - i > Piccolo) {   // long digit strings are legal but rare: only then allocate
        grande.resize(static_cast<size_t>(f - i));
        out = grande.data();
    }
    const ptrdiff_t n = NormalizzaFloat(i, f, sep, out);
    if (n < 0) return false;
    double v = 0;
    const auto r = std::from_chars(out, out + n, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow gives zero; overflow is an error.
        const char *e = out;
        while (e < out + n && *e != 'e') ++e;
        if (e < out + n && e[1] == '-') { valore = (out[0] == '-') ? -0.0 : 0.0; return true; }
        return false;
    }
    if (r.ec != std::errc() || r.ptr != out + n || std::isinf(v)) return false;
    valore = v;
    return true;
}

bool ConvertiInt(const char *i, const char *f, int32_t &valore)
{
    TogliBlank(i, f);
    bool negativo = false;
    if (i < f && (*i == '+' || *i == '-')) { negativo = *i == '-'; ++i; }
    if (i == f) return false;
    int64_t v = 0;
    for (; i < f; ++i) {
        if (!Cifra(*i)) return false;
        v = v * 10 + (*i - '0');
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negativo) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    valore = static_cast<int32_t>(v);
    return true;
}

// Latin-1 copy of the text for the byte parsers; false when a character is outside Latin-1.
bool InLatin1(const QString &testo, QByteArray &out)
{
    for (QChar c : testo)
        if (c.unicode() > 0xFF) return false;
    out = testo.toLatin1();
    return true;
}

[[noreturn]] void ErroreTesto(const QString &testo, const char *tipo)
{
    throw ErroreConversione(QStringLiteral("'%1' is not a valid %2").arg(TestoVisibile(testo), QLatin1String(tipo)));
}

// ---- decimal expansion -----------------------------------------------------------------

// 18 significant digits of |v|, correctly rounded, and the decimal exponent of the first.
struct Espansione {
    char Cifre[18];
    int Esponente;
    bool Negativo;
};

Espansione Espandi(long double v)
{
    Espansione e{};
    e.Negativo = std::signbit(v);
    const long double a = v < 0 ? -v : v;
    char testo[64];
    // A value that is exactly a double gets the same correctly rounded digits from the
    // shortest-path formatter, several times faster than the extended printf.
    const double d = static_cast<double>(a);
    if (std::isfinite(d) && static_cast<long double>(d) == a) {
        const auto r = std::to_chars(testo, testo + sizeof testo - 1, d, std::chars_format::scientific, 17);
        *r.ptr = '\0';
    } else {
        std::snprintf(testo, sizeof testo, "%.17Le", a);
    }
    // d.ddddddddddddddddde[+-]xx
    e.Cifre[0] = testo[0];
    for (int k = 1; k < 18; ++k) e.Cifre[k] = testo[k + 1];
    e.Esponente = std::atoi(testo + 20);
    return e;
}

// Rounds the first n digits up in magnitude; returns true when the carry left a leading 1
// (all n digits became zero, the number gained a place).
bool Arrotonda(char *cifre, int n)
{
    for (int k = n - 1; k >= 0; --k) {
        if (cifre[k] < '9') { ++cifre[k]; return false; }
        cifre[k] = '0';
    }
    return true;
}

QString Speciale(long double v)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString Generale(long double v, QChar sep)
{
    if (!std::isfinite(v)) return Speciale(v);
    if (v == 0) return QStringLiteral("0");
    Espansione e = Espandi(v);
    constexpr int Precisione = 15;
    if (e.Cifre[Precisione] >= '5' && Arrotonda(e.Cifre, Precisione)) {
        e.Cifre[0] = '1';
        ++e.Esponente;
    }
    int n = Precisione;
    while (n > 1 && e.Cifre[n - 1] == '0') --n;

    // Written into a local buffer and turned into a string once: one allocation per number.
    QChar testo[48];
    int i = 0;
    auto metti = [&](char c) { testo[i++] = QLatin1Char(c); };
    if (e.Negativo) metti('-');
    if (e.Esponente >= Precisione || e.Esponente < -5) {
        metti(e.Cifre[0]);
        if (n > 1) {
            testo[i++] = sep;
            for (int k = 1; k < n; ++k) metti(e.Cifre[k]);
        }
        metti('E');
        char esponente[16];
        const auto r = std::to_chars(esponente, esponente + sizeof esponente, e.Esponente);   // sign only when negative
        for (const char *c = esponente; c < r.ptr; ++c) metti(*c);
    } else if (e.Esponente < 0) {
        metti('0');
        testo[i++] = sep;
        for (int k = 0; k < -e.Esponente - 1; ++k) metti('0');
        for (int k = 0; k < n; ++k) metti(e.Cifre[k]);
    } else {
        const int interi = e.Esponente + 1;
        for (int k = 0; k < interi; ++k) metti(k < n ? e.Cifre[k] : '0');
        if (n > interi) {
            testo[i++] = sep;
            for (int k = interi; k < n; ++k) metti(e.Cifre[k]);
        }
    }
    return QString(testo, i);
}

// Pattern such as "0.000" or ",0.0": minimum integer digits, decimals, grouping.
struct Modello {
    int Interi = 0;
    int Decimali = 0;
    bool Migliaia = false;
};

Modello LeggiModello(const QString &formato)
{
    Modello m;
    bool dopoPunto = false;
    for (QChar c : formato) {
        if (c == QLatin1Char('.')) dopoPunto = true;
        else if (c == QLatin1Char(',')) m.Migliaia = true;
        else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (dopoPunto) ++m.Decimali;
            else if (c == QLatin1Char('0')) ++m.Interi;
        }
    }
    return m;
}

} // namespace

double StrToFloat(const QString &testo) { return StrToFloat(testo, FormatSettings.DecimalSeparator); }

double StrToFloat(const QString &testo, QChar separatoreDecimale)
{
    QByteArray b;
    double v = 0;
    if (separatoreDecimale.unicode() > 0x7F || !InLatin1(testo, b)
        || !ConvertiFloat(b.constData(), b.constData() + b.size(), char(separatoreDecimale.unicode()), v))
        ErroreTesto(testo, "floating point value");
    return v;
}

namespace {

// The refusal of a field's text: why, then the field's caption and the values it takes.
[[noreturn]] void RifiutaCampo(const QString &motivo, const TCampo &campo, QChar separatoreDecimale,
                               const QString &ammessi)
{
    const QString separatore(separatoreDecimale);
    throw ErroreConversione(motivo + QStringLiteral("\nField \"") + campo.Didascalia +
                            QStringLiteral("\": type ") + ammessi + QStringLiteral(" such as 2") + separatore +
                            QStringLiteral("5 (decimal separator \"") + separatore + QStringLiteral("\")."));
}

double NumeroDelCampo(const TCampo &campo, QChar separatoreDecimale, const QString &ammessi)
{
    try {
        return StrToFloat(campo.Testo, separatoreDecimale);
    } catch (const ErroreConversione &e) {
        RifiutaCampo(e.message(), campo, separatoreDecimale, ammessi);
    }
}

const QString UnNumero = QStringLiteral("a number");
const QString UnNumeroPositivo = QStringLiteral("a number greater than 0,");

} // namespace

double StrToFloat(const TCampo &campo) { return StrToFloat(campo, FormatSettings.DecimalSeparator); }

double StrToFloat(const TCampo &campo, QChar separatoreDecimale)
{
    return NumeroDelCampo(campo, separatoreDecimale, UnNumero);
}

double StrToFloatPositivo(const TCampo &campo)
{
    return StrToFloatPositivo(campo, FormatSettings.DecimalSeparator);
}

double StrToFloatPositivo(const TCampo &campo, QChar separatoreDecimale)
{
    const double v = NumeroDelCampo(campo, separatoreDecimale, UnNumeroPositivo);
    if (!(v > 0))
        RifiutaCampo(QStringLiteral("'%1' is not greater than 0").arg(TestoVisibile(campo.Testo)), campo,
                     separatoreDecimale, UnNumeroPositivo);
    return v;
}

bool ProvaStrToFloat(const char *inizio, const char *fine, char separatoreDecimale, double &valore)
{
    return ConvertiFloat(inizio, fine, separatoreDecimale, valore);
}

bool ProvaStrToInt(const char *inizio, const char *fine, int32_t &valore)
{
    return ConvertiInt(inizio, fine, valore);
}

int32_t StrToInt(const QString &testo)
{
    QByteArray b;
    int32_t v = 0;
    if (!InLatin1(testo, b) || !ConvertiInt(b.constData(), b.constData() + b.size(), v))
        ErroreTesto(testo, "integer value");
    return v;
}

bool StrToBool(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    QByteArray b;
    int32_t v = 0;
    if (!InLatin1(t, b) || !ConvertiInt(b.constData(), b.constData() + b.size(), v))
        ErroreTesto(testo, "boolean value");
    return v != 0;
}

QString IntToStr(int64_t valore) { return QString::number(valore); }

QString FloatToStr(long double valore) { return Generale(valore, FormatSettings.DecimalSeparator); }
QString FloatToStr(long double valore, QChar separatoreDecimale) { return Generale(valore, separatoreDecimale); }

QString FormatFloat(const QString &formato, long double valore)
{
    return FormatFloat(formato, valore, FormatSettings);
}

QString FormatFloat(const QString &formato, long double valore, const TFormatSettings &impostazioni)
{
    if (!std::isfinite(valore)) return Speciale(valore);
    const Modello m = LeggiModello(formato);

    // Digits from the 10^esponente place down to the 10^-Decimali place.
    QByteArray cifre;
    int esponente = 0;
    bool negativo = false;
    if (valore != 0) {
        Espansione e = Espandi(valore);
        negativo = e.Negativo;
        esponente = e.Esponente;
        const int tenute = e.Esponente + 1 + m.Decimali;
        if (tenute < 0) {
            cifre.clear();
        } else if (tenute >= 18) {
            cifre = QByteArray(e.Cifre, 18) + QByteArray(tenute - 18, '0');
        } else {
            const bool suRiporto = e.Cifre[tenute] >= '5';
            cifre = QByteArray(e.Cifre, tenute);
            if (suRiporto) {
                if (tenute == 0 || Arrotonda(cifre.data(), tenute)) {
                    cifre.prepend('1');
                    ++esponente;
                }
            }
        }
    }
    // Integer and decimal text, padded.
    const int interiPresenti = esponente + 1;
    QByteArray interi, decimali;
    if (!cifre.isEmpty() && interiPresenti > 0) {
        interi = cifre.left(interiPresenti);
        decimali = cifre.mid(interiPresenti);
    } else {
        decimali = QByteArray(cifre.isEmpty() ? 0 : -interiPresenti, '0') + cifre;
    }
    decimali = decimali.left(m.Decimali);
    decimali += QByteArray(m.Decimali - decimali.size(), '0');
    while (interi.size() > 1 && interi[0] == '0') interi.remove(0, 1);
    if (interi == "0") interi.clear();
    if (interi.size() < m.Interi) interi.prepend(QByteArray(m.Interi - interi.size(), '0'));

    // A value that rounds to zero prints without sign.
    const bool zero = interi.count('0') == interi.size() && decimali.count('0') == decimali.size();
    QString s;
    if (negativo && !zero) s += QLatin1Char('-');
    for (int k = 0; k < interi.size(); ++k) {
        if (m.Migliaia && k > 0 && (interi.size() - k) % 3 == 0) s += impostazioni.ThousandSeparator;
        s += QLatin1Char(interi[k]);
    }
    if (m.Decimali > 0) {
        s += impostazioni.DecimalSeparator;
        s += QLatin1String(decimali);
    }
    return s;
}

namespace {
// A whole number to 64 bits; out of range (and NaN) the value the processor's own conversion
// gives, the smallest integer, without leaving it to the compiler.
int64_t Intero(long double intero)
{
    if (!(intero >= -0x1p63L && intero < 0x1p63L)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(intero);
}
} // namespace

int64_t Round(long double valore)
{
    // In the default rounding mode, which nothing here changes, llrintl rounds halves to
    // even in one instruction; out of its range (and for NaN) the plain form below stays.
    if (std::fabs(valore) < 0x1p62L) return std::llrintl(valore);
    long double basso = std::floor(valore);
    const long double resto = valore - basso;
    if (resto > 0.5L || (resto == 0.5L && std::fmod(basso, 2.0L) != 0)) basso += 1;
    return Intero(basso);
}

int64_t Trunc(long double valore) { return Intero(std::trunc(valore)); }

namespace {
TDateTime OraDiSistema() { return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0; }
TDateTime (*Orologio)() = OraDiSistema;
} // namespace

TDateTime Time() { return Orologio(); }

void ImpostaOrologio(TDateTime (*orologio)()) { Orologio = orologio ? orologio : OraDiSistema; }

QString TimeToStr(TDateTime ora)
{
    // Milliseconds of the day, rounded; seconds are then cut, not rounded.
    const double frazione = std::fabs(ora - std::trunc(ora));
    long long ms = std::llround(frazione * 86400000.0);
    if (ms >= 86400000) ms = 0;
    QString formato = FormatSettings.LongTimeFormat;
    formato.replace(QLatin1String("nn"), QLatin1String("mm"));
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)).toString(formato);
}

} // namespace rtl
