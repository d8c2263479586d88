#pragma once
// The small text scanner the three file readers share: lines of UTF-8 bytes, fields as spans,
// numbers read from fields, one shared text per distinct field.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>
#include "rtl/Tipi.h"

namespace CostruzioneArchivio {

struct Campo {
    const char *Inizio = nullptr, *Fine = nullptr;
    bool Virgolette = false;   // quoted: a doubled quote inside stands for one
    bool Uguale(const char *testo) const;
    QByteArray Byte() const;   // unquoted bytes
    QString Testo() const { return QString::fromUtf8(Byte()); }
    // The text as a message quotes it: control characters escaped, a long text cut.
    QString Citato() const;
};

// Lines end in LF, CR LF or CR; a byte-order mark at the start is skipped.
class LettoreRighe {
public:
    explicit LettoreRighe(const QByteArray &dati);
    // A part of a text that begins at the start of a line; no byte-order mark is looked for.
    LettoreRighe(const char *inizio, const char *fine) : P(inizio), Fine(fine) {}
    bool Prossima(const char *&inizio, const char *&fine);
    int Numero() const { return Riga; }   // 1-based number of the last line returned
    const char *Posizione() const { return P; }   // start of the next line
private:
    const char *P, *Fine;
    int Riga = 0;
};

// Splits at a one-character separator; an empty line gives no field.
void DividiCampi(const char *inizio, const char *fine, char separatore, bool conVirgolette,
                 std::vector<Campo> &campi);

// One shared QString per distinct text, so repeated keys and names cost no memory.
class Testi {
public:
    const QString &Di(const Campo &c);
private:
    QHash<QByteArray, QString> Mappa;
};

bool LeggiReale(const Campo &c, char separatore, Real &valore);
bool LeggiIntero(const Campo &c, Integer &valore);
bool LeggiBooleano(const Campo &c, bool &valore);

} // namespace CostruzioneArchivio
