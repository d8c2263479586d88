// The main window's collision geometry and vehicle search: thin wrappers over the engine.
#include "MenuGE.h"
#include "engine/RicercaCollisioni.h"

// The global qualifier is needed because the member of the same name would otherwise hide the
// engine function.
bool TMenuGEN::IntersezioneTraDueLinee(TPointF Linea1_Pinizio, TPointF Linea1_Pfine,
                                       TPointF Linea2_Pinizio, TPointF Linea2_Pfine,
                                       bool EstendiLinee, TPointF &PuntoIntersezione)
{
    return ::IntersezioneTraDueLinee(Linea1_Pinizio, Linea1_Pfine, Linea2_Pinizio, Linea2_Pfine,
                                     EstendiLinee, PuntoIntersezione);
}

// The corners are computed by the engine and written into Dati, where the collision tests read
// them.
void TMenuGEN::ValutaSpigoliDelVeicolo(TPointF AltroSinistro, Real Rotazione, Real Lunghezza,
                                       Real Larghezza)
{
    ::ValutaSpigoliDelVeicolo(Dati, AltroSinistro, Rotazione, Lunghezza, Larghezza);
}

bool TMenuGEN::VeicoliInCollisione(Integer ID_TempoEsaminare, Integer ID_VeicoloEsaminare,
                                   std::span<const TPointF> SpigoliVeicolo)
{
    // The trajectories in Dati are tested at the given instant against the corners passed in.
    return ::VeicoliInCollisione(Dati, ID_TempoEsaminare, ID_VeicoloEsaminare, SpigoliVeicolo);
}

bool TMenuGEN::DistrazioneConCollisione(Integer ID_TempoEsaminare, Integer ID_VeicoloEsame,
                                        Real angolo, Real DurataDistrazione)
{
    // Dati.CollisioneVeicoli is passed as a separate argument, so the engine can record the
    // collision it finds there.
    return ::DistrazioneConCollisione(Dati, Dati.CollisioneVeicoli, ID_TempoEsaminare, ID_VeicoloEsame,
                                      angolo, DurataDistrazione);
}
