#pragma once
// The pictures of the area maps, made from what one drawing of them keeps: the background that
// every map shares (the network and the grid lines), drawn once and held whole, and for each map
// the colour class of every cell, its title and its legend's texts. A map's picture is the
// background's rows with the map's cells and title painted over them, made a band of rows at a
// time: the pixels of painting it whole, however the rows are split into bands.
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>
#include "MappaAree_Valori.h"
#include "rtl/ImmagineABande.h"

namespace MappaAree {

// "Times New Roman" as every map and legend asks for it.
extern const QString FontMappe;

// What every map of one drawing lies on.
struct SfondoMappe {
    QImage Immagine;                 // the network and the grid lines, whole; ARGB32 premultiplied
    Real Scala = 0, Lato = 0;        // the analysis's drawing scale and cell side
    Integer NumFiliX = 0, NumFiliY = 0;
};
// Draws the background in bands on the pool, the same on every map: the network's corners scaled
// by scalaRete (the scale option as typed), the grid by the analysis's scale, on a picture of
// the rounded size of a larghezza x altezza control.
std::shared_ptr<const SfondoMappe> DisegnaSfondoMappe(const StatoMenuGE &g, Real scalaRete, float larghezza,
                                                      float altezza);

// What one map adds to the background.
struct CelleMappa {
    std::vector<uint8_t> Classi;     // ClasseColore of every cell, row by row
    QString Titolo;
    QStringList TestiLegenda;        // the legend's ten rows, formatted when the map was drawn
};
// Any thread.
CelleMappa CalcolaCelleMappa(const StatoMenuGE &g, const StatisticaArea &st, TipoMappaArea m,
                             const QString &titolo);

// A map's picture in bands; it keeps both parts alive.
rtl::ImmagineABande ImmagineMappa(std::shared_ptr<const SfondoMappe> sfondo,
                                  std::shared_ptr<const CelleMappa> celle);

} // namespace MappaAree
