#pragma once
// Cell values, colour classes, legend texts, table text and file names of the area maps:
// plain functions over the analysis state, without any widget.
#include <QSizeF>
#include <QString>
#include <functional>
#include <QStringList>
#include <array>
#include <vector>
#include "engine/Modello.h"

namespace MappaAree {

// The three maps of a window; each covers a range of collision kinds.
enum class TipoMappaArea { VeicoloVeicolo = 0, VeicoloOstacolo = 1, Totale = 2 };
constexpr std::array<TipoMappaArea, 3> Mappe{TipoMappaArea::VeicoloVeicolo,
                                             TipoMappaArea::VeicoloOstacolo, TipoMappaArea::Totale};

// How one cell's value is formed from the kinds of a map.
enum class TipoStatisticaArea { Somma, Numero, Media, Massimo };

struct StatisticaArea {
    TipoStatisticaArea Tipo = TipoStatisticaArea::Somma;
    // The Real grid read by Somma, Media and Massimo; Numero reads only NumeroCollisioni.
    GrigliaReale StatoMenuGE::*Griglia = nullptr;
};

// Map name as it appears in component names ("VeicoloVeicolo", ...).
QString NomeMappa(TipoMappaArea m);
// First and last collision kind of a map.
Integer PrimoTipo(TipoMappaArea m);
Integer UltimoTipo(TipoMappaArea m);

Real ValoreCella(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m, Integer j, Integer i);

// Range of a map's values: the minimum starts at 1e9, the maximum at 0; step = range / 10.
struct IntervalloValori {
    Real Minimo = 0, Massimo = 0, Passo = 0;
};
IntervalloValori CalcolaIntervallo(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m);

// Colour class 0..9 of a value; a value on a bound belongs to the higher class.
Integer ClasseColore(Real v, Real minimo, Real passo);
extern const std::array<Cardinal, 10> ScalaColoriAree;

// Row k of a map legend: "<lower> <= E < <upper>" with the pattern ",0.0".
QString TestoRigaLegenda(Integer k, Real minimo, Real passo);

// Rows of the main window's energy legend from the nine thresholds (pattern ",0").
QStringList TestiLegendaEnergie(const std::vector<Real> &soglie);
// Rows of the main window's drift-type legend; the angle text enters as typed.
QStringList TestiLegendaTipi(const QString &angolo);

// A legend picture in legend units; its control gets these times the legend scale, half the
// drawing scale: a map window's legend and the main window's energy and drift-type legends.
struct MisuraLegenda {
    double Larghezza, Altezza;
    QSizeF Controllo(double ls) const
    {
        return {static_cast<float>(Larghezza * ls), static_cast<float>(Altezza * ls)};
    }
};
inline constexpr MisuraLegenda LegendaMappa{260, 230}, LegendaEnergie{240, 230}, LegendaTipi{200, 85};
constexpr int NumeroFinestreMappe = 8;

// Control sizes of the pictures sized from drawing scale s on the work area that are held at
// once: the main window's two drawings; for an analysis also its two legends; and the maps'
// background with the three maps and three legends of each of finestreIntere map windows
// (none without the maps).
std::vector<QSizeF> ImmaginiDellaScala(const StatoMenuGE &g, Real s, bool analisi, int finestreIntere);

// Lines of a map's cell table (title and column labels, then one line per row), handed over one
// at a time, so that a large table never stands in memory whole.
void ScriviRigheTabella(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m,
                        const std::function<void(const QString &)> &riga);

// Shown when there is no analysis result to work on.
extern const QString MessaggioNessunaAnalisi;

// Shown when no dataset is loaded: results are saved beside the dataset.
extern const QString MessaggioNessunDataset;
// False, after telling the user, when no dataset is loaded and so no results folder exists.
bool DatasetCaricato(const StatoMenuGE &s);

// Whether the analysis has given every grid its (NumFiliY + 1) x (NumFiliX + 1) shape.
bool GriglieFormate(const StatoMenuGE &s);

// Results folder: CartellaDelFile + "/Tabelle" or + "/Tabelle " + SottoCartella.
QString CartellaRisultati(const QString &cartellaDelFile, const QString &sottoCartella);
// Creates the folder's last level when it is missing; throws rtl::ErroreFile when it cannot.
void PreparaCartella(const QString &cartella);

// File name of a picture or table: prefix, map part, "Legenda " for legends, the
// distraction-time text, a blank, " L.", the minimum-energy text and the extension.
QString NomeFile(const QString &prefisso, TipoMappaArea m, bool legenda, const QString &tempo,
                 const QString &limite, const QString &estensione);

} // namespace MappaAree
