/*
 * Turns UTF-8 bytes into a printable quotation: each well-formed sequence is decoded to a code
 * point, which is kept if visible and otherwise written as an escape, while a byte for which
 * SequenzaUtf8 gives length 0 is written as \xNN and skipped alone. Every decoded character or raw
 * byte counts as one toward massimo.
 */
#include "TestoVisibile.h"
#include <QChar>
#include "FileTesto.h"

namespace rtl {

namespace {

QString Esadecimale(unsigned valore, int cifre)
{
    return QString::number(valore, 16).toUpper().rightJustified(cifre, QLatin1Char('0'));
}

bool Invisibile(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return true;
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Format || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

} // namespace

QString TestoVisibile(QByteArrayView utf8, qsizetype massimo)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const fine = p + utf8.size();
    QString r;
    qsizetype caratteri = 0;
    while (p < fine) {
        // The check comes before counting, so massimo characters are kept and "…" appears only if
        // more remain: with massimo 3, "abc" stays whole and "abcd" gives "abc…"; a negative
        // massimo never matches and nothing is cut.
        if (caratteri == massimo) {
            r += QChar(0x2026);
            break;
        }
        ++caratteri;
        const int n = SequenzaUtf8(p, fine);
        if (n == 0) {
            r += QStringLiteral("\\x") + Esadecimale(*p++, 2);
            continue;
        }
        // The lead byte keeps 7 - n bits: for "é", bytes C3 A9, 0xC3 & 0x1F = 0x03, and (0x03 <<
        // 6) | 0x29 = 0xE9.
        char32_t c = n == 1 ? *p : *p & (0xFF >> (n + 1));
        for (int i = 1; i < n; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        p += n;
        switch (c) {
        case 0: r += QStringLiteral("\\0"); continue;
        case '\t': r += QStringLiteral("\\t"); continue;
        case '\r': r += QStringLiteral("\\r"); continue;
        case '\n': r += QStringLiteral("\\n"); continue;
        default: break;
        }
        if (!Invisibile(c))
            r += QString::fromUcs4(&c, 1);
        else if (c < 0x100)
            r += QStringLiteral("\\x") + Esadecimale(c, 2);
        else
            r += QStringLiteral("\\u") + Esadecimale(c, 4);
    }
    return r;
}

QString TestoVisibile(const QString &testo, qsizetype massimo)
{
    return TestoVisibile(QByteArrayView(testo.toUtf8()), massimo);
}

} // namespace rtl
