// Loading rate of the trajectory readers on generated files of about 100 MB each:
// a trajectory table and an SSAM file. Reports MB/s and the peak memory of the process
// next to 1.5 x (vehicle states x sizeof(Veicolo) + file size).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "Traffico.h"
#include "engine/Angoli.h"
#include "lettura/LetturaFile.h"

namespace {

constexpr qsizetype Obiettivo = 100 * 1000 * 1000;
constexpr int VeicoliPerIstante = 20;

// Vehicles on a ring road, so that every instant holds the same number of states.
struct Posto {
    double x, y, angolo;
};
// Vehicle v sits at angle a = 0.002·k + 0.31·v radians on a circle of radius 300 around (500,
// 400), so each instant moves every vehicle by the same arc. The heading is a in degrees plus 90,
// the tangent, taken modulo 360. For example, v = 1 and k = 0 give a = 0.31 and a heading of about
// 107.8.
Posto Posizione(int v, int k)
{
    const double a = 0.002 * k + v * 0.31;
    return {500 + 300 * std::cos(a), 400 + 300 * std::sin(a),
            std::fmod(a * RadiantiInGradi + 90, 360)};
}

// Rows are tab-separated, 20 per instant, and the size is checked only between instants, so the
// text ends with a whole instant just past Obiettivo. stati returns the number of rows written.
// Instant k is written as k/2 "." (k%2)*5, so k = 3 gives 1.5 s.
QByteArray GeneraTabella(size_t &stati)
{
    QByteArray t;
    t.reserve(Obiettivo + 4096);
    t += traffico::IntestazioneTabella;
    char riga[512];
    stati = 0;
    for (int k = 0; t.size() < Obiettivo; ++k)
        for (int v = 1; v <= VeicoliPerIstante; ++v) {
            const Posto s = Posizione(v, k);
            const int n = std::snprintf(
                riga, sizeof riga,
                "%d.%d\t%d\tcompatta\t%d\t%.2f\t%.3f\t%.3f\t3.95\t1.73\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t1\n",
                k / 2, (k % 2) * 5, v, (v % 2) * 1120, 40.0 + v, s.x, s.y, s.angolo, s.x + 3.9,
                s.y + 0.5, s.x + 3.7, s.y + 2.2, s.x - 0.2, s.y + 1.7);
            // Every decimal point in the row, the constant 3.95 and 1.73 included, becomes a
            // comma, so the table carries decimal commas throughout.
            for (int i = 0; i < n; ++i)
                if (riga[i] == '.') riga[i] = ',';
            t.append(riga, n);
            ++stati;
        }
    return t;
}

QByteArray GeneraSSAM(size_t &stati)
{
    QByteArray t;
    t.reserve(Obiettivo + 4096);
    for (int i = 1; i <= 15; ++i)
        t += "intestazione," + QByteArray::number(i) + "\n";
    char riga[256];
    stati = 0;
    for (int k = 0; t.size() < Obiettivo; ++k) {
        t += QByteArray::number(k * 0.5, 'f', 1) + "\n";
        for (int v = 1; v <= VeicoliPerIstante; ++v) {
            const Posto s = Posizione(v, k);
            const double r = s.angolo * GradiInRadianti;
            const int n = std::snprintf(riga, sizeof riga,
                                        "%.1f,%d,5,1,%.3f,%.3f,%.3f,%.3f,3.95,1.73,%.2f,%.3f\n",
                                        k * 0.5, v, s.x + 3.95 * std::cos(r), s.y + 3.95 * std::sin(r),
                                        s.x, s.y, 40.0 + v, 0.1 * (v % 5));
            t.append(riga, n);
            ++stati;
        }
    }
    return t;
}

double PiccoMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The text is generated once per benchmark, outside the timing; only the reader call in the loop
// is timed.
template <class Leggi>
void Carica(benchmark::State &state, QByteArray (*genera)(size_t &), Leggi leggi)
{
    size_t stati = 0;
    const QByteArray testo = genera(stati);
    CostruzioneArchivio::DatiArchivio d;
    for (auto _ : state) {
        // freeing the previous store is not part of reading
        state.PauseTiming();
        // Emptying the store while paused keeps the destruction of the previous iteration's data
        // out of the measured time.
        d = {};
        state.ResumeTiming();
        d = leggi(testo, QStringLiteral("banco"));
        benchmark::DoNotOptimize(d.Traiettorie.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * testo.size());
    state.counters["stati"] = static_cast<double>(stati);
    state.counters["picco_MB"] = PiccoMB();
    // The memory bound reported next to picco_MB: 1.5 times the bytes of all Veicolo objects plus
    // the text, in MiB.
    state.counters["limite_MB"] =
        1.5 * (static_cast<double>(stati * sizeof(Veicolo)) + testo.size()) / (1024.0 * 1024.0);
}

void TabellaTraiettorie(benchmark::State &state)
{
    Carica(state, &GeneraTabella, &CostruzioneArchivio::LeggiTabellaTraiettorie);
}
void FileSSAM(benchmark::State &state)
{
    Carica(state, &GeneraSSAM, &CostruzioneArchivio::LeggiFileSSAM);
}

// The readers use several threads: rates are of elapsed time.
BENCHMARK(TabellaTraiettorie)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(FileSSAM)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

// Each benchmark runs in a process of its own, so that its peak memory is its own.
int main(int argc, char **argv)
{
    // With an explicit filter, the benchmarks run in this process, with no child per benchmark.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_filter", 0) == 0) {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
    for (const char *nome : {"TabellaTraiettorie", "FileSSAM"}) {
        // Each child runs one benchmark and leaves with _exit, so only the parent goes on to the
        // next. A child that fails or is killed stops the loop with status 1.
        const pid_t pid = fork();
        if (pid == 0) {
            // The ^ and the trailing slash make the filter match only the run names that start
            // with this benchmark's name.
            std::string filtro = std::string("--benchmark_filter=^") + nome + "/";
            std::vector<char *> args(argv, argv + argc);
            args.push_back(filtro.data());
            int n = static_cast<int>(args.size());
            benchmark::Initialize(&n, args.data());
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            _exit(0);
        }
        int stato = 0;
        waitpid(pid, &stato, 0);
        if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
            return 1;
    }
    return 0;
}
