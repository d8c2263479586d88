/*
 * Defines the globals shared by the analysis: the state, the vehicle collision record, and the
 * obstacle counters, corner indices, energy and duration lists, which start at zero, empty or
 * null.
 */
#include "Modello.h"

StatoMenuGE *Stato = nullptr;

namespace MenuGE {
TCollisione *CollisioneVeicoli = nullptr;
}

namespace Analisi_Ostacoli {
int64_t NumeroCollisioniOstacoliElastici = 0, NumeroCollisioniOstacoliRigidi = 0;
Integer SpigoloVeicoloInizio = 0, SpigoloVeicoloFine = 0;
Integer SpigoloOstacoloInizio = 0, SpigoloOstacoloFine = 0;
std::vector<Single> EnergieOstacoliElastici, EnergieOstacoliRigidi;
std::vector<Single> DurateOstacoliElastici, DurateOstacoliRigidi;
TCollisione *CollisioneOstacoli = nullptr;
}
