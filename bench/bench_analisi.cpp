// The analysis on generated motorway traffic: examined vehicle-instants per second with the
// plain scan and with the indexed searches on one thread and on all cores, with and without
// the guard-rail network, the occurrence statistics over the arrays an analysis leaves, and the
// memory a loaded vehicle state takes.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <map>
#include <tuple>
#include "AmbienteMuto.h"
#include "Traffico.h"
#include "engine/AnalisiOccorrenze.h"
#include "engine/MenuGE_Analisi.h"
#include "engine/RicercaParallela.h"

namespace {

constexpr double Distrazione = 3.0, Angolo = 15.0;

// A run with no window, its danger grids filled.
struct AmbienteBench : AmbienteMuto {
    AmbienteBench() { Aree = true; }
};

struct Dati {
    ContestoAnalisi s;
    TCollisione &veicoli = s.CollisioneVeicoli, &ostacoli = s.CollisioneOstacoli;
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
// With secondi > 0, that many seconds of traffic; otherwise just enough for a few blocks.
Dati &Prepara(int veicoli, int decimi, bool rete, int secondi = 0)
{
    static std::map<std::tuple<int, int, bool, int>, std::unique_ptr<Dati>> archivio;
    auto &d = archivio[{veicoli, decimi, rete, secondi}];
    if (!d) {
        d = std::make_unique<Dati>();
        const double passo = decimi / 10.0;
        const int n = static_cast<int>(std::lround(Distrazione / passo));
        traffico::GeneraTraffico(d->s, veicoli, secondi > 0 ? secondi * 10 / decimi : 2 * n + 20, passo);
        if (rete)
            traffico::GeneraRete(d->s, veicoli);
        d->s.LimiteAngolo = Angolo;
        d->s.scala = 1;
        const Integer ultimo = static_cast<Integer>(d->s.Traiettorie.size()) - n - 1;
        for (Integer t = 2; t <= ultimo; ++t)
            for (Integer v = 0; v < d->s.Traiettorie[t].Count(); ++v)
                d->esaminati += VeicoloEsaminato(d->s.Traiettorie, t, v);
    }
    return *d;
}

// The whole analysis (searches, evaluation, grids); arg 3: 1 for the plain scan; arg 4: 1 with
// the single-collision table shown; arg 5: seconds of traffic (0: a few blocks).
void BM_Analisi(benchmark::State &state)
{
    Dati &d = Prepara(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2),
                      state.range(5));
    d.s.RicercaPiana = state.range(3) != 0;
    AmbienteBench amb;
    amb.Tabella = state.range(4) != 0;
    const double prima = TempoProcesso();
    for (auto _ : state)
        MenuGE::AnalisiTriettorie(d.s, amb, 0);
    // CPU of every thread per run: on a busy machine the wall time says little, this does not
    state.counters["cpu_tutti_ms"] = (TempoProcesso() - prima) * 1e3 / static_cast<double>(state.iterations());
    d.s.RicercaPiana = false;
    state.SetItemsProcessed(d.esaminati * state.iterations());
    state.counters["collisioni"] = static_cast<double>(d.s.EnergFR.size() + d.s.EnergSX.size() + d.s.EnergDX.size());
    state.counters["ostacoli"] = static_cast<double>(d.s.EnergieOstacoliElastici.size() +
                                                     d.s.EnergieOstacoliRigidi.size());
}

// The searches alone, indexed, in blocks of ten instants computed ahead as the analysis does, on
// the given number of threads; arg 4: seconds of traffic (0: a few blocks).
void BM_RicercheIndicizzate(benchmark::State &state)
{
    Dati &d = Prepara(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2),
                      state.range(4));
    const int n = static_cast<int>(std::lround(Distrazione / (state.range(1) / 10.0)));
    const Integer ultimo = static_cast<Integer>(d.s.Traiettorie.size()) - n - 1;
    for (auto _ : state) {
        RicerchePrecalcolate pre(d.s, Angolo, Distrazione, state.range(2) != 0,
                                 static_cast<int>(state.range(3)));
        for (Integer t = 2; t <= ultimo; t += 10)
            pre.Calcola(t, std::min(t + 9, ultimo), ultimo);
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
                if (!VeicoloEsaminato(d.s.Traiettorie, t, v))
                    continue;
                DistrazioneConCollisione(d.s, d.veicoli, t, v, Angolo, Distrazione);
                if (state.range(2))
                    Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(d.s, d.ostacoli, t, v, Angolo,
                                                                          Distrazione);
            }
    state.SetItemsProcessed(d.esaminati * state.iterations());
}

// The three arrays the occurrence statistics count, as one analysis of the shape leaves them,
// with the tables each quantity gives, caught at its console line right after it was written.
struct Occorrenze {
    std::vector<Single> energ, distr, grav;
    std::vector<std::vector<double>> valori;
    std::vector<std::vector<Integer>> conteggi;
    QTemporaryDir cartella;
    AnalisiOccorrenze::TOpzioniOccorrenze opzioni;
    int64_t passo = 1;   // of the energy and the severity
};

class RiscontroTabelle : public TRiscontro {
public:
    RiscontroTabelle(Occorrenze &o, const AnalisiOccorrenze::TabellaOccorrenze &t) : occ(o), tab(t) {}
    void ScriviConsole(const QString &riga) override
    {
        if (riga.isEmpty())
            return;
        occ.valori.push_back(tab.ValoriOccorrenze);
        occ.conteggi.push_back(tab.ConteggiOccorrenze);
    }
    Occorrenze &occ;
    const AnalisiOccorrenze::TabellaOccorrenze &tab;
};

// Analyses the shape once (index-based, all cores) and keeps its arrays unrounded; arg: the
// selected index of "Rounds frequencies" (0 = "1" ... 3 = "1000", the default).
Occorrenze &PreparaOccorrenze(int veicoli, int decimi, bool rete, int indice)
{
    static std::map<std::tuple<int, int, bool, int>, std::unique_ptr<Occorrenze>> archivio;
    auto &o = archivio[{veicoli, decimi, rete, indice}];
    if (!o) {
        Dati &d = Prepara(veicoli, decimi, rete);
        AmbienteBench amb;
        MenuGE::AnalisiTriettorie(d.s, amb, 0);
        o = std::make_unique<Occorrenze>();
        o->energ = d.s.EnergTot;
        o->distr = d.s.DistrTot;
        o->grav = d.s.GravTot;
        static const int64_t passi[] = {1, 10, 100, 1000, 10000};
        o->passo = passi[indice];
        o->opzioni.IndiceArrotondamento = indice;
        o->opzioni.PassoArrotondamento = QString::number(o->passo);
        o->opzioni.CartellaTabelle = o->cartella.path();
        RiscontroTabelle catturo(*o, d.s.Occorrenze);
        AnalisiOccorrenze::ValutaOccorrenze(d.s, d.s.Occorrenze, o->opzioni, catturo);
    }
    return *o;
}

void RiportaOccorrenze(benchmark::State &state, const Occorrenze &o)
{
    const size_t valori = o.energ.size() + o.distr.size() + o.grav.size();
    state.SetItemsProcessed(static_cast<int64_t>(valori) * state.iterations());
    state.counters["valori"] = static_cast<double>(valori);
    state.counters["distinti"] = static_cast<double>(o.valori[0].size() + o.valori[1].size() +
                                                     o.valori[2].size());
}

// Lets pending events run at the progress marks, as the main window does (no widgets here).
class RiscontroEventi : public TRiscontro {
public:
    void ProcessaEventi() override { QCoreApplication::processEvents(); }
};

// The whole step as the multiple analysis runs it: rounding, counting, sorting and writing
// the three tables into a temporary folder; arg 4: 1 to run pending events at the progress
// marks. The arrays are restored unrounded outside the timing.
void BM_Occorrenze(benchmark::State &state)
{
    Occorrenze &o = PreparaOccorrenze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      state.range(2) != 0, static_cast<int>(state.range(3)));
    StatoMenuGE s;
    AnalisiOccorrenze::TabellaOccorrenze tab;
    TRiscontro muto;
    RiscontroEventi eventi;
    TRiscontro &riscontro = state.range(4) ? eventi : muto;
    for (auto _ : state) {
        state.PauseTiming();
        s.EnergTot = o.energ;
        s.DistrTot = o.distr;
        s.GravTot = o.grav;
        state.ResumeTiming();
        AnalisiOccorrenze::ValutaOccorrenze(s, tab, o.opzioni, riscontro);
    }
    RiportaOccorrenze(state, o);
}

// Computing alone: rounding, counting and sorting of the three arrays, steps as in the step above.
void BM_OccorrenzeCalcolo(benchmark::State &state)
{
    Occorrenze &o = PreparaOccorrenze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      state.range(2) != 0, static_cast<int>(state.range(3)));
    std::vector<Single> energ, distr, grav;
    AnalisiOccorrenze::TabellaOccorrenze tab;
    TRiscontro muto;
    for (auto _ : state) {
        state.PauseTiming();
        energ = o.energ;
        distr = o.distr;
        grav = o.grav;
        state.ResumeTiming();
        AnalisiOccorrenze::CalcolaOccorrenze(tab, energ, o.passo, muto);
        AnalisiOccorrenze::CalcolaOccorrenze(tab, distr, 1, muto);
        AnalisiOccorrenze::CalcolaOccorrenze(tab, grav, o.passo, muto);
    }
    RiportaOccorrenze(state, o);
}

// Writing alone: the three finished tables saved again, as SalvaSuFile does in the step.
void BM_OccorrenzeScrittura(benchmark::State &state)
{
    Occorrenze &o = PreparaOccorrenze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      state.range(2) != 0, static_cast<int>(state.range(3)));
    static const char *const etichette[] = {"Energia", "Distrazione", "Gravita"};
    TRiscontro muto;
    AnalisiOccorrenze::TabellaOccorrenze tab;
    for (auto _ : state)
        for (size_t q = 0; q < 3; ++q) {
            state.PauseTiming();
            tab.ValoriOccorrenze = o.valori[q];
            tab.ConteggiOccorrenze = o.conteggi[q];
            state.ResumeTiming();
            AnalisiOccorrenze::SalvaSuFile(tab, QString::fromLatin1(etichette[q]), o.opzioni, muto);
        }
    RiportaOccorrenze(state, o);
}

// Shapes of the occurrence benchmarks: 250 vehicles, steps of 0.5 s and 0.1 s, with and
// without network, rounding to "1000" (the default) and to "1"; with arg 4 ("eventi") the
// default rounding once more with pending events run at the progress marks.
void FormeOccorrenze(benchmark::internal::Benchmark *b, bool eventi)
{
    b->ArgNames({"veicoli", "decimi", "rete", "arrotonda", "eventi"});
    const int forme[][3] = {{5, 0, 3}, {5, 1, 3}, {1, 0, 3}, {1, 1, 3}, {5, 1, 0}, {1, 1, 0}};
    for (const auto &f : forme)
        b->Args({250, f[0], f[1], f[2], 0});
    if (eventi)
        b->Args({250, 5, 1, 3, 1})->Args({250, 1, 1, 3, 1});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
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
// same data (a minute of traffic, as a run of a whole simulation goes through many blocks): the
// median of a few runs each, alternated so a load on the machine hits both.
void RiportaAccelerazione()
{
    struct Forma {
        int veicoli, decimi;
    };
    constexpr int Secondi = 60;
    for (const Forma f : {Forma{250, 1}, Forma{250, 5}}) {
        Dati &d = Prepara(f.veicoli, f.decimi, false, Secondi);
        AmbienteBench amb;
        std::vector<double> piana, parallela;
        for (int giro = 0; giro < 3; ++giro)
            for (const bool p : {true, false}) {
                d.s.RicercaPiana = p;
                const auto inizio = std::chrono::steady_clock::now();
                MenuGE::AnalisiTriettorie(d.s, amb, 0);
                const std::chrono::duration<double, std::milli> durata =
                    std::chrono::steady_clock::now() - inizio;
                (p ? piana : parallela).push_back(durata.count());
            }
        d.s.RicercaPiana = false;
        for (auto *v : {&piana, &parallela})
            std::sort(v->begin(), v->end());
        const double a = piana[piana.size() / 2], b = parallela[parallela.size() / 2];
        std::printf("%d vehicles, %.1f s steps, %d s, no network: plain scan %.1f ms, indexed on all "
                    "cores %.1f ms (median of %zu), speed-up %.1fx\n",
                    f.veicoli, f.decimi / 10.0, Secondi, a, b, piana.size(), a / b);
    }
}

} // namespace

BENCHMARK(BM_Analisi)
    ->ArgNames({"veicoli", "decimi", "rete", "piana", "tabella", "secondi"})
    ->Args({250, 5, 0, 1, 0, 0})->Args({250, 5, 0, 0, 0, 0})->Args({250, 5, 1, 1, 0, 0})->Args({250, 5, 1, 0, 0, 0})
    ->Args({250, 1, 0, 1, 0, 0})->Args({250, 1, 0, 0, 0, 0})->Args({250, 1, 1, 0, 0, 0})
    ->Args({250, 1, 0, 1, 1, 0})->Args({250, 1, 0, 0, 1, 0})
    ->Args({250, 1, 0, 0, 0, 60})->Args({250, 1, 1, 0, 0, 60})
    ->Args({1000, 5, 1, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RicerchePiane)
    ->ArgNames({"veicoli", "decimi", "rete"})
    ->Args({250, 5, 0})->Args({250, 5, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RicercheIndicizzate)
    ->ArgNames({"veicoli", "decimi", "rete", "thread", "secondi"})
    ->Args({250, 5, 0, 1, 0})->Args({250, 5, 0, 0, 0})->Args({250, 5, 1, 1, 0})->Args({250, 5, 1, 0, 0})
    ->Args({250, 1, 0, 1, 60})->Args({250, 1, 0, 0, 60})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Occorrenze)->Apply([](auto *b) { FormeOccorrenze(b, true); });
BENCHMARK(BM_OccorrenzeCalcolo)->Apply([](auto *b) { FormeOccorrenze(b, false); });
BENCHMARK(BM_OccorrenzeScrittura)->Apply([](auto *b) { FormeOccorrenze(b, false); });

int main(int argc, char **argv)
{
    // a run limited to some benchmarks (profiling one of them) skips the speed-up report
    bool filtro = false;
    for (int i = 1; i < argc; ++i)
        filtro = filtro || std::string_view(argv[i]).starts_with("--benchmark_filter");
    RiportaMemoria();
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);   // the event loop the occurrence statistics let run
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!filtro)
        RiportaAccelerazione();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("peak memory: %.1f MB\n", uso.ru_maxrss / 1024.0);
}
