/*
 * Precomputes distraction searches for a block of instants on several threads. Calcola lists every
 * (instant, vehicle) pair; workers claim chunks of 8 through an atomic counter and write into the
 * pair's own result slot, while the calling thread works too and then waits on a latch. Veicoli
 * and Ostacoli then apply a ready result, or project on the spot with the spatial indexes.
 * PrecalcoloCorrente points at the object in use.
 */
#include "RicercaParallela.h"
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <latch>

namespace MenuGE {
bool RicercaPiana = false;
RicerchePrecalcolate *PrecalcoloCorrente = nullptr;
}

namespace {
// Examined vehicles handed to a thread at a time: enough to keep the counter cold.
constexpr size_t Porzione = 8;
}

RicerchePrecalcolate::RicerchePrecalcolate(const StatoMenuGE &s, Real angolo_, Real DurataDistrazione,
                                           bool ConOstacoli, int Thread)
    : stato(s), angolo(angolo_), durata(DurataDistrazione), conOstacoli(ConOstacoli),
      thread(Thread > 0 ? Thread : std::max(1, QThread::idealThreadCount())), indiceVeicoli(s)
{
    if (conOstacoli)
        indiceOstacoli = std::make_unique<IndiceOstacoli>(s);
}

RicerchePrecalcolate::~RicerchePrecalcolate() = default;

void RicerchePrecalcolate::Calcola(Integer da, Integer a)
{
    const Integer n = static_cast<Integer>(stato.Traiettorie.size());
    // The block is clipped to instants 2 through n - 1.
    primo = std::max(da, 2);
    ultimo = std::min(a, n - 1);
    indiceVeicoli.Rilascia(primo);
    inizi.clear();
    risultati.clear();
    coppie.clear();
    for (Integer t = primo; t <= ultimo; ++t) {
        // inizi[i] is the first pair of instant primo + i, and the extra last entry closes the
        // range. Vehicle counts 3 and 2 give 0, 3, 5.
        inizi.push_back(coppie.size());
        for (Integer v = 0; v < stato.Traiettorie[t].Count(); ++v)
            coppie.push_back({t, v});
    }
    inizi.push_back(coppie.size());
    risultati.resize(coppie.size());
    if (coppie.empty())
        return;

    prossimo = 0;
    // Helpers are one fewer than the smaller of the thread count and the number of chunks. 20
    // pairs make 3 chunks, so with 8 threads 2 helpers start and the caller makes a third worker.
    const int aiutanti = std::min<int>(thread, static_cast<int>((coppie.size() + Porzione - 1) / Porzione)) - 1;
    std::latch finiti(aiutanti);
    for (int i = 0; i < aiutanti; ++i)
        QThreadPool::globalInstance()->start([this, &finiti] {
            Lavora();
            finiti.count_down();
        });
    // the calling thread works too, then waits for the others
    Lavora();
    finiti.wait();
}

void RicerchePrecalcolate::Lavora()
{
    LavoroRicerca w;
    for (;;) {
        // Relaxed order suffices because each chunk goes to one thread only, and the latch orders
        // every slot write before the caller reads.
        const size_t inizio = prossimo.fetch_add(Porzione, std::memory_order_relaxed);
        if (inizio >= coppie.size())
            return;
        for (size_t i = inizio; i < std::min(inizio + Porzione, coppie.size()); ++i) {
            const auto [t, v] = coppie[i];
            Risultato &r = risultati[i];
            try {
                // only the vehicles the analysis examines: present two instants earlier
                if (stato.Traiettorie[t - 2].IndexOf(stato.Traiettorie[t].Strings(v)) < 0)
                    continue;
                CalcolaDistrazione(stato, t, v, angolo, durata, indiceVeicoli, w, r.veicoli);
                if (conOstacoli)
                    CalcolaDistrazione(stato, t, v, angolo, durata, *indiceOstacoli, w, r.ostacoli);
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
    // Matches only the very same state object with exactly equal angle and duration.
    return &s == &stato && angolo_ == angolo && DurataDistrazione == durata;
}

RicerchePrecalcolate::Risultato *RicerchePrecalcolate::Trova(Integer t, Integer v)
{
    // Gives null outside the block, for a vehicle index outside its instant's range, or for a
    // result not marked ready.
    if (t < primo || t > ultimo)
        return nullptr;
    const size_t i = inizi[static_cast<size_t>(t - primo)] + static_cast<size_t>(v);
    if (v < 0 || i >= inizi[static_cast<size_t>(t - primo) + 1] || !risultati[i].pronto)
        return nullptr;
    return &risultati[i];
}

bool RicerchePrecalcolate::Veicoli(StatoMenuGE &s, TCollisione &c, Integer t, Integer v)
{
    if (const Risultato *r = Trova(t, v))
        return ApplicaEsito(r->veicoli, s, c, false);
    return ProiettaDistrazione(s, c, t, v, angolo, durata, false, indiceVeicoli);
}

bool RicerchePrecalcolate::Ostacoli(StatoMenuGE &s, TCollisione &c, Integer t, Integer v)
{
    // The obstacle index is built on first use when the object was made without obstacles. In that
    // case results are never taken from the block and are always projected.
    if (!indiceOstacoli)
        indiceOstacoli = std::make_unique<IndiceOstacoli>(stato);
    if (const Risultato *r = conOstacoli ? Trova(t, v) : nullptr)
        return ApplicaEsito(r->ostacoli, s, c, true);
    return ProiettaDistrazione(s, c, t, v, angolo, durata, true, *indiceOstacoli);
}
