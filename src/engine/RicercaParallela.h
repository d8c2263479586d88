#pragma once
// The collision searches of a block of instants run on all cores ahead of the analysis loop,
// each on its own working space; the loop then takes the results in its own order and writes
// them into the shared records exactly as the searches would have, one call after another.
#include <atomic>
#include <deque>
#include <latch>
#include <memory>
#include <optional>
#include <vector>
#include "Analisi_Ostacoli.h"
#include "IndiceSpaziale.h"
#include "MenuGE_Valutazione.h"
#include "TabellaChiavi.h"
#include "rtl/MemoriaBlocchi.h"

class RicerchePrecalcolate {
public:
    // The searches of the examined vehicles with drift angle and distraction time; the obstacle
    // search too when ConOstacoli, and with ConValutazione the evaluation of the hits (which
    // reads LimiteAngolo and LimiteEnergiaMinima of s), with the row texts when ConTesti.
    // Threads: 0 for the program's own count (rtl::FiliDelProgramma).
    RicerchePrecalcolate(const StatoMenuGE &s, Real angolo, Real DurataDistrazione,
                         bool ConOstacoli, int Thread = 0, bool ConValutazione = false,
                         bool ConTesti = false);
    ~RicerchePrecalcolate();

    // Computes the searches of every vehicle of instants da..a that was present two instants
    // earlier (the vehicles the analysis examines), dropping the results of earlier blocks.
    // With Anticipo > a, the next few blocks of the same length (up to Anticipo) then start on
    // the pool while the caller works through this one; a later call for exactly the first of
    // them takes it, and starts one more.
    void Calcola(Integer da, Integer a, Integer Anticipo = -1);

    // The vehicle and the obstacle search of item v of instant t, written into c (and the
    // scratch outputs into s) as the plain call writes them; the result is the call's result.
    // A pair outside the computed block, or whose search failed, runs here and now.
    bool Veicoli(ContestoAnalisi &s, TCollisione &c, Integer t, Integer v);
    bool Ostacoli(ContestoAnalisi &s, TCollisione &c, Integer t, Integer v);

    // The evaluation of the vehicle hits of item v of instant t computed with the block, or null.
    const MenuGE::ValutazioneVeicoli *Valutazione(Integer t, Integer v) const;
    const Analisi_Ostacoli::ValutazioneOstacoli *ValutazioneOstacoli(Integer t, Integer v) const;

    // True when item v of instant t was present two instants earlier (a vehicle the analysis
    // examines): as the block decided it, or by the key tables.
    bool Esaminato(Integer t, Integer v) const;

    // True when these are the searches of state s with this drift angle and distraction time.
    bool Per(const StatoMenuGE &s, Real angolo, Real DurataDistrazione) const;

private:
    struct Risultato {
        EsitoDistrazione veicoli, ostacoli;
        // kept in place: a heap block per hit made the allocator grow and trim its arenas
        std::optional<MenuGE::ValutazioneVeicoli> valutazione;
        std::optional<Analisi_Ostacoli::ValutazioneOstacoli> valutazioneOstacoli;
        bool esaminato = false;   // present two instants earlier
        bool pronto = false;      // the searches (and evaluations) above are done
    };
    // The pairs of a range of instants, their results and the work shared out among threads.
    struct Blocco {
        Integer primo = 0, ultimo = -1;
        std::vector<size_t> inizi;          // first result of each instant of the block
        std::vector<std::pair<Integer, Integer>> coppie;  // (t, v) of each result
        std::vector<Risultato, rtl::AllocatoreBlocchi<Risultato>> risultati;
        std::atomic<size_t> prossimo{0};
        std::unique_ptr<std::latch> finiti; // helpers still working on it
    };
    // The result of a pair of the block the analysis applies, reached or not; Trova only when its
    // searches are done.
    const Risultato *NelBlocco(Integer t, Integer v) const;
    const Risultato *Trova(Integer t, Integer v) const;
    // The key table of instant k when it is built (for the instants of the blocks and the two
    // before each), or null.
    const TabellaChiavi *Chiavi(Integer k) const;
    void Prepara(Blocco &b, Integer da, Integer a);
    int Aiutanti(const Blocco &b, int massimo) const;
    void Avvia(Blocco &b, int aiutanti);
    void Attendi(Blocco &b, bool interrompi);
    void Lavora(Blocco &b);

    const StatoMenuGE &stato;
    Real angolo, durata;
    bool conOstacoli, conValutazione, conTesti;
    int thread;
    std::vector<TabellaChiavi> chiavi;  // per instant, built for the block being computed
    Integer chiaviRilasciate = 0;       // key tables before this instant are freed
    IndiceVeicoli indiceVeicoli;
    std::unique_ptr<IndiceOstacoli> indiceOstacoli;
    // Blocks computed ahead of the one being applied: enough that the pool always has work
    // while the analysis applies a block.
    static constexpr size_t Profondita = 3;
    std::unique_ptr<Blocco> corrente;          // the block the analysis takes its results from
    std::deque<std::unique_ptr<Blocco>> avanti;   // computed ahead, in order
    std::vector<std::unique_ptr<Blocco>> liberi;  // done with, kept for their memory
    std::unique_ptr<Blocco> Libero();
    void Libera(std::unique_ptr<Blocco> b);
};

