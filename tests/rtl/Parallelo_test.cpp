// The program's thread count follows the cores it may use: a run limited to two cores works on
// two threads; and work waited for is done by the waiting thread when the pool is busy.
#include <gtest/gtest.h>
#include <QThreadPool>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>
#include "rtl/Parallelo.h"
#include "rtl/SalvataggiInParallelo.h"

extern char **environ;

namespace {

// The first n of the cores in tutti.
cpu_set_t PrimiCore(const cpu_set_t &tutti, size_t n)
{
    cpu_set_t scelti;
    CPU_ZERO(&scelti);
    for (int c = 0; c < CPU_SETSIZE && static_cast<size_t>(CPU_COUNT(&scelti)) < n; ++c)
        if (CPU_ISSET(c, &tutti))
            CPU_SET(c, &scelti);
    return scelti;
}

// This test alone in a new process of this program started on the cores given; its exit status.
int EseguiSuCore(const cpu_set_t &core, size_t attesi)
{
    // everything the child needs is made before it exists: between fork and exec it only calls
    // the system
    std::vector<std::string> ambiente{"LUMEROTH_CORE_ATTESI=" + std::to_string(attesi)};
    for (char **e = environ; *e; ++e)
        ambiente.emplace_back(*e);
    std::vector<char *> envp;
    for (std::string &v : ambiente)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programma = "/proc/self/exe", filtro = "--gtest_filter=Parallelo.ThreadCountFollowsTheAffinity";
    char *argv[] = {programma.data(), filtro.data(), nullptr};
    const pid_t figlio = fork();
    if (figlio == 0) {
        if (sched_setaffinity(0, sizeof core, &core) == 0)
            execve(argv[0], argv, envp.data());
        _exit(127);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

} // namespace

TEST(Parallelo, ThreadCountFollowsTheAffinity)
{
    // The child: started on fewer cores, the pool and every job share use that many threads.
    if (const char *attesi = std::getenv("LUMEROTH_CORE_ATTESI")) {
        const size_t n = std::strtoul(attesi, nullptr, 10);
        EXPECT_EQ(rtl::CoreDisponibili(), n);
        EXPECT_EQ(rtl::FiliDelProgramma(), n);
        EXPECT_EQ(rtl::NumeroFili(1000), n);
        std::atomic<size_t> fili{0};
        rtl::EseguiInParallelo(1000, [&](size_t, size_t f) {
            size_t visto = fili.load();
            while (visto < f + 1 && !fili.compare_exchange_weak(visto, f + 1)) {
            }
        });
        EXPECT_LE(fili.load(), n);
        EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), static_cast<int>(n));
        return;
    }

    cpu_set_t tutti;
    ASSERT_EQ(sched_getaffinity(0, sizeof tutti, &tutti), 0);
    const size_t disponibili = static_cast<size_t>(CPU_COUNT(&tutti));
    EXPECT_EQ(rtl::CoreDisponibili(), disponibili);
    for (size_t n : {size_t(1), size_t(2)}) {
        if (n > disponibili)
            continue;
        SCOPED_TRACE(n);
        const cpu_set_t ridotti = PrimiCore(tutti, n);
        // this thread limited for a moment, then given its cores back
        ASSERT_EQ(sched_setaffinity(0, sizeof ridotti, &ridotti), 0);
        EXPECT_EQ(rtl::CoreDisponibili(), n);
        ASSERT_EQ(sched_setaffinity(0, sizeof tutti, &tutti), 0);
        // a program started on those cores
        EXPECT_EQ(EseguiSuCore(ridotti, n), 0);
    }
    EXPECT_EQ(rtl::CoreDisponibili(), disponibili);
}

namespace {

// Every pool thread held, while this lives, by a task that waits: work queued behind them
// cannot start.
class PoolOccupato {
public:
    PoolOccupato()
    {
        rtl::AvviaSulPool([this] {
            std::unique_lock<std::mutex> l(Guardia);
            ++Fermi;
            Cambiato.notify_all();
            Cambiato.wait(l, [this] { return Liberi; });
            --Fermi;
            Cambiato.notify_all();
        }, static_cast<int>(rtl::FiliDelProgramma()));
        std::unique_lock<std::mutex> l(Guardia);
        Cambiato.wait(l, [this] { return Fermi == rtl::FiliDelProgramma(); });
    }
    // Lets them go, and waits until none of them touches this any more.
    ~PoolOccupato()
    {
        std::unique_lock<std::mutex> l(Guardia);
        Liberi = true;
        Cambiato.notify_all();
        Cambiato.wait(l, [this] { return Fermi == 0; });
    }

private:
    std::mutex Guardia;
    std::condition_variable Cambiato;
    size_t Fermi = 0;
    bool Liberi = false;
};

} // namespace

TEST(Parallelo, WorkIsDoneByTheWaitingThreadWhenThePoolIsBusy)
{
    // Jobs shared among threads: the caller does them all rather than wait for helpers that
    // cannot start.
    {
        PoolOccupato occupato;
        std::vector<int> fatti(100, 0);
        rtl::EseguiInParallelo(fatti.size(), [&](size_t k, size_t) { fatti[k] = 1; });
        EXPECT_EQ(std::count(fatti.begin(), fatti.end(), 1), 100);
    }
    // Saves waited for: the waiting thread runs those still queued.
    bool salvato = false;
    {
        PoolOccupato occupato;
        rtl::SalvataggiInParallelo salvataggi;
        salvataggi.Esegui([&] { salvato = true; });
        salvataggi.Attendi();
        EXPECT_TRUE(salvato);
    }
}

TEST(Parallelo, AFailedJobReachesTheCallerOnceEveryJobHasEnded)
{
    // Two jobs fail, on whichever threads take them: every other job has ended when the call
    // returns, and the caller gets the failure of the earlier job, as one after another would.
    for (int prova = 0; prova < 20; ++prova) {
        std::vector<std::atomic<int>> fatti(1000);
        try {
            rtl::EseguiInParallelo(fatti.size(), [&](size_t k, size_t) {
                if (k == 700)
                    throw std::runtime_error("700");
                if (k == 300)
                    throw std::bad_alloc();
                fatti[k] = 1;
            });
            ADD_FAILURE() << "no error";
        } catch (const std::bad_alloc &) {
        }
        int finiti = 0;
        for (const std::atomic<int> &f : fatti)
            finiti += f.load();
        EXPECT_EQ(finiti, 998);
    }
}
