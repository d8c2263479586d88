// The vehicle search over generated instants: examined vehicle-instants per second.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include "Traffico.h"
#include "engine/RicercaCollisioni.h"

namespace {

constexpr double Passo = 0.5;        // s
constexpr double Distrazione = 3.0;  // s
constexpr double Angolo = 15.0;      // degrees
constexpr int Istanti = 24;

// n vehicles per instant on a square whose side grows with sqrt(n) (constant density), heading
// roughly along the axes at 30..60 km/h, so that some projections meet other vehicles.
std::unique_ptr<ContestoAnalisi> GeneraTraffico(int n)
{
    auto s = std::make_unique<ContestoAnalisi>();
    s->Traiettorie.resize(Istanti);
    // The side grows with the square root of n, so each vehicle keeps 625 m²; for n = 200 the side
    // is about 353.6 m.
    const double lato = 25.0 * std::sqrt(static_cast<double>(n));
    // The seed depends only on n, so each size regenerates the same traffic on every run.
    traffico::Generatore g{static_cast<uint64_t>(n) * 7919u + 1};
    for (int id = 1; id <= n; ++id) {
        double x = g.U(0, 1) * lato, y = g.U(0, 1) * lato;
        // The heading is one of 0, 90, 180 or 270 degrees, plus up to 5 degrees either way.
        const double angolo = std::floor(g.U(0, 1) * 4) * 90.0 + (g.U(0, 1) - 0.5) * 10.0;
        const double velocita = 30.0 + g.U(0, 1) * 30.0;
        const double lunghezza = 4.0 + g.U(0, 1) * 1.5, larghezza = 1.8;
        // Metres moved per instant: 30 km/h is 8.33 m/s, so about 4.17 m each 0.5 s.
        const double passo = velocita / 3.6 * Passo;
        const double rad = angolo * GradiInRadianti;
        for (int k = 0; k < Istanti; ++k) {
            auto v = std::make_unique<Veicolo>();
            v->identificativo = id;
            v->istante = k * Passo;
            v->Velocita = velocita;
            traffico::Rettangolo(*v, x, y, angolo, lunghezza, larghezza);
            s->Traiettorie[static_cast<size_t>(k)].AddObject(QString::number(id), std::move(v));
            x += passo * std::cos(rad);
            y += passo * std::sin(rad);
        }
    }
    return s;
}

void BM_RicercaVeicoli(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    auto s = GeneraTraffico(n);
    TCollisione c;
    // Distrazione / Passo = 6 instants of look-ahead, so ultimo = 24 − 6 − 1 = 17, and t runs over
    // instants 2 to 17.
    const int ultimo = Istanti - static_cast<int>(std::lround(Distrazione / Passo)) - 1;
    int64_t esaminati = 0, collisioni = 0;
    for (auto _ : state) {
        for (int t = 2; t <= ultimo; ++t) {
            const int conta = s->Traiettorie[static_cast<size_t>(t)].Count();
            for (int v = 0; v < conta; ++v) {
                collisioni += DistrazioneConCollisione(*s, c, t, v, Angolo, Distrazione);
                ++esaminati;
            }
        }
    }
    // esaminati accumulates over every iteration, so it already is the total the items rate needs,
    // and the counter is collisions per examined vehicle.
    state.SetItemsProcessed(esaminati);
    state.counters["collisioni"] = benchmark::Counter(static_cast<double>(collisioni) /
                                                      static_cast<double>(esaminati));
}

} // namespace

BENCHMARK(BM_RicercaVeicoli)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
