#pragma once
// The one owner of everything an analysis reads and writes: the state of the main window, both
// collision records, the obstacle tallies, the occurrence table and the searches computed ahead. Engine functions
// take it by reference; none reads a global.
#include <vector>
#include "AnalisiOccorrenze.h"
#include "Modello.h"

class RicerchePrecalcolate;

struct ContestoAnalisi : StatoMenuGE {
    // The state of a program just started: no dataset, no network, the standard energy classes.
    ContestoAnalisi() { StatoIniziale(); }
    ContestoAnalisi(ContestoAnalisi &&) = default;
    ContestoAnalisi &operator=(ContestoAnalisi &&) = default;
    // Back to the start state for what a new main window sets: the lists emptied, both records
    // cleared, a single analysis, the standard energy classes, no largest energy found yet.
    void StatoIniziale()
    {
        ListaVeicoli2D.Clear();
        Ostacoli.Clear();
        Archi.Clear();
        CollisioneVeicoli = TCollisione();
        CollisioneOstacoli = TCollisione();
        AnalisiMultipla = false;
        ScalaColori.assign(ColoriClassiEnergia.begin(), ColoriClassiEnergia.end());
        ScalaEnergie.assign(SoglieEnergiaStandard.begin(), SoglieEnergiaStandard.end());
        EnergiaMassimaDiCollisioneRilevata = 0;
    }

    TCollisione CollisioneVeicoli, CollisioneOstacoli;

    // The obstacle unit's tallies, and the edges that met in its last hit.
    int64_t NumeroCollisioniOstacoliElastici = 0, NumeroCollisioniOstacoliRigidi = 0;
    Integer SpigoloVeicoloInizio = 0, SpigoloVeicoloFine = 0;
    Integer SpigoloOstacoloInizio = 0, SpigoloOstacoloFine = 0;
    std::vector<Single> EnergieOstacoliElastici, EnergieOstacoliRigidi;
    std::vector<Single> DurateOstacoliElastici, DurateOstacoliRigidi;

    // The occurrence table being built and written.
    AnalisiOccorrenze::TabellaOccorrenze Occorrenze;

    // The instant at which "Stop analysis" ended the last run's loop; -1 when it ran to its end.
    // A stop the driver asks for itself (a time step that is not positive) is not counted, also
    // in the later calls that find the box still ticked by it.
    Integer IstanteFermata = -1;
    bool FermataDalDriver = false;

    // The block computation of the running analysis, which the searches of its loop answer from.
    RicerchePrecalcolate *Precalcolo = nullptr;
    // True: the analysis runs the plain scans one call after another, as the reference (tests and
    // benchmarks); false: indexed searches on all cores.
    bool RicercaPiana = false;
};
