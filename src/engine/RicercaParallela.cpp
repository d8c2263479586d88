#include "RicercaParallela.h"
#include "rtl/Parallelo.h"
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <latch>
#include <limits>
#include <utility>
#include <mutex>

namespace {
// Examined vehicles handed to a thread at a time: enough to keep the counter cold.
constexpr size_t Porzione = 8;
}

RicerchePrecalcolate::RicerchePrecalcolate(const StatoMenuGE &s, Real angolo_, Real DurataDistrazione,
                                           bool ConOstacoli, int Thread, bool ConValutazione,
                                           bool ConTesti)
    : stato(s), angolo(angolo_), durata(DurataDistrazione), conOstacoli(ConOstacoli),
      conValutazione(ConValutazione), conTesti(ConTesti),
      thread(Thread > 0 ? Thread : static_cast<int>(rtl::FiliDelProgramma())),
      chiavi(s.Traiettorie.size()), indiceVeicoli(s), corrente(std::make_unique<Blocco>())
{
    if (conOstacoli)
        indiceOstacoli = std::make_unique<IndiceOstacoli>(s);
}

RicerchePrecalcolate::~RicerchePrecalcolate()
{
    for (auto &b : avanti)
        Attendi(*b, true);
    Attendi(*corrente, true);
}

std::unique_ptr<RicerchePrecalcolate::Blocco> RicerchePrecalcolate::Libero()
{
    if (liberi.empty())
        return std::make_unique<Blocco>();
    auto b = std::move(liberi.back());
    liberi.pop_back();
    return b;
}

void RicerchePrecalcolate::Libera(std::unique_ptr<Blocco> b)
{
    Attendi(*b, true);
    liberi.push_back(std::move(b));
}

void RicerchePrecalcolate::Prepara(Blocco &b, Integer da, Integer a)
{
    const Integer n = static_cast<Integer>(stato.Traiettorie.size());
    b.primo = std::max(da, 2);
    b.ultimo = std::min(a, n - 1);
    b.inizi.clear();
    b.coppie.clear();
    for (Integer t = b.primo; t <= b.ultimo; ++t) {
        b.inizi.push_back(b.coppie.size());
        for (Integer v = 0; v < stato.Traiettorie[t].Count(); ++v)
            b.coppie.push_back({t, v});
    }
    b.inizi.push_back(b.coppie.size());
    // only grows: each result is cleared by the thread that takes its pair
    if (b.risultati.size() < b.coppie.size())
        b.risultati.resize(b.coppie.size());
}

int RicerchePrecalcolate::Aiutanti(const Blocco &b, int massimo) const
{
    return std::min<int>(massimo, static_cast<int>((b.coppie.size() + Porzione - 1) / Porzione));
}

void RicerchePrecalcolate::Avvia(Blocco &b, int aiutanti)
{
    b.finiti = std::make_unique<std::latch>(std::max(aiutanti, 0));
    // The hand-over's lock publishes the block, the key tables and the state to the helpers;
    // the latch brings their results back. The counter only shares out the pairs.
    b.prossimo.store(0, std::memory_order_relaxed);
    if (aiutanti > 0)
        rtl::AvviaSulPool([this, &b] {
            Lavora(b);
            b.finiti->count_down();
        }, aiutanti);
}

void RicerchePrecalcolate::Attendi(Blocco &b, bool interrompi)
{
    if (!b.finiti)
        return;
    // the pairs nobody has taken yet are left undone
    if (interrompi)
        b.prossimo.store(std::numeric_limits<size_t>::max() / 2, std::memory_order_relaxed);
    b.finiti->wait();
    b.finiti.reset();
    if (interrompi)
        b.ultimo = b.primo - 1;
}

void RicerchePrecalcolate::Calcola(Integer da, Integer a, Integer Anticipo)
{
    const Integer n = static_cast<Integer>(stato.Traiettorie.size());
    const Integer primo = std::max(da, 2), ultimo = std::min(a, n - 1);
    auto costruisciChiavi = [&](Integer dal, Integer al) {
        // key tables of a block and of the two instants before it
        for (Integer k = std::max(dal - 2, 0); k <= al; ++k)
            if (!chiavi[k].Costruita())
                chiavi[k].Costruisci(stato.Traiettorie[k]);
    };
    if (!avanti.empty() && avanti.front()->primo == primo && avanti.front()->ultimo == ultimo) {
        // computed ahead: help with what is left, then wait
        Libera(std::exchange(corrente, std::move(avanti.front())));
        avanti.pop_front();
        Lavora(*corrente);
        Attendi(*corrente, false);
    } else {
        while (!avanti.empty()) {
            Libera(std::move(avanti.front()));
            avanti.pop_front();
        }
        Attendi(*corrente, true);
        costruisciChiavi(primo, ultimo);
        Prepara(*corrente, primo, ultimo);
        // the calling thread works too, then waits for the others
        Avvia(*corrente, Aiutanti(*corrente, thread) - 1);
        Lavora(*corrente);
        Attendi(*corrente, false);
    }
    // Searches still running are those of later blocks, which read only this block's instants
    // and later ones: grids and key tables before this block can go.
    indiceVeicoli.Rilascia(primo);
    for (; chiaviRilasciate < std::min<Integer>(primo - 2, n); ++chiaviRilasciate)
        chiavi[chiaviRilasciate] = TabellaChiavi();

    // Blocks of the same length after the last one started, up to Anticipo, each queued on the
    // pool behind the earlier ones; on one thread the caller does everything.
    if (thread <= 1)
        return;
    Integer daDopo = avanti.empty() ? ultimo + 1 : avanti.back()->ultimo + 1;
    while (avanti.size() < Profondita) {
        const Integer aDopo = std::min({daDopo + (ultimo - primo), Anticipo, n - 1});
        if (daDopo > aDopo)
            break;
        costruisciChiavi(daDopo, aDopo);
        auto b = Libero();
        Prepara(*b, daDopo, aDopo);
        Avvia(*b, Aiutanti(*b, thread));
        avanti.push_back(std::move(b));
        daDopo = aDopo + 1;
    }
}

void RicerchePrecalcolate::Lavora(Blocco &b)
{
    LavoroRicerca w;
    for (;;) {
        const size_t inizio = b.prossimo.fetch_add(Porzione, std::memory_order_relaxed);
        if (inizio >= b.coppie.size())
            return;
        for (size_t i = inizio; i < std::min(inizio + Porzione, b.coppie.size()); ++i) {
            const auto [t, v] = b.coppie[i];
            Risultato &r = b.risultati[i];
            r.pronto = false;
            r.valutazione.reset();
            r.valutazioneOstacoli.reset();
            // only the vehicles the analysis examines: present two instants earlier
            r.esaminato = VeicoloEsaminato(stato.Traiettorie, t, v, &chiavi[t - 2]);
            if (!r.esaminato)
                continue;
            try {
                CalcolaDistrazione(stato, t, v, angolo, durata, indiceVeicoli, w, r.veicoli,
                                   &chiavi[t - 1]);
                if (conOstacoli)
                    CalcolaDistrazione(stato, t, v, angolo, durata, *indiceOstacoli, w, r.ostacoli,
                                       &chiavi[t - 1]);
                if (conValutazione) {
                    TCollisione c;
                    if (ScriviRecord(r.veicoli, c, false))
                        r.valutazione = MenuGE::CalcolaValutazioneVeicoli(stato, c, t, v, conTesti);
                    TCollisione co;
                    if (conOstacoli && ScriviRecord(r.ostacoli, co, true))
                        r.valutazioneOstacoli = Analisi_Ostacoli::CalcolaValutazioneOstacoli(stato, co, t);
                }
                r.pronto = true;
            } catch (...) {
                // left for the calling thread, where the error comes out at its place in the run
                r.pronto = false;
            }
        }
    }
}

bool RicerchePrecalcolate::Per(const StatoMenuGE &s, Real angolo_, Real DurataDistrazione) const
{
    return &s == &stato && angolo_ == angolo && DurataDistrazione == durata;
}

const RicerchePrecalcolate::Risultato *RicerchePrecalcolate::NelBlocco(Integer t, Integer v) const
{
    // a block waited for in full: every pair of it was reached
    const Blocco &b = *corrente;
    if (b.finiti || t < b.primo || t > b.ultimo)
        return nullptr;
    const size_t i = b.inizi[static_cast<size_t>(t - b.primo)] + static_cast<size_t>(v);
    if (v < 0 || i >= b.inizi[static_cast<size_t>(t - b.primo) + 1])
        return nullptr;
    return &b.risultati[i];
}

const RicerchePrecalcolate::Risultato *RicerchePrecalcolate::Trova(Integer t, Integer v) const
{
    const Risultato *r = NelBlocco(t, v);
    return r && r->pronto ? r : nullptr;
}

bool RicerchePrecalcolate::Esaminato(Integer t, Integer v) const
{
    if (const Risultato *r = NelBlocco(t, v))
        return r->esaminato;
    return VeicoloEsaminato(stato.Traiettorie, t, v, Chiavi(t - 2));
}

const MenuGE::ValutazioneVeicoli *RicerchePrecalcolate::Valutazione(Integer t, Integer v) const
{
    const Risultato *r = Trova(t, v);
    return r && r->valutazione ? &*r->valutazione : nullptr;
}

const Analisi_Ostacoli::ValutazioneOstacoli *RicerchePrecalcolate::ValutazioneOstacoli(Integer t,
                                                                                      Integer v) const
{
    const Risultato *r = Trova(t, v);
    return r && r->valutazioneOstacoli ? &*r->valutazioneOstacoli : nullptr;
}

const TabellaChiavi *RicerchePrecalcolate::Chiavi(Integer k) const
{
    if (k >= 0 && static_cast<size_t>(k) < chiavi.size() && chiavi[k].Costruita())
        return &chiavi[k];
    return nullptr;
}

bool RicerchePrecalcolate::Veicoli(ContestoAnalisi &s, TCollisione &c, Integer t, Integer v)
{
    if (const Risultato *r = Trova(t, v))
        return ApplicaEsito(r->veicoli, s, c, false);
    return ProiettaDistrazione(s, c, t, v, angolo, durata, false, indiceVeicoli);
}

bool RicerchePrecalcolate::Ostacoli(ContestoAnalisi &s, TCollisione &c, Integer t, Integer v)
{
    if (!indiceOstacoli)
        indiceOstacoli = std::make_unique<IndiceOstacoli>(stato);
    if (const Risultato *r = conOstacoli ? Trova(t, v) : nullptr)
        return ApplicaEsito(r->ostacoli, s, c, true);
    return ProiettaDistrazione(s, c, t, v, angolo, durata, true, *indiceOstacoli);
}
