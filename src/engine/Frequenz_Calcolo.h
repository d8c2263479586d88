#pragma once
// The frequency window's computations, free of widgets: reading an occurrence table,
// grouping counts into threshold bands, percentages, preset thresholds, the band table
// as text and the geometry of the band pyramid.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>
#include "rtl/Tipi.h"

namespace Frequenz {

struct EsitoLettura {
    bool Riuscita = false;
    QString Messaggio;   // what to tell the user: the count loaded, or what stopped the load
    Real Min = 1000000000.0;
    Real Max = -1000000000.0;
};

// Reads the lines of an occurrence table (header, then value TAB count) into the two
// arrays. The arrays are resized to one entry per line after the header, keeping what
// they held; an empty line leaves its entry untouched. A line without a count or with a
// number that does not convert stops the load: the entries before it stay, the message
// names the line. An empty file loads nothing.
EsitoLettura LeggiTabellaFrequenze(const QStringList &righe, std::vector<Real> &Valori,
                                   std::vector<Integer> &Conteggi);

// Band counts: row 0 takes values up to Soglie[0], row k (0 < k < R-1) those in
// (Soglie[k-1], Soglie[k]], the last row those above Soglie[R-1]. The tests are
// independent, so one row takes every value and uneven thresholds may skip values.
std::vector<int64_t> ContaBande(const std::vector<Real> &Valori, const std::vector<Integer> &Conteggi,
                                const std::vector<Real> &Soglie);

// Each band's share of the total in percent; empty when the total is zero.
std::vector<Real> CalcolaPercentuali(const std::vector<int64_t> &Bande);

// "Default thresholds": six values, the last repeating the fifth.
extern const std::array<const char *, 6> SoglieBase;

// "Uniform thresholds": Max / R steps, the last row repeating the one before; empty when R <= 1.
std::vector<Real> SoglieUniformi(Real Max, int Righe);

// Header and one line per row, cells joined by TAB, as displayed.
QStringList TestoTabellaSoglie(const std::vector<std::array<QString, 3>> &Celle);

// Chosen picture name without its ".png", the base of the derived file names.
QString BaseNomeImmagine(const QString &NomeScelto);

struct Trapezio {
    TPointF Punti[4];    // base left, top left, top right, base right
};

struct Piramide {
    std::vector<Trapezio> Fette;   // one per row but the last, bottom first
    bool ConVertice = false;       // the last row's triangle is drawn
    TPointF Vertice[3];            // base left, apex, base right
};

// Slices of the W x H picture's triangle whose areas follow the given percentages (one per
// row but the last); the last row fills what remains. Righe = 0 draws nothing.
Piramide CalcolaPiramide(Real W, Real H, const std::vector<Real> &Percentuali, int Righe);

// Band colour of a slice.
uint32_t ColoreBanda(int Riga);

// Ticks of a chart axis at round values: every multiple of Passo (1, 2 or 5 times a power
// of ten) is labelled with Decimali decimals, the fewest that show it exactly.
struct Tacche {
    Real Passo = 1;
    int Decimali = 0;
};

// The smallest round step that cuts [Min, Max] into at most Parti parts, and never one
// below PassoMinimo (itself a round step).
Tacche CalcolaTacche(Real Min, Real Max, int Parti, Real PassoMinimo = 0);

} // namespace Frequenz
