/*
 * Holds the frequency window's computations. A loaded table of values and counts is grouped into
 * threshold bands, the bands become percentages, and the percentages size the slices of a pyramid
 * drawn inside the margins of a W x H picture. CalcolaTacche picks round axis steps and the
 * decimals to show them.
 */
#include "Frequenz_Calcolo.h"
#include "rtl/Errori.h"
#include "rtl/Numeri.h"
#include <cmath>

namespace Frequenz {

EsitoLettura LeggiTabellaFrequenze(const QStringList &righe, std::vector<Real> &Valori,
                                   std::vector<Integer> &Conteggi)
{
    EsitoLettura esito;
    // An empty file returns Riuscita false and leaves both arrays as they were.
    if (righe.isEmpty()) {
        esito.Messaggio = QStringLiteral("Il file è vuoto: nessun valore caricato");
        return esito;
    }
    const qsizetype n = righe.size();
    // The first line is the header, so n lines hold n-1 entries.
    Valori.resize(static_cast<size_t>(n - 1));
    Conteggi.resize(static_cast<size_t>(n - 1));
    for (qsizetype i = 1; i < n; ++i) {
        const QString &riga = righe[i];
        // A skipped line also leaves Min and Max unchanged.
        if (riga.isEmpty())
            continue;
        const QStringList campi = riga.split(QLatin1Char('\t'));
        Real valore = 0;
        Integer conteggio = 0;
        bool valida = campi.size() >= 2;
        if (valida) {
            try {
                // Fields after the second are ignored; a failed conversion throws
                // ErroreConversione and ends the load.
                valore = rtl::StrToFloat(campi[0]);
                conteggio = rtl::StrToInt(campi[1]);
            } catch (const rtl::ErroreConversione &) {
                valida = false;
            }
        }
        if (!valida) {
            esito.Messaggio = QStringLiteral("Riga %1 non valida, caricamento interrotto: \"%2\"")
                                  .arg(i + 1).arg(riga);
            return esito;
        }
        Valori[static_cast<size_t>(i - 1)] = valore;
        Conteggi[static_cast<size_t>(i - 1)] = conteggio;
        // Min and Max start at 1e9 and -1e9, so the first value inside that range replaces both.
        if (valore < esito.Min)
            esito.Min = valore;
        if (valore > esito.Max)
            esito.Max = valore;
    }
    esito.Riuscita = true;
    // The count includes empty lines, since it is n-1.
    esito.Messaggio = QStringLiteral("Caricati ") + rtl::IntToStr(n - 1) + QStringLiteral(" valori");
    return esito;
}

std::vector<int64_t> ContaBande(const std::vector<Real> &Valori, const std::vector<Integer> &Conteggi,
                                const std::vector<Real> &Soglie)
{
    const size_t r = Soglie.size();
    std::vector<int64_t> bande(r, 0);
    if (r == 0)
        return bande;
    // Only the length of the shorter array is read.
    for (size_t i = 0; i < Valori.size() && i < Conteggi.size(); ++i) {
        const Real x = Valori[i];
        const int64_t c = Conteggi[i];
        // With thresholds {10,20,30}, a value 5 goes to row 0, 15 to row 1 and 35 to row 2.
        if (x <= Soglie[0])
            bande[0] += c;
        for (size_t k = 1; k + 1 < r; ++k)
            if (Soglie[k - 1] < x && x <= Soglie[k])
                bande[k] += c;
        if (x > Soglie[r - 1])
            bande[r - 1] += c;
    }
    return bande;
}

std::vector<Real> CalcolaPercentuali(const std::vector<int64_t> &Bande)
{
    int64_t totale = 0;
    for (int64_t f : Bande)
        totale += f;
    std::vector<Real> percentuali;
    if (totale == 0)
        return percentuali;
    for (int64_t f : Bande)
        percentuali.push_back(static_cast<Real>(f * 100) / static_cast<Real>(totale));
    return percentuali;
}

const std::array<const char *, 6> SoglieBase = {"2500", "10000", "50000", "100000", "500000", "500000"};

std::vector<Real> SoglieUniformi(Real Max, int Righe)
{
    std::vector<Real> soglie;
    if (Righe <= 1)
        return soglie;
    // For example, Max=100 and Righe=4 give a step of 25, thresholds 25, 50, 75, and then 75
    // again.
    const Real passo = Max / Righe;
    for (int i = 0; i <= Righe - 2; ++i)
        soglie.push_back((i + 1) * passo);
    soglie.push_back((Righe - 1) * passo);
    return soglie;
}

QStringList TestoTabellaSoglie(const std::vector<std::array<QString, 3>> &Celle)
{
    QStringList righe{QStringLiteral("Frequenza\t%Frequenza\tSoglie")};
    for (const auto &c : Celle)
        righe << c[0] + QLatin1Char('\t') + c[1] + QLatin1Char('\t') + c[2];
    return righe;
}

QString BaseNomeImmagine(const QString &NomeScelto)
{
    // Only a real ".png" ending is cut, so a name typed without it stays whole.
    if (NomeScelto.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return NomeScelto.left(NomeScelto.size() - 4);
    return NomeScelto;
}

static TPointF Punto(Real x, Real y) { return TPointF{static_cast<float>(x), static_cast<float>(y)}; }

Piramide CalcolaPiramide(Real W, Real H, const std::vector<Real> &Percentuali, int Righe)
{
    Piramide p;
    // Below 40 pixels the margins leave no triangle.
    if (Righe <= 0 || W <= 40 || H <= 40)
        return p;
    // The triangle has its base from x=20 to x=W-20 at y=H-20 and its apex at (W/2, 20), so its
    // area is (W-40)(H-40)/2. A 140 x 140 picture gives 5000.
    const Real areaTotale = (W - 40) / 2 * (H - 40);
    // These are the left and right sides of the triangle as x of y, linear from a base corner to
    // the apex.
    const auto xSinistra = [&](Real y) { return 20 + (y - (H - 20)) * (W / 2 - 20) / (20 - (H - 20)); };
    const auto xDestra = [&](Real y) { return (W - 20) + (y - (H - 20)) * ((W - 20) - W / 2) / ((H - 20) - 20); };
    const Real apice = 20;
    Real bL = 20, bR = W - 20, y0 = H - 20;
    for (int k = 0; k <= Righe - 2; ++k) {
        // The target is this row's percentage of the whole area. A missing percentage gives a zero
        // target, which the first step already meets.
        const Real obiettivo = (static_cast<size_t>(k) < Percentuali.size() ? Percentuali[k] : 0) * areaTotale * 0.01;
        Real y = y0;
        // The area grows by about the slice width x 0.0001 a step; stopping at the first
        // step that reaches the tolerance band (rather than only inside it) and at the apex
        // keeps a wide picture or a rounded-up percentage from running past the triangle.
        for (int64_t passi = 0; passi < 100000001; ++passi) {
            y = y - 0.0001;
            if (y <= apice) {
                y = apice;
                break;
            }
            // This is the area of the trapezoid between y0 and y: the mean of the base and top
            // widths times the height.
            const Real a = ((bR - bL) + (xDestra(y) - xSinistra(y))) / 2 * (y0 - y);
            if (obiettivo - 0.1 <= a)
                break;
        }
        // At the apex both sides meet at x = W/2.
        const Real nuovoL = y <= apice ? W / 2 : xSinistra(y);
        const Real nuovoR = y <= apice ? W / 2 : xDestra(y);
        p.Fette.push_back(Trapezio{{Punto(bL, y0), Punto(nuovoL, y), Punto(nuovoR, y), Punto(bR, y0)}});
        bL = nuovoL;
        bR = nuovoR;
        y0 = y;
    }
    // The last row is the triangle left above the final slice.
    p.ConVertice = true;
    p.Vertice[0] = Punto(bL, y0);
    p.Vertice[1] = Punto(W / 2, 20);
    p.Vertice[2] = Punto(bR, y0);
    return p;
}

uint32_t ColoreBanda(int Riga)
{
    static const uint32_t colori[] = {0xFF008000, 0xFF808000, 0xFF9ACD32, 0xFFFFFF00, 0xFFFFA500};
    // Rows 0 to 4 take their entry of the table; any other row gets the fallback.
    return Riga >= 0 && Riga < 5 ? colori[Riga] : 0xFF808080;
}

Tacche CalcolaTacche(Real Min, Real Max, int Parti, Real PassoMinimo)
{
    // Parti below 1 is treated as 1.
    Real grezzo = (Max - Min) / std::max(Parti, 1);
    // The negated test also catches NaN, and the infinite check catches an unbounded range; both
    // fall back to PassoMinimo, or to 1 when that is not positive.
    if (!(grezzo > PassoMinimo) || !std::isfinite(grezzo))
        grezzo = PassoMinimo > 0 ? PassoMinimo : 1;
    // For example, range 0..0.35 in 10 parts gives a raw step of 0.035 and exponent -2. Then 0.01
    // and 0.02 are too small and 0.05 fits, so the step is 0.05 with 2 decimals.
    int esponente = static_cast<int>(std::floor(std::log10(grezzo)));
    const Real potenza = std::pow(10.0, esponente);
    // Slightly below: a range of exactly Parti round steps keeps that step.
    Real cifra = 10;
    for (const Real c : {1.0, 2.0, 5.0})
        if (c * potenza >= grezzo * (1 - 1e-9)) {
            cifra = c;
            break;
        }
    // No digit fits, as with a raw step of 7.3 over 1,2,5, so the step becomes 10 of the same
    // power, here 10.
    if (cifra == 10) {
        cifra = 1;
        ++esponente;
    }
    // Only a negative exponent needs decimals, one per power of ten below 1.
    return {cifra * std::pow(10.0, esponente), std::max(0, -esponente)};
}

} // namespace Frequenz
