#include "Parallelo.h"
#include <cstdint>
#include <exception>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <deque>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <sched.h>
#endif

namespace rtl {

size_t CoreDisponibili()
{
#ifdef __linux__
    cpu_set_t insieme;
    CPU_ZERO(&insieme);
    if (sched_getaffinity(0, sizeof insieme, &insieme) == 0 && CPU_COUNT(&insieme) > 0)
        return static_cast<size_t>(CPU_COUNT(&insieme));
#endif
    return std::max<size_t>(std::thread::hardware_concurrency(), 1);
}

size_t FiliDelProgramma()
{
    static const size_t fili = CoreDisponibili();
    return fili;
}

namespace {
// Work for the pool's threads, handed over under our own lock. The pool passes a task to its
// thread under a lock of its own, which a race detector does not see into; so the tasks carry
// nothing, and each takes the next piece of work from here, after everything its giver wrote.
// Never destroyed: a pool thread may still look for work while the program exits.
struct Consegna {
    std::mutex Guardia;
    std::deque<std::function<void()>> DaFare;
};
Consegna &Consegne()
{
    static Consegna *const c = new Consegna;
    return *c;
}

// Qt's global pool, running as many threads as the program works on.
QThreadPool *Pool()
{
    static QThreadPool *const pool = [] {
        QThreadPool *p = QThreadPool::globalInstance();
        p->setMaxThreadCount(static_cast<int>(FiliDelProgramma()));
        return p;
    }();
    return pool;
}
}

void AvviaSulPool(const std::function<void()> &lavoro, int volte)
{
    {
        Consegna &c = Consegne();
        const std::lock_guard<std::mutex> l(c.Guardia);
        c.DaFare.insert(c.DaFare.end(), static_cast<size_t>(volte), lavoro);
    }
    // Every task is started after its piece of work was queued; a task finds none left when a
    // waiting thread has taken it (EseguiUnoInAttesa).
    for (int i = 0; i < volte; ++i)
        Pool()->start([] { EseguiUnoInAttesa(); });
}

bool EseguiUnoInAttesa()
{
    std::function<void()> compito;
    {
        Consegna &c = Consegne();
        const std::lock_guard<std::mutex> l(c.Guardia);
        if (c.DaFare.empty())
            return false;
        compito = std::move(c.DaFare.front());
        c.DaFare.pop_front();
    }
    compito();
    return true;
}

size_t NumeroFili(size_t n) { return std::min(FiliDelProgramma(), std::max<size_t>(n, 1)); }

void EseguiInParallelo(size_t n, const std::function<void(size_t, size_t)> &lavoro)
{
    // On the heap, so that a helper starting after the last job has ended (the pool was busy)
    // finds nothing left and signs off without anyone waiting for it.
    struct Stato {
        std::atomic<size_t> prossimo{0}, filo{1}, fatti{0};
        size_t n = 0;
        const std::function<void(size_t, size_t)> *lavoro = nullptr;
        std::mutex guardia;
        std::condition_variable finiti;
        // The failure of the earliest job that failed, under guardia.
        size_t lavoroFallito = SIZE_MAX;
        std::exception_ptr errore;
    };
    auto s = std::make_shared<Stato>();
    s->n = n;
    s->lavoro = &lavoro;
    auto esegui = [](Stato &t, size_t f) {
        for (size_t k; (k = t.prossimo.fetch_add(1)) < t.n;) {
            try {
                (*t.lavoro)(k, f);
            } catch (...) {
                const std::lock_guard<std::mutex> l(t.guardia);
                if (k < t.lavoroFallito) {
                    t.lavoroFallito = k;
                    t.errore = std::current_exception();
                }
            }
            if (t.fatti.fetch_add(1) + 1 == t.n) {
                const std::lock_guard<std::mutex> l(t.guardia);
                t.finiti.notify_all();
            }
        }
    };
    // The caller takes jobs too, so the work is done even while the pool is busy, and it waits
    // only for the jobs others have taken.
    const size_t fili = NumeroFili(n);
    if (fili > 1)
        AvviaSulPool([s, esegui] { esegui(*s, s->filo.fetch_add(1)); }, static_cast<int>(fili - 1));
    esegui(*s, 0);
    std::unique_lock<std::mutex> l(s->guardia);
    s->finiti.wait(l, [&] { return s->fatti.load() == n; });
    if (s->errore)
        std::rethrow_exception(s->errore);
}

} // namespace rtl
