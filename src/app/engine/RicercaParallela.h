#pragma once
// The collision searches of a block of instants run on all cores ahead of the analysis loop,
// each on its own working space; the loop then takes the results in its own order and writes
// them into the shared records exactly as the searches would have, one call after another.
#include <atomic>
#include <memory>
#include <vector>
#include "Analisi_Ostacoli.h"
#include "IndiceSpaziale.h"

class RicerchePrecalcolate {
public:
    // The searches of the examined vehicles with drift angle and distraction time; the obstacle
    // search too when ConOstacoli. Threads: 0 for one per core.
    RicerchePrecalcolate(const StatoMenuGE &s, Real angolo, Real DurataDistrazione,
                         bool ConOstacoli, int Thread = 0);
    ~RicerchePrecalcolate();

    // Computes the searches of every vehicle of instants da..a that was present two instants
    // earlier (the vehicles the analysis examines), dropping the results of earlier blocks.
    void Calcola(Integer da, Integer a);

    // The vehicle and the obstacle search of item v of instant t, written into c (and the
    // scratch outputs into s) as the plain call writes them; the result is the call's result.
    // A pair outside the computed block, or whose search failed, runs here and now.
    bool Veicoli(StatoMenuGE &s, TCollisione &c, Integer t, Integer v);
    bool Ostacoli(StatoMenuGE &s, TCollisione &c, Integer t, Integer v);

    // True when these are the searches of state s with this drift angle and distraction time.
    bool Per(const StatoMenuGE &s, Real angolo, Real DurataDistrazione) const;

    const IndiceVeicoli &IndiceDeiVeicoli() const { return indiceVeicoli; }

private:
    struct Risultato {
        EsitoDistrazione veicoli, ostacoli;
        bool pronto = false;
    };
    Risultato *Trova(Integer t, Integer v);
    void Lavora();

    const StatoMenuGE &stato;
    Real angolo, durata;
    bool conOstacoli;
    int thread;
    IndiceVeicoli indiceVeicoli;
    std::unique_ptr<IndiceOstacoli> indiceOstacoli;
    Integer primo = 0, ultimo = -1;
    std::vector<size_t> inizi;          // first result of each instant of the block
    std::vector<std::pair<Integer, Integer>> coppie;  // (t, v) of each result
    std::vector<Risultato> risultati;
    std::atomic<size_t> prossimo{0};
};

namespace MenuGE {
// True: the analysis runs the plain scans one call after another, as the reference (tests and
// benchmarks); false: indexed searches on all cores.
extern bool RicercaPiana;
// The block computation of the running analysis, which the searches of its loop answer from.
extern RicerchePrecalcolate *PrecalcoloCorrente;
}
