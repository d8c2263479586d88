/*
 * Rows of text cells are packed into 4-bit codes and kept in large shared blocks. Digits, '.',
 * ',', '-' and 'E' take one code each; any other character takes code 15 and then its 16-bit value
 * in four codes, high first; each cell ends with code 14. Inizi gives each row's start, with the
 * block index in the high 32 bits and the offset in the low 32. Rows are only appended; Tronca
 * rolls the blocks back, and reading always decodes from a row's start.
 */
#include "TabellaImpaccata.h"
#include <algorithm>
#include <cstring>

namespace rtl {

namespace {

constexpr uint8_t FineCella = 14, Altro = 15;
constexpr size_t LatoBlocco = size_t(1) << 20;

int Codice(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    switch (c) {
    case u'.': return 10;
    case u',': return 11;
    case u'-': return 12;
    case u'E': return 13;
    default: return -1;
    }
}

constexpr char16_t Caratteri[14] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6',
                                    u'7', u'8', u'9', u'.', u',', u'-', u'E'};

class Scrittore {
public:
    explicit Scrittore(QByteArray &b) : B(b) {}
    // The first code of a pair opens a new byte in its high half and the second is ORed into the
    // low half. An odd count leaves a zero low half, which is never read because the end-of-cell
    // code comes before it.
    void Metti(uint8_t n)
    {
        if (Meta)
            B.back() = static_cast<char>(static_cast<uint8_t>(B.back()) | n);
        else
            B.append(static_cast<char>(n << 4));
        Meta = !Meta;
    }

private:
    QByteArray &B;
    bool Meta = false;
};

// Reads the cells of a packed row, one character at a time.
class Lettore {
public:
    explicit Lettore(const uint8_t *p) : P(p) {}
    uint8_t Prendi()
    {
        // High half first; P moves on only after the low half has been taken, mirroring Scrittore.
        const uint8_t n = Meta ? (*P++ & 0x0F) : (*P >> 4);
        Meta = !Meta;
        return n;
    }
    // The next character of the cell; false at its end.
    bool Carattere(char16_t &c)
    {
        const uint8_t n = Prendi();
        if (n == FineCella)
            return false;
        if (n == Altro) {
            unsigned u = 0;
            for (int i = 0; i < 4; ++i)
                u = (u << 4) | Prendi();
            c = static_cast<char16_t>(u);
        } else {
            c = Caratteri[n];
        }
        return true;
    }
    void SaltaCella()
    {
        char16_t c;
        while (Carattere(c)) {
        }
    }
    void LeggiCella(QString &testo)
    {
        char16_t c;
        while (Carattere(c))
            testo.append(QChar(c));
    }

private:
    const uint8_t *P;
    bool Meta = false;
};

} // namespace

QByteArray ImpaccaRiga(const QString *celle, int colonne)
{
    QByteArray b;
    qsizetype caratteri = 0;
    for (int c = 0; c < colonne; ++c)
        caratteri += celle[c].size() + 1;
    // One code per character plus the end marker, two codes per byte. For cells "1,5" and "-2"
    // that is 7 codes, so 4 bytes are reserved; any other character takes five codes, so the array
    // may still grow.
    b.reserve(caratteri / 2 + 1);
    Scrittore s(b);
    for (int c = 0; c < colonne; ++c) {
        for (QChar q : celle[c]) {
            const int k = Codice(q.unicode());
            if (k >= 0) {
                s.Metti(static_cast<uint8_t>(k));
            } else {
                s.Metti(Altro);
                for (int i = 3; i >= 0; --i)
                    s.Metti(static_cast<uint8_t>((q.unicode() >> (4 * i)) & 0x0F));
            }
        }
        s.Metti(FineCella);
    }
    return b;
}

void TabellaImpaccata::Aggiungi(const QByteArray &impaccata)
{
    const size_t n = static_cast<size_t>(impaccata.size());
    // A row that does not fit in the last block's free space opens a new block; the old block's
    // tail stays unused.
    if (Blocchi.empty() || Usati + n > Blocchi.back().Dimensione) {
        // Small tables stay small; large ones take blocks of a megabyte.
        const size_t lato = std::max(n, std::min(LatoBlocco, size_t(4096) << std::min<size_t>(Blocchi.size(), 8)));
        // New blocks grow as 4096 << count, from 4096 bytes up to 1 MiB at the ninth block. A
        // longer row gets a block of exactly its own size.
        Blocchi.push_back({std::make_unique<uint8_t[]>(lato), lato});
        Usati = 0;
    }
    std::memcpy(Blocchi.back().Dati.get() + Usati, impaccata.constData(), n);
    Inizi.push_back((uint64_t(Blocchi.size() - 1) << 32) | Usati);
    Usati += n;
}

// Every row after r is decoded and repacked, the table is cut back to r, and the new row and the
// saved ones are appended. Later rows keep their indices, but the cost grows with their number.
void TabellaImpaccata::Sostituisci(size_t r, const QString *celle)
{
    std::vector<QByteArray> seguenti;
    std::vector<QString> testi(static_cast<size_t>(Colonne_));
    for (size_t i = r + 1; i < Righe(); ++i) {
        Riga(i, testi.data());
        seguenti.push_back(ImpaccaRiga(testi.data(), Colonne_));
    }
    Tronca(r);
    Aggiungi(celle);
    for (const QByteArray &b : seguenti)
        Aggiungi(b);
}

// The block list and its fill go back to where row n began, so the next Aggiungi writes over the
// rows removed. With n 0 the table is emptied; with n at or past the row count nothing happens.
void TabellaImpaccata::Tronca(size_t n)
{
    if (n >= Righe())
        return;
    if (n == 0) {
        Svuota();
        return;
    }
    const uint64_t inizio = Inizi[n];
    Blocchi.resize(static_cast<size_t>(inizio >> 32) + 1);
    Usati = static_cast<size_t>(inizio & 0xFFFFFFFFu);
    Inizi.resize(n);
}

void TabellaImpaccata::Svuota()
{
    Blocchi.clear();
    Inizi.clear();
    Usati = 0;
}

const uint8_t *TabellaImpaccata::Inizio(size_t r) const
{
    const uint64_t i = Inizi[r];
    return Blocchi[static_cast<size_t>(i >> 32)].Dati.get() + (i & 0xFFFFFFFFu);
}

// Every cell before c is decoded and dropped, so reading late columns costs more.
QString TabellaImpaccata::Cella(size_t r, int c) const
{
    Lettore l(Inizio(r));
    for (int k = 0; k < c; ++k)
        l.SaltaCella();
    QString testo;
    l.LeggiCella(testo);
    return testo;
}

void TabellaImpaccata::Riga(size_t r, QString *celle) const
{
    Lettore l(Inizio(r));
    for (int c = 0; c < Colonne_; ++c) {
        celle[c].clear();
        l.LeggiCella(celle[c]);
    }
}

QString TabellaImpaccata::Linea(size_t r, QChar separatore) const
{
    Lettore l(Inizio(r));
    QString linea;
    linea.reserve(256);
    for (int c = 0; c < Colonne_; ++c) {
        if (c > 0)
            linea.append(separatore);
        l.LeggiCella(linea);
    }
    return linea;
}

size_t TabellaImpaccata::MemoriaUsata() const
{
    // Whole blocks are counted, unused tails included.
    size_t byte = Inizi.size() * sizeof(uint64_t) + Blocchi.capacity() * sizeof(Blocco);
    for (const Blocco &b : Blocchi)
        byte += b.Dimensione;
    return byte;
}

} // namespace rtl
