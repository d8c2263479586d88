#pragma once
// Small trajectory stores and obstacle lists built in memory for the collision-search tests.
#include <QString>
#include <algorithm>
#include <memory>
#include "engine/ContestoAnalisi.h"
#include "engine/Geometria.h"

namespace ricerca_dati {

// Rectangle from corner 0, heading, length and width, with its box.
inline void ImpostaRettangolo(Veicolo &v, TPointF spigolo0, Real angolo, Real L, Real W)
{
    v.VeicoloDisegno_Angolo = angolo;
    v.VeicoloDisegno_Lunghezza = L;
    v.VeicoloDisegno_Larghezza = W;
    auto &c = v.VeicoloDisegno_Vettore_Spigoli;
    c[0] = spigolo0;
    CalcolaSpigoliDelVeicolo(spigolo0, angolo, L, W, c[1], c[2], c[3]);
    TPointF mx{-1e30f, -1e30f}, mn{1e30f, 1e30f};
    for (const TPointF &p : c) {
        mx = {std::max(mx.X, p.X), std::max(mx.Y, p.Y)};
        mn = {std::min(mn.X, p.X), std::min(mn.Y, p.Y)};
    }
    v.VeicoloDisegno_Spigolo_Max = mx;
    v.VeicoloDisegno_Spigolo_Min = mn;
}

// A store of n instants at times k * dt + scarto, each empty until vehicles are added.
struct Archivio {
    ContestoAnalisi s;
    TCollisione c;
    Real dt;
    Real scarto;

    Archivio(int n, Real passo, Real scartoIniziale = 0) : dt(passo), scarto(scartoIniziale)
    {
        s.Traiettorie.resize(static_cast<size_t>(n));
    }

    Veicolo &Aggiungi(int k, Integer id, Real velocita, TPointF spigolo0, Real angolo,
                      Real L = 4, Real W = 2, QString chiave = {})
    {
        auto v = std::make_unique<Veicolo>();
        v->identificativo = id;
        v->Velocita = velocita;
        v->istante = k * dt + scarto;
        ImpostaRettangolo(*v, spigolo0, angolo, L, W);
        Veicolo &rif = *v;
        s.Traiettorie[static_cast<size_t>(k)].AddObject(
            chiave.isEmpty() ? QString::number(id) : chiave, std::move(v));
        return rif;
    }

    // The same vehicle at instants da..a, standing at the same place: a fixed target.
    void AggiungiFermo(int da, int a, Integer id, TPointF spigolo0, Real angolo, Real L, Real W)
    {
        for (int k = da; k <= a; ++k)
            Aggiungi(k, id, 0, spigolo0, angolo, L, W);
    }

    // Empty instants get the placeholder: key "-1", a 0.1 m square at the origin, box (0, 0).
    void Completa()
    {
        for (size_t k = 0; k < s.Traiettorie.size(); ++k) {
            if (s.Traiettorie[k].Count() > 0)
                continue;
            auto v = std::make_unique<Veicolo>();
            v->identificativo = -1;
            v->istante = static_cast<Real>(k) * dt + scarto;
            v->VeicoloDisegno_Lunghezza = v->VeicoloDisegno_Larghezza = 0.1;
            v->VeicoloDisegno_Vettore_Spigoli = {TPointF{0, 0}, TPointF{0.1f, 0}, TPointF{0.1f, 0.1f},
                                                 TPointF{0, 0.1f}};
            s.Traiettorie[k].AddObject(QStringLiteral("-1"), std::move(v));
        }
    }
};

inline std::unique_ptr<Ostacolo> NuovoOstacolo(std::array<TPointF, 4> spigoli)
{
    auto o = std::make_unique<Ostacolo>();
    o->Tipo = QStringLiteral("rigido");
    o->OstacoloDisegno_Vettore_Spigoli = spigoli;
    return o;
}

} // namespace ricerca_dati
