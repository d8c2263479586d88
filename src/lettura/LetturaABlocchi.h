#pragma once
// Reading large texts on several threads: the lines are cut into consecutive blocks, each read
// on its own, and the results are taken block by block in file order.
#include <QString>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <vector>
#include "ScansioneTesto.h"
#include "rtl/Parallelo.h"

namespace CostruzioneArchivio {

using rtl::EseguiInParallelo;
using rtl::NumeroFili;

// Smallest block worth a thread of its own (tests lower it to read tiny texts in blocks).
extern size_t ByteMinimiPerBlocco;

// Consecutive blocks of whole lines covering [inizio, fine); one block for a short text.
std::vector<std::pair<const char *, const char *>> DividiInBlocchi(const char *inizio,
                                                                   const char *fine);

// A fault found while reading a block: its line counted from the block's first line.
struct ErroreRiga {
    int Riga;
    QString Problema;
};

// What reading one block came to: its number of lines and its first fault, if any.
struct EsitoBlocco {
    int Righe = 0;
    std::optional<ErroreRiga> Errore;
    std::exception_ptr Altro;
};

// Gives every line of [inizio, fine) to leggi(begin, end, line number in the block), up to
// the first exception, which is kept in the result.
template <class Leggi>
void LeggiLinee(const char *inizio, const char *fine, EsitoBlocco &esito, Leggi &&leggi)
{
    LettoreRighe righe(inizio, fine);
    const char *b = nullptr, *e = nullptr;
    try {
        while (righe.Prossima(b, e))
            leggi(b, e, righe.Numero());
    } catch (ErroreRiga &x) {
        esito.Errore = std::move(x);
    } catch (...) {
        esito.Altro = std::current_exception();
    }
    esito.Righe = righe.Numero();
}

// Throws the block's fault, its line counted on from primaRiga (the line before the block);
// otherwise moves primaRiga past the block.
void ControllaBlocco(const EsitoBlocco &esito, int &primaRiga, const QString &percorso);

} // namespace CostruzioneArchivio
