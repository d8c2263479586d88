#pragma once
// Rows of text cells kept packed, for tables of number texts that can run to millions of rows:
// a character of a number text (digit, point, comma, minus, E) takes four bits, any other one
// twenty, and a row lives in large shared blocks instead of one string a cell.
#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace rtl {

// The cells of one row, packed (the form TabellaImpaccata::Aggiungi takes). Any thread may make one.
QByteArray ImpaccaRiga(const QString *celle, int colonne);

class TabellaImpaccata {
public:
    explicit TabellaImpaccata(int colonne = 0) : Colonne_(colonne) {}
    TabellaImpaccata(TabellaImpaccata &&) noexcept = default;
    TabellaImpaccata &operator=(TabellaImpaccata &&) noexcept = default;

    int Colonne() const { return Colonne_; }
    size_t Righe() const { return Inizi.size(); }

    void Aggiungi(const QString *celle) { Aggiungi(ImpaccaRiga(celle, Colonne_)); }
    // A row packed by ImpaccaRiga with this table's number of columns.
    void Aggiungi(const QByteArray &impaccata);
    // Replaces the texts of row r.
    void Sostituisci(size_t r, const QString *celle);
    // Keeps the first n rows.
    void Tronca(size_t n);
    void Svuota();

    QString Cella(size_t r, int c) const;
    // The Colonne() texts of row r into celle.
    void Riga(size_t r, QString *celle) const;
    // Row r as one line: the cells joined by separatore.
    QString Linea(size_t r, QChar separatore) const;

    // Bytes held, blocks and row index included.
    size_t MemoriaUsata() const;

private:
    const uint8_t *Inizio(size_t r) const;

    int Colonne_ = 0;
    struct Blocco {
        std::unique_ptr<uint8_t[]> Dati;
        size_t Dimensione = 0;
    };
    std::vector<Blocco> Blocchi;
    size_t Usati = 0;             // bytes used in the last block
    std::deque<uint64_t> Inizi;   // per row: block index << 32 | byte offset
};

} // namespace rtl
