// The vehicle search over generated instants: examined vehicle-instants per second.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include "app/engine/RicercaCollisioni.h"

namespace {

constexpr double Passo = 0.5;        // s
constexpr double Distrazione = 3.0;  // s
constexpr double Angolo = 15.0;      // degrees
constexpr int Istanti = 24;

// Small fixed generator, so every run sees the same traffic.
struct Generatore {
    uint64_t stato;
    double Uniforme()
    {
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(stato >> 11) * (1.0 / 9007199254740992.0);
    }
};

// n vehicles per instant on a square whose side grows with sqrt(n) (constant density), heading
// roughly along the axes at 30..60 km/h, so that some projections meet other vehicles.
std::unique_ptr<StatoMenuGE> GeneraTraffico(int n)
{
    auto s = std::make_unique<StatoMenuGE>();
    s->Traiettorie.resize(Istanti);
    const double lato = 25.0 * std::sqrt(static_cast<double>(n));
    Generatore g{static_cast<uint64_t>(n) * 7919u + 1};
    for (int id = 1; id <= n; ++id) {
        double x = g.Uniforme() * lato, y = g.Uniforme() * lato;
        const double angolo = std::floor(g.Uniforme() * 4) * 90.0 + (g.Uniforme() - 0.5) * 10.0;
        const double velocita = 30.0 + g.Uniforme() * 30.0;
        const double lunghezza = 4.0 + g.Uniforme() * 1.5, larghezza = 1.8;
        const double passo = velocita / 3.6 * Passo;
        const double rad = angolo * 0.017453292519943295;
        for (int k = 0; k < Istanti; ++k) {
            auto v = std::make_unique<Veicolo>();
            v->identificativo = id;
            v->istante = k * Passo;
            v->Velocita = velocita;
            v->VeicoloDisegno_Angolo = angolo;
            v->VeicoloDisegno_Lunghezza = lunghezza;
            v->VeicoloDisegno_Larghezza = larghezza;
            auto &c = v->VeicoloDisegno_Vettore_Spigoli;
            c[0] = {static_cast<float>(x), static_cast<float>(y)};
            CalcolaSpigoliDelVeicolo(c[0], angolo, lunghezza, larghezza, c[1], c[2], c[3]);
            TPointF mx = c[0], mn = c[0];
            for (const TPointF &p : c) {
                mx = {std::max(mx.X, p.X), std::max(mx.Y, p.Y)};
                mn = {std::min(mn.X, p.X), std::min(mn.Y, p.Y)};
            }
            v->VeicoloDisegno_Spigolo_Max = mx;
            v->VeicoloDisegno_Spigolo_Min = mn;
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
    state.SetItemsProcessed(esaminati);
    state.counters["collisioni"] = benchmark::Counter(static_cast<double>(collisioni) /
                                                      static_cast<double>(esaminati));
}

} // namespace

BENCHMARK(BM_RicercaVeicoli)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
