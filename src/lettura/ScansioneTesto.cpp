/*
 * Splits a byte buffer into lines and then into fields without copying. LettoreRighe hands out
 * line spans, and DividiCampi cuts each span into Campo spans that point into the same buffer. The
 * Campo accessors, Testi and the Leggi functions then turn those spans into bytes, shared strings,
 * numbers or booleans. Every span is valid only while the caller's buffer lives. A quoted span
 * still holds its doubled quotes, and they are removed only when its bytes are requested.
 */
#include "ScansioneTesto.h"
#include "rtl/Numeri.h"
#include "rtl/TestoVisibile.h"

namespace CostruzioneArchivio {

// Keeps the first quote of each doubled pair and skips the second, so a""b becomes a"b. A lone
// quote is kept as it is.
static QByteArray TogliVirgolette(const char *b, const char *e)
{
    QByteArray r;
    r.reserve(e - b);
    for (const char *p = b; p < e; ++p) {
        r.append(*p);
        if (*p == '"' && p + 1 < e && p[1] == '"')
            ++p;
    }
    return r;
}

QByteArray Campo::Byte() const
{
    return Virgolette ? TogliVirgolette(Inizio, Fine) : QByteArray(Inizio, Fine - Inizio);
}

QString Campo::Citato() const { return rtl::TestoVisibile(QByteArrayView(Byte())); }

bool Campo::Uguale(const char *testo) const
{
    const size_t n = std::strlen(testo);
    // A quoted span can hold doubled quotes, so it is compared only after they are removed. An
    // unquoted span is compared in place, length first.
    if (Virgolette)
        return Byte() == QByteArray(testo, static_cast<qsizetype>(n));
    return static_cast<size_t>(Fine - Inizio) == n && std::memcmp(Inizio, testo, n) == 0;
}

LettoreRighe::LettoreRighe(const QByteArray &dati)
    : P(dati.constData()), Fine(dati.constData() + dati.size())
{
    // The byte-order mark is looked for only at the very start of the whole buffer.
    if (Fine - P >= 3 && static_cast<unsigned char>(P[0]) == 0xEF &&
        static_cast<unsigned char>(P[1]) == 0xBB && static_cast<unsigned char>(P[2]) == 0xBF)
        P += 3;
}

bool LettoreRighe::Prossima(const char *&inizio, const char *&fine)
{
    if (P >= Fine)
        return false;
    inizio = P;
    const char *q = P;
    while (q < Fine && *q != '\n' && *q != '\r')
        ++q;
    fine = q;
    // CR LF ends one line. A lone CR or LF is consumed alone, so CR CR yields an empty line in
    // between. A last line with no terminator is still returned, and a final terminator adds no
    // empty line.
    if (q < Fine && *q == '\r' && q + 1 < Fine && q[1] == '\n')
        q += 2;
    else if (q < Fine)
        ++q;
    P = q;
    ++Riga;
    return true;
}

void DividiCampi(const char *inizio, const char *fine, char separatore, bool conVirgolette,
                 std::vector<Campo> &campi)
{
    campi.clear();
    if (inizio == fine)
        return;
    const char *p = inizio;
    for (;;) {
        Campo c;
        if (conVirgolette && p < fine && *p == '"') {
            const char *q = p + 1;
            while (q < fine) {
                if (*q == '"') {
                    // A doubled quote does not close the field. An unclosed quote runs the field
                    // to the end of the line.
                    if (q + 1 < fine && q[1] == '"') { q += 2; continue; }
                    break;
                }
                ++q;
            }
            c.Inizio = p + 1;
            c.Fine = q;
            c.Virgolette = true;
            p = q < fine ? q + 1 : q;
            // whatever follows the closing quote up to the separator is dropped
            while (p < fine && *p != separatore)
                ++p;
        } else {
            // For "a,,b" this gives a, an empty field and b, each pointing into the line.
            const char *q = static_cast<const char *>(std::memchr(p, separatore, fine - p));
            if (!q) q = fine;
            c.Inizio = p;
            c.Fine = q;
            p = q;
        }
        campi.push_back(c);
        if (p >= fine)
            break;
        ++p;   // the separator; a separator at the end leaves one empty field
        if (p == fine) {
            campi.push_back(Campo{fine, fine, false});
            break;
        }
    }
}

const QString &Testi::Di(const Campo &c)
{
    // A quoted field is keyed by its unquoted bytes, so "x" and x share one string.
    if (c.Virgolette) {
        const QByteArray b = c.Byte();
        auto it = Mappa.find(b);
        if (it == Mappa.end())
            it = Mappa.insert(b, QString::fromUtf8(b));
        return it.value();
    }
    // The lookup key borrows the buffer without copying it. Only a miss stores a real copy, which
    // outlives the buffer.
    const QByteArray chiave = QByteArray::fromRawData(c.Inizio, c.Fine - c.Inizio);
    auto it = Mappa.find(chiave);
    if (it == Mappa.end()) {
        const QByteArray copia(c.Inizio, c.Fine - c.Inizio);
        it = Mappa.insert(copia, QString::fromUtf8(copia));
    }
    return it.value();
}

bool LeggiReale(const Campo &c, char separatore, Real &valore)
{
    // A quoted number is parsed from an unquoted copy, because the span may hold doubled quotes.
    if (c.Virgolette) {
        const QByteArray b = c.Byte();
        return rtl::ProvaStrToFloat(b.constData(), b.constData() + b.size(), separatore, valore);
    }
    return rtl::ProvaStrToFloat(c.Inizio, c.Fine, separatore, valore);
}

bool LeggiIntero(const Campo &c, Integer &valore)
{
    if (c.Virgolette) {
        const QByteArray b = c.Byte();
        return rtl::ProvaStrToInt(b.constData(), b.constData() + b.size(), valore);
    }
    return rtl::ProvaStrToInt(c.Inizio, c.Fine, valore);
}

bool LeggiBooleano(const Campo &c, bool &valore)
{
    // Surrounding blanks are ignored, and true or false match in any case. Otherwise the text must
    // be an integer, where any nonzero value is true: " 2 " gives true, and "yes" makes the
    // function return false.
    const QByteArray b = c.Byte().trimmed();
    if (b.compare("true", Qt::CaseInsensitive) == 0) { valore = true; return true; }
    if (b.compare("false", Qt::CaseInsensitive) == 0) { valore = false; return true; }
    Integer i = 0;
    if (!rtl::ProvaStrToInt(b.constData(), b.constData() + b.size(), i))
        return false;
    valore = i != 0;
    return true;
}

} // namespace CostruzioneArchivio
