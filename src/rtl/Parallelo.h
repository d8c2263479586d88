#pragma once
// The one way work is shared among threads: tasks on Qt's global thread pool, handed over
// under our own lock so that a race detector sees everything the giver wrote before a task
// touches it.
#include <cstddef>
#include <functional>

namespace rtl {

// Cores the calling thread may run on now (its affinity, as taskset or a container sets it),
// at least one.
size_t CoreDisponibili();

// Threads the program works on at once: the cores it may use when first asked (the process's
// affinity at start), at least one. The pool runs this many; whatever shares work among
// threads sizes it by this number.
size_t FiliDelProgramma();

// Starts lavoro volte times on the pool; each run may start later, on any pool thread.
void AvviaSulPool(const std::function<void()> &lavoro, int volte);

// Runs on the calling thread one piece of work that waits for a pool thread, if there is one;
// false when none waits. A thread that waits for pool work helps with it this way.
bool EseguiUnoInAttesa();

// Threads that EseguiInParallelo uses for n jobs: FiliDelProgramma(), at most n, at least one.
size_t NumeroFili(size_t n);

// Runs lavoro(0, f) ... lavoro(n - 1, f) on NumeroFili(n) threads at most, the calling one
// included, and returns when all are done, without waiting for pool threads that have not
// started yet; f < NumeroFili(n) tells the thread, so that each can keep state of its own.
// A job may throw: every job still runs, and once all are done the first failure in the jobs'
// order is thrown, as if they had run one after another up to it. Nothing the jobs share is in
// use any more when the caller unwinds.
void EseguiInParallelo(size_t n, const std::function<void(size_t, size_t)> &lavoro);

} // namespace rtl
