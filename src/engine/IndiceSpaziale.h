#pragma once
// Spatial indexes of the collision searches: a uniform grid of bounding boxes per instant for
// the vehicles, and one for the obstacles of the network. Each gives a projected rectangle only
// the items whose boxes can touch it, in list order, so the first item that meets is the one the
// plain scan finds.
#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>
#include "RicercaCollisioni.h"

// An axis-aligned box, smallest and largest x and y.
struct Scatola {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Uniform grid of boxes, stored as one flat array of item positions per cell run. A box that is
// not finite, inverted or spans very many cells is a candidate of every query.
class GrigliaCaselle {
public:
    void Costruisci(std::span<const Scatola> scatole);
    // Appends to out, in increasing order and once each, every item whose box meets q
    // (borders that only touch included), and maybe a few more. With inOrdine false, in no
    // particular order and maybe more than once.
    void Candidati(const Scatola &q, std::vector<Integer> &out, bool inOrdine = true) const;
    std::size_t Memoria() const;

private:
    Integer Colonna(double x) const;
    Integer Riga(double y) const;

    double ox = 0, oy = 0, inverso = 1;
    Integer nx = 0, ny = 0;
    Integer elementi = 0;
    std::vector<uint32_t> inizi;       // nx * ny + 1 offsets into posizioni
    std::vector<Integer> posizioni;    // item positions, increasing within a cell
    std::vector<Integer> sempre;       // items tested by every query, increasing
};

// One vehicle grid per instant of a store, built once on first use; several threads may search
// at once. Rilascia must not run while others search.
class IndiceVeicoli : public RicercaSuStato {
public:
    explicit IndiceVeicoli(const StatoMenuGE &stato);
    ~IndiceVeicoli() override;
    IndiceVeicoli(const IndiceVeicoli &) = delete;
    IndiceVeicoli &operator=(const IndiceVeicoli &) = delete;
    // Frees the grids of the instants before k, which a run moving forward no longer needs;
    // one built again later goes with the index.
    void Rilascia(Integer k);
    const GrigliaCaselle &Griglia(Integer k) const;
    EsitoRicerca Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                       LavoroRicerca &w) const override;
    std::size_t Memoria() const;

private:
    // The stored box and number of each vehicle of an instant, next to each other, so the
    // candidates the box test turns away never touch their vehicles.
    struct Sagoma {
        TPointF Min, Max;
        Integer identificativo;
    };
    struct Istante {
        GrigliaCaselle griglia;
        std::vector<Sagoma> sagome;
    };
    const Istante &DellIstante(Integer k) const;

    // built on first use under the lock; read without it once published
    mutable std::unique_ptr<std::atomic<Istante *>[]> griglie;
    Integer istanti;
    Integer rilasciati = 0;   // instants before this one were released
    // Builders of different instants do not wait for each other: one lock per group of instants.
    static constexpr size_t Serrature = 64;
    mutable std::mutex costruzione[Serrature];
};

// The grid of the obstacles of s.Ostacoli, built once; the network does not change during a run.
class IndiceOstacoli : public RicercaSuStato {
public:
    explicit IndiceOstacoli(const StatoMenuGE &stato);
    EsitoRicerca Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                       LavoroRicerca &w) const override;

private:
    GrigliaCaselle griglia;
};
