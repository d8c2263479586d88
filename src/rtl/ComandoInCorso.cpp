/*
 * Keeps one program-wide count of nested commands. Each EsecuzioneComando raises the count when
 * built and lowers it when destroyed, and Cambiato fires only when the count goes from 0 to 1 and
 * back to 0.
 */
#include "ComandoInCorso.h"
#include <QCoreApplication>

namespace rtl {

TComandoInCorso &TComandoInCorso::Istanza()
{
    static TComandoInCorso istanza;
    return istanza;
}

void TComandoInCorso::EventiAllaMarca()
{
    constexpr qint64 Intervallo = 5;   // milliseconds: fast enough for a progress bar and a click
    if (UltimiEventi.isValid() && !UltimiEventi.hasExpired(Intervallo))
        return;
    QCoreApplication::processEvents();
    UltimiEventi.start();
}

EsecuzioneComando::EsecuzioneComando()
{
    TComandoInCorso &c = TComandoInCorso::Istanza();
    if (c.Livello++ == 0) {
        // The timer is cleared so that the first mark of each new command runs events at once.
        c.UltimiEventi.invalidate();
        emit c.Cambiato(true);
    }
}

EsecuzioneComando::~EsecuzioneComando()
{
    TComandoInCorso &c = TComandoInCorso::Istanza();
    if (--c.Livello == 0)
        emit c.Cambiato(false);
}

} // namespace rtl
