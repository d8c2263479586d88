#pragma once
// Map grids of a chosen shape, for the map-value tests and the map-window tests.
#include <array>
#include <vector>
#include "engine/Modello.h"

namespace griglie {

// Gives every grid the shape [ny + 1][nx + 1][4], all zero.
inline void FormaGriglie(StatoMenuGE &s, Integer nx, Integer ny, Real lato = 5)
{
    s.NumFiliX = nx;
    s.NumFiliY = ny;
    s.LatoArea = lato;
    const auto righe = static_cast<size_t>(ny) + 1, colonne = static_cast<size_t>(nx) + 1;
    for (GrigliaReale *g : {&s.AreeCollisioni, &s.AreeEnergia_Max, &s.AreeVettVelocita, &s.AreeMorti,
                            &s.AreeFeriti})
        g->assign(righe, std::vector<std::array<Real, 4>>(colonne, std::array<Real, 4>{}));
    s.NumeroCollisioni.assign(righe, std::vector<std::array<Integer, 4>>(colonne, std::array<Integer, 4>{}));
}

} // namespace griglie
