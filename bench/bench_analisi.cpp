// The analysis on generated motorway traffic: examined vehicle-instants per second with the
// plain scan and with the indexed searches on one thread and on all cores, with and without
// the guard-rail network, and the memory a loaded vehicle state takes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>
#include "Traffico.h"
#include "app/engine/MenuGE_Analisi.h"
#include "app/engine/RicercaParallela.h"

namespace {

constexpr double Distrazione = 3.0, Angolo = 15.0;

// A run with no window: options fixed, output dropped.
class AmbienteMuto : public MenuGE::TAmbienteAnalisi {
public:
    QString TestoLatoArea() override { return QStringLiteral("5"); }
    QString TestoTempoDistrazione() override { return QStringLiteral("3"); }
    bool AnalizzaFileSingolarmente() override { return false; }
    bool AnalisiAree() override { return true; }
    bool NonMostrareLaTabella() override { return !tabella; }
    bool DisegnaSbandamenti() override { return false; }
    bool DisegnaEnergia() override { return false; }
    int NumeroFile() override { return 1; }
    bool FermaAnalisi() override { return false; }
    void SegnalaFermaAnalisi() override {}
    int MassimoBarra() override { return massimo; }
    void ImpostaMassimoBarra(int m) override { massimo = m; }
    void ImpostaValoreBarra(int) override {}
    void ProcessaEventi() override {}
    void PulisciConsole() override {}
    void ScriviConsole(const QString &) override {}
    void ImpostaRigheTabella(int) override {}
    void ImpostaRigaTabella(int, const MenuGE::RigaTabella &) override {}
    void SegnoCollisione(bool, TPointF, Cardinal) override {}
    void DisegnaRete() override {}
    void DisegnaMappe() override {}
    void DisegnaLegendaTipi() override {}
    void DisegnaLegendaEnergie() override {}
    int massimo = 0;
    bool tabella = false;   // the window's default: the single-collision table hidden
};

struct Dati {
    StatoMenuGE s;
    TCollisione veicoli, ostacoli;
    int64_t esaminati = 0;
};

// Seconds of CPU the whole process (every thread) has used.
double TempoProcesso()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-6;
}

// Generated once per shape and kept: vehicles per instant, step in tenths of a second, network.
Dati &Prepara(int veicoli, int decimi, bool rete)
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<Dati>> archivio;
    auto &d = archivio[{veicoli, decimi, rete}];
    if (!d) {
        d = std::make_unique<Dati>();
        const double passo = decimi / 10.0;
        const int n = static_cast<int>(std::lround(Distrazione / passo));
        traffico::GeneraTraffico(d->s, veicoli, 2 * n + 20, passo);
        if (rete)
            traffico::GeneraRete(d->s, veicoli);
        d->s.ScalaColori = {0xFF006400, 0xFF008000, 0xFF90EE90, 0xFF9ACD32, 0xFFFFFF00,
                            0xFFFFD700, 0xFFFFA500, 0xFFFF8C00, 0xFFFF0000, 0xFF8B0000};
        d->s.ScalaEnergie = {2100, 4000, 10000, 20000, 40000, 70000, 100000, 250000, 500000};
        d->s.LimiteAngolo = Angolo;
        d->s.scala = 1;
        const Integer ultimo = static_cast<Integer>(d->s.Traiettorie.size()) - n - 1;
        for (Integer t = 2; t <= ultimo; ++t)
            for (Integer v = 0; v < d->s.Traiettorie[t].Count(); ++v)
                d->esaminati += d->s.Traiettorie[t - 2].IndexOf(d->s.Traiettorie[t].Strings(v)) >= 0;
    }
    Stato = &d->s;
    MenuGE::CollisioneVeicoli = &d->veicoli;
    Analisi_Ostacoli::CollisioneOstacoli = &d->ostacoli;
    return *d;
}

// The whole analysis (searches, evaluation, grids); arg 3: 1 for the plain scan; arg 4: 1 with
// the single-collision table shown.
void BM_Analisi(benchmark::State &state)
{
    Dati &d = Prepara(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
    MenuGE::RicercaPiana = state.range(3) != 0;
    AmbienteMuto amb;
    amb.tabella = state.range(4) != 0;
    const double prima = TempoProcesso();
    for (auto _ : state)
        MenuGE::AnalisiTriettorie(d.s, amb, 0);
    // CPU of every thread per run: on a busy machine the wall time says little, this does not
    state.counters["cpu_tutti_ms"] = (TempoProcesso() - prima) * 1e3 / static_cast<double>(state.iterations());
    MenuGE::RicercaPiana = false;
    state.SetItemsProcessed(d.esaminati * state.iterations());
    state.counters["collisioni"] = static_cast<double>(d.s.EnergFR.size() + d.s.EnergSX.size() + d.s.EnergDX.size());
    state.counters["ostacoli"] = static_cast<double>(Analisi_Ostacoli::EnergieOstacoliElastici.size() +
                                                     Analisi_Ostacoli::EnergieOstacoliRigidi.size());
}

// The searches alone, indexed, in blocks of ten instants on the given number of threads.
void BM_RicercheIndicizzate(benchmark::State &state)
{
    Dati &d = Prepara(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
    const int n = static_cast<int>(std::lround(Distrazione / (state.range(1) / 10.0)));
    const Integer ultimo = static_cast<Integer>(d.s.Traiettorie.size()) - n - 1;
    for (auto _ : state) {
        RicerchePrecalcolate pre(d.s, Angolo, Distrazione, state.range(2) != 0,
                                 static_cast<int>(state.range(3)));
        for (Integer t = 2; t <= ultimo; t += 10)
            pre.Calcola(t, std::min(t + 9, ultimo));
    }
    state.SetItemsProcessed(d.esaminati * state.iterations());
}

// The same searches with the plain scans, one call after another, as the analysis made them.
void BM_RicerchePiane(benchmark::State &state)
{
    Dati &d = Prepara(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
    const int n = static_cast<int>(std::lround(Distrazione / (state.range(1) / 10.0)));
    const Integer ultimo = static_cast<Integer>(d.s.Traiettorie.size()) - n - 1;
    for (auto _ : state)
        for (Integer t = 2; t <= ultimo; ++t)
            for (Integer v = 0; v < d.s.Traiettorie[t].Count(); ++v) {
                if (d.s.Traiettorie[t - 2].IndexOf(d.s.Traiettorie[t].Strings(v)) < 0)
                    continue;
                DistrazioneConCollisione(d.s, d.veicoli, t, v, Angolo, Distrazione);
                if (state.range(2))
                    Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(d.s, d.ostacoli, t, v, Angolo,
                                                                          Distrazione);
            }
    state.SetItemsProcessed(d.esaminati * state.iterations());
}

// Bytes taken by each loaded vehicle state: the Veicolo, its key and the list's share.
void RiportaMemoria()
{
    const int veicoli = 250, istanti = 200;
    const size_t prima = mallinfo2().uordblks;
    {
        StatoMenuGE s;
        traffico::GeneraTraffico(s, veicoli, istanti, 0.1);
        const size_t dopo = mallinfo2().uordblks;
        std::printf("sizeof(Veicolo) = %zu bytes; per loaded vehicle state (object, key, list): %.0f bytes\n",
                    sizeof(Veicolo), static_cast<double>(dopo - prima) / (veicoli * istanti));
        IndiceVeicoli indice(s);
        for (Integer k = 0; k < istanti; ++k)
            indice.Griglia(k);
        std::printf("vehicle grids of every instant: %.0f bytes per vehicle state\n",
                    static_cast<double>(indice.Memoria()) / (veicoli * istanti));
    }
}

// The speed-up of the whole analysis over the plain scan on one thread, both timed here on the
// same data: the median of a few runs each, alternated so a load on the machine hits both.
void RiportaAccelerazione()
{
    struct Forma {
        int veicoli, decimi;
    };
    for (const Forma f : {Forma{250, 1}, Forma{250, 5}}) {
        Dati &d = Prepara(f.veicoli, f.decimi, false);
        AmbienteMuto amb;
        std::vector<double> piana, parallela;
        for (int giro = 0; giro < 5; ++giro)
            for (const bool p : {true, false}) {
                MenuGE::RicercaPiana = p;
                const auto inizio = std::chrono::steady_clock::now();
                MenuGE::AnalisiTriettorie(d.s, amb, 0);
                const std::chrono::duration<double, std::milli> durata =
                    std::chrono::steady_clock::now() - inizio;
                (p ? piana : parallela).push_back(durata.count());
            }
        MenuGE::RicercaPiana = false;
        for (auto *v : {&piana, &parallela})
            std::sort(v->begin(), v->end());
        const double a = piana[piana.size() / 2], b = parallela[parallela.size() / 2];
        std::printf("%d vehicles, %.1f s steps, no network: plain scan %.1f ms, indexed on all cores "
                    "%.1f ms (median of %zu), speed-up %.1fx\n",
                    f.veicoli, f.decimi / 10.0, a, b, piana.size(), a / b);
    }
}

} // namespace

BENCHMARK(BM_Analisi)
    ->ArgNames({"veicoli", "decimi", "rete", "piana", "tabella"})
    ->Args({250, 5, 0, 1, 0})->Args({250, 5, 0, 0, 0})->Args({250, 5, 1, 1, 0})->Args({250, 5, 1, 0, 0})
    ->Args({250, 1, 0, 1, 0})->Args({250, 1, 0, 0, 0})->Args({250, 1, 1, 0, 0})
    ->Args({250, 1, 0, 1, 1})->Args({250, 1, 0, 0, 1})
    ->Args({1000, 5, 1, 0, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RicerchePiane)
    ->ArgNames({"veicoli", "decimi", "rete"})
    ->Args({250, 5, 0})->Args({250, 5, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RicercheIndicizzate)
    ->ArgNames({"veicoli", "decimi", "rete", "thread"})
    ->Args({250, 5, 0, 1})->Args({250, 5, 0, 0})->Args({250, 5, 1, 1})->Args({250, 5, 1, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    RiportaMemoria();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RiportaAccelerazione();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("peak memory: %.1f MB\n", uso.ru_maxrss / 1024.0);
}
