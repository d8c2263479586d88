#include "ComandoInCorso.h"

namespace rtl {

TComandoInCorso &TComandoInCorso::Istanza()
{
    static TComandoInCorso istanza;
    return istanza;
}

EsecuzioneComando::EsecuzioneComando()
{
    TComandoInCorso &c = TComandoInCorso::Istanza();
    if (c.Livello++ == 0)
        emit c.Cambiato(true);
}

EsecuzioneComando::~EsecuzioneComando()
{
    TComandoInCorso &c = TComandoInCorso::Istanza();
    if (--c.Livello == 0)
        emit c.Cambiato(false);
}

} // namespace rtl
