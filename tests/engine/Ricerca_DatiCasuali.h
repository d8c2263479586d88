#pragma once
// Random stores and networks made to trip a spatial index: lattice positions whose boxes touch
// exactly, tiny and enormous vehicles, repeated keys and numbers, empty instants with their
// placeholder at the origin, traffic around the origin, obstacles of every size.
#include <cstring>
#include <random>
#include "Ricerca_Dati.h"
#include "engine/Angoli.h"
#include "engine/RicercaCollisioni.h"

namespace dati_casuali {

using ricerca_dati::Archivio;

struct Casuale {
    std::mt19937_64 g;
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
    int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
    bool P(double p) { return U(0, 1) < p; }
};

// Length and width of a vehicle of a random kind.
inline std::pair<Real, Real> Misure(Casuale &r)
{
    const int tipo = r.I(0, 19);
    if (tipo == 0) return {r.U(0.01, 0.3), r.U(0.01, 0.3)};     // tiny
    if (tipo == 1) return {r.U(80, 400), r.U(2, 60)};           // enormous
    if (tipo < 5) return {r.U(10, 18), 2.5};                    // truck
    return {r.U(3.5, 5), r.U(1.6, 2)};                          // car
}

inline TPointF Punto(Casuale &r, double lato, bool reticolo)
{
    if (reticolo)
        return {static_cast<float>(r.I(0, static_cast<int>(lato))), static_cast<float>(r.I(0, static_cast<int>(lato)))};
    return {static_cast<float>(r.U(-5, lato)), static_cast<float>(r.U(-5, lato))};
}

// A store of 8 to 14 instants; about one instant in six is left empty (placeholder only).
inline std::unique_ptr<Archivio> StoreCasuale(uint64_t seme)
{
    Casuale r{std::mt19937_64(seme)};
    const Real passi[] = {0.5, 0.1, 0.25, 1.0};
    const int istanti = r.I(8, 14);
    auto a = std::make_unique<Archivio>(istanti, passi[r.I(0, 3)]);
    std::vector<char> vuoto(static_cast<size_t>(istanti));
    for (int k = 2; k < istanti; ++k)
        vuoto[k] = r.P(0.15);
    const double lato = r.U(20, 120);
    const int veicoli = r.I(10, 70);
    for (int id = 1; id <= veicoli; ++id) {
        const bool reticolo = r.P(0.5);
        TPointF p = r.P(0.15) ? TPointF{static_cast<float>(r.U(-8, 3)), static_cast<float>(r.U(-8, 3))}
                              : Punto(r, lato, reticolo);
        Real angolo = reticolo ? 90.0 * r.I(0, 3) : r.U(0, 360);
        // on the lattice, speeds that move whole or half metres per step and whole sizes,
        // so projected rectangles often touch other boxes exactly
        const Real velocita = r.P(0.1) ? 0 : reticolo ? 18.0 * (1 << r.I(0, 2)) : r.U(5, 110);
        auto [L, W] = Misure(r);
        if (reticolo) {
            L = std::max(1.0, std::round(L));
            W = std::max(1.0, std::round(W));
        }
        const int da = r.I(0, istanti - 1), a_ = r.I(da, istanti - 1);
        // same number under another key, or a key already used by another vehicle
        const Integer numero = r.P(0.05) ? r.I(1, id) : id;
        const QString chiave = r.P(0.05) ? QString::number(r.I(1, id)) : QString::number(id);
        for (int k = da; k <= a_; ++k) {
            if (vuoto[k])
                continue;
            a->Aggiungi(k, numero, velocita, p, angolo, L, W, chiave);
            const double rad = angolo * GradiInRadianti, passo = velocita / 3.6 * a->dt;
            p = {static_cast<float>(p.X + passo * std::cos(rad)), static_cast<float>(p.Y + passo * std::sin(rad))};
            if (reticolo)
                p = {std::round(p.X), std::round(p.Y)};
            if (r.P(0.2))
                angolo += reticolo ? 90.0 : r.U(-20, 20);
        }
    }
    a->Completa();
    return a;
}

inline std::unique_ptr<Ostacolo> OstacoloCasuale(Casuale &r, double lato)
{
    const int tipo = r.I(0, 5);
    const TPointF p = Punto(r, lato, tipo == 0);
    auto in = [&](float dx, float dy) { return TPointF{p.X + dx, p.Y + dy}; };
    switch (tipo) {
    case 0: {  // lattice square, edges on the lattice
        const float s = static_cast<float>(r.I(1, 6));
        return ricerca_dati::NuovoOstacolo({p, in(s, 0), in(s, s), in(0, s)});
    }
    case 1:  // a point
        return ricerca_dati::NuovoOstacolo({p, p, p, p});
    case 2: {  // long thin rail at any angle
        const double a = r.U(0, 6.283185307179586), l = r.U(30, 600);
        const float dx = static_cast<float>(l * std::cos(a)), dy = static_cast<float>(l * std::sin(a));
        return ricerca_dati::NuovoOstacolo({p, in(dx, dy), in(dx, dy + 0.2f), in(0, 0.2f)});
    }
    case 3: {  // enormous
        const float s = static_cast<float>(r.U(1e3, 1e5));
        return ricerca_dati::NuovoOstacolo({in(-s, -s), in(s, -s), in(s, s), in(-s, s)});
    }
    default: {  // small box of any shape
        std::array<TPointF, 4> c;
        for (TPointF &q : c)
            q = in(static_cast<float>(r.U(-3, 3)), static_cast<float>(r.U(-3, 3)));
        return ricerca_dati::NuovoOstacolo(c);
    }
    }
}

inline void ReteCasuale(Archivio &a, uint64_t seme, int quanti)
{
    Casuale r{std::mt19937_64(seme * 7 + 3)};
    for (int o = 0; o < quanti; ++o)
        a.s.Ostacoli.AddObject(QString::number(o), OstacoloCasuale(r, 120));
}

// Every field of a record compared bit for bit (so 0 and -0, or two NaNs, are told apart).
template <class T>
bool StessiBit(const T &x, const T &y)
{
    return std::memcmp(&x, &y, sizeof(T)) == 0;
}

inline bool StessiRecord(const TCollisione &x, const TCollisione &y)
{
#define CAMPO(f) StessiBit(x.f, y.f)
    return CAMPO(CollisioneFrontale) && CAMPO(CollisioneLateraleSX) && CAMPO(CollisioneLateraleDX) &&
           CAMPO(ID_VeicCollisioneFrontale) && CAMPO(ID_VeicCollisioneLateraleSX) &&
           CAMPO(ID_VeicCollisioneLateraleDX) && CAMPO(Istante_CollisioneFrontale) &&
           CAMPO(Istante_CollisioneLateraleSX) && CAMPO(Istante_CollisioneLateraleDX) &&
           CAMPO(CentroCollisioneFrontale) && CAMPO(CentroCollisioneLateraleSX) &&
           CAMPO(CentroCollisioneLateraleDX) && CAMPO(ID_Istante_CollisioneFrontale) &&
           CAMPO(ID_Istante_CollisioneLateraleSX) && CAMPO(ID_Istante_CollisioneLateraleDX) &&
           CAMPO(ID_VeicoloEsame_IstantePrecedente) && CAMPO(VerticeBaseDopo_CollisioneFrontale) &&
           CAMPO(VerticeBaseDopo_CollisioneLateraleSX) && CAMPO(VerticeBaseDopo_CollisioneLateraleDX) &&
           CAMPO(AngoloFraRetteOstacoloFR) && CAMPO(AngoloFraRetteOstacoloSX) &&
           CAMPO(AngoloFraRetteOstacoloDX);
#undef CAMPO
}

inline bool StessiAppunti(const Appunti &x, const Appunti &y)
{
#define CAMPO(f) StessiBit(x.f, y.f)
    return CAMPO(CentroCollisione) && CAMPO(AltoDestro) && CAMPO(BassoDestro) &&
           CAMPO(BassoSinistro) && CAMPO(SpigoloVeicoloInizio) && CAMPO(SpigoloVeicoloFine) &&
           CAMPO(SpigoloOstacoloInizio) && CAMPO(SpigoloOstacoloFine) && CAMPO(CentroScritto) &&
           CAMPO(SpigoliScritti) && CAMPO(LatiScritti);
#undef CAMPO
}

inline bool StessiEsiti(const EsitoDistrazione &x, const EsitoDistrazione &y)
{
    if (!StessiBit(x.IstantePrecedente, y.IstantePrecedente) || x.Proiettato != y.Proiettato ||
        !StessiAppunti(x.appunti, y.appunti))
        return false;
    for (int i = 0; i < 3; ++i) {
        const auto &a = x.Direzioni[i], &b = y.Direzioni[i];
        if (a.Colpito != b.Colpito || !StessiBit(a.ID, b.ID) || !StessiBit(a.Istante, b.Istante) ||
            !StessiBit(a.ID_Istante, b.ID_Istante) || !StessiBit(a.Centro, b.Centro) ||
            !StessiBit(a.VerticeBase, b.VerticeBase) || !StessiBit(a.Angolo, b.Angolo))
            return false;
    }
    return true;
}

} // namespace dati_casuali
