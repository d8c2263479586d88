#include "LetturaABlocchi.h"
#include <algorithm>
#include "CostruzioneArchivio.h"

namespace CostruzioneArchivio {

size_t ByteMinimiPerBlocco = 1u << 20;

std::vector<std::pair<const char *, const char *>> DividiInBlocchi(const char *inizio,
                                                                   const char *fine)
{
    // More blocks than threads, so that a thread slowed by a busy machine holds up little.
    constexpr size_t MassimoBlocchi = 64;
    const size_t byte = static_cast<size_t>(fine - inizio);
    const size_t n = std::clamp<size_t>(byte / std::max<size_t>(ByteMinimiPerBlocco, 1), 1,
                                        MassimoBlocchi);
    std::vector<std::pair<const char *, const char *>> blocchi;
    const char *p = inizio;
    for (size_t k = 1; k < n && p < fine; ++k) {
        const char *q = std::max(p, inizio + byte / n * k);
        // the block ends after the line end found from there (CR LF counts as one)
        while (q < fine && *q != '\n' && *q != '\r')
            ++q;
        if (q >= fine)
            break;
        q += (*q == '\r' && q + 1 < fine && q[1] == '\n') ? 2 : 1;
        blocchi.emplace_back(p, q);
        p = q;
    }
    if (p < fine || blocchi.empty())
        blocchi.emplace_back(p, fine);
    return blocchi;
}

void ControllaBlocco(const EsitoBlocco &esito, int &primaRiga, const QString &percorso)
{
    if (esito.Altro)
        std::rethrow_exception(esito.Altro);
    if (esito.Errore)
        Rifiuta(percorso, primaRiga + esito.Errore->Riga, esito.Errore->Problema);
    primaRiga += esito.Righe;
}

} // namespace CostruzioneArchivio
