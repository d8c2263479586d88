// Evaluation of the hits between vehicles: energies, severity, speed vector, probabilities,
// collision marks and danger grids. Extended precision where the model asks for it.
#include <cmath>
#include <exception>
#include "MenuGE_Analisi.h"
#include "rtl/Errori.h"
#include "rtl/Numeri.h"

namespace MenuGE {

namespace {
constexpr double GradiInRadianti = 0.017453292519943295;
constexpr Cardinal Grigio = 0xFF808080u;

// Computes (0.621371·v / D)^X capped at 1. For positive X, v = 0 gives 0, and any v whose scaled
// base reaches 1 gives 1.
long double Curva(Real v, double D, double X)
{
    const long double base = static_cast<long double>(0.621371) * v / static_cast<long double>(D);
    const long double p = powl(base, static_cast<long double>(X));
    return p < 1.0L ? p : 1.0L;
}

Single LimitaAUno(long double p)
{
    Single valore = static_cast<Single>(p);
    return valore > 1.0f ? 1.0f : valore;
}

// Prefers the message of an rtl::Errore; any other exception gives its what() text in the local
// encoding.
QString MessaggioDi(const std::exception &e)
{
    if (auto *r = dynamic_cast<const rtl::Errore *>(&e))
        return r->message();
    return QString::fromLocal8Bit(e.what());
}

// Appends one without-belts and one with-belts element; an error keeps the lengths reached.
void ValutaCoppiaDiCurve(StatoMenuGE &s, TAmbienteAnalisi &amb, Real v, const char *routine,
                         std::vector<Single> &senza, std::vector<Single> &con,
                         long double (*curvaSenza)(Real), long double (*curvaCon)(Real))
{
    // Both zeros are pushed before the curves run, so a throw still lengthens both vectors. If the
    // second curve throws, senza keeps its value and con keeps 0.
    try {
        senza.push_back(0.0f);
        con.push_back(0.0f);
        senza.back() = LimitaAUno(curvaSenza(v));
        con.back() = LimitaAUno(curvaCon(v));
    } catch (const std::exception &e) {
        amb.ScriviConsole(QStringLiteral("ERRORE: ") + QLatin1String(routine) +
                          QStringLiteral("\r\n") + MessaggioDi(e) +
                          QStringLiteral("\r\nVettoreVelocita: ") + rtl::FloatToStr(v));
    }
    (void)s;
}
} // namespace

// Wraps once only: 370 gives 10 and -30 gives 330, but 800 gives 440 and 360 stays 360.
Real NormaAngolo(Real a)
{
    if (a > 360)
        a = a - 360;
    if (a < 0)
        a = a + 360;
    return a;
}

// Speeds arrive in km/h and are divided by 3.6. E is half the reduced mass times the squared
// relative speed, found by the law of cosines. Worked example: V1 = V2 = 36, dA 180, masses 1000
// each give u 10 and 10, X = 100 + 100 + 200 = 400, reduced mass 500, and E = 0.5 × 500 × 400 =
// 100000.
ValoriCollisione ValutaCollisioneVeicoli(Real V1, Real m1, Real A1, Real V2, Real m2, Real A2,
                                         Real T0, Real IstanteCollisione)
{
    using L = long double;
    ValoriCollisione r;
    r.A1 = A1;
    r.A2 = A2;
    // dA is the absolute difference of the two headings, 0 to 360, with no wrap to 180.
    r.dA = std::max(A1, A2) - std::min(A1, A2);
    const double u1 = V1 / 3.6;
    const double u2 = V2 / 3.6;
    const L k = GradiInRadianti;
    const L cosdA = cosl(static_cast<L>(r.dA) * k);
    // When both masses are zero, the two blocks that divide by m1 + m2 are skipped. E, Ee and Ec
    // then keep the values ValoriCollisione starts with.
    const bool masseNulle = m1 == 0 && m2 == 0;

    if (!masseNulle) {
        const L X = static_cast<L>(u1) * u1 + static_cast<L>(u2) * u2 -
                    2.0L * u1 * static_cast<L>(u2) * cosdA;
        const L radice = X > 0 ? sqrtl(X) : 0.0L;
        r.E = static_cast<Real>(0.5L * (static_cast<L>(m1) * m2 / (static_cast<L>(m1) + m2)) *
                                (radice * radice));
    }
    r.D = IstanteCollisione - T0;
    // G is energy per second of distraction; a duration of zero or less gives 0.
    r.G = r.D > 0 ? r.E / r.D : 0;

    if (!masseNulle) {
        const Single u1x = static_cast<Single>(u1 * cosl(static_cast<L>(A1) * k));
        const Single u1y = static_cast<Single>(u1 * sinl(static_cast<L>(A1) * k));
        const Single u2x = static_cast<Single>(u2 * cosl(static_cast<L>(A2) * k));
        const Single u2y = static_cast<Single>(u2 * sinl(static_cast<L>(A2) * k));
        // The common velocity and the absorbed energies are plain double arithmetic.
        const Single ucx = static_cast<Single>((double(u1x) * m1 + double(u2x) * m2) / (m1 + m2));
        const Single ucy = static_cast<Single>((double(u1y) * m1 + double(u2y) * m2) / (m1 + m2));
        const double ex = double(ucx) - u1x, ey = double(ucy) - u1y;
        const double cx = double(ucx) - u2x, cy = double(ucy) - u2y;
        r.Ee = 0.5 * m1 * (ex * ex + ey * ey);
        r.Ec = 0.5 * m2 * (cx * cx + cy * cy);
    }

    // W is the same relative speed, but kept in km/h; it feeds the probability curves and the
    // speed grid.
    const L XW = static_cast<L>(V1) * V1 + static_cast<L>(V2) * V2 -
                 2.0L * V1 * static_cast<L>(V2) * cosdA;
    r.W = XW >= 0 ? static_cast<Real>(sqrtl(XW)) : 0;
    return r;
}

// Expects 9 ascending thresholds and 10 colours. Below S[0] gives C[0], from S[8] gives C[9], and
// between S[i-1] and S[i] gives C[i]. With thresholds 10, 20 … 90, an E of 25 gives C[2]. Short
// tables, a NaN energy or a value that falls in no interval give grey.
Cardinal ColoreClasseEnergia(Real E, const std::vector<Real> &S, const std::vector<Cardinal> &C)
{
    if (S.size() < 9 || C.size() < 10)
        return Grigio;
    if (E < S[0])
        return C[0];
    if (E >= S[8])
        return C[9];
    for (size_t i = 1; i < S.size() && i < C.size(); ++i)
        if (S[i - 1] <= E && E < S[i])
            return C[i];
    return Grigio;
}

// The four curves differ only in their D and X constants.
long double ProbabilitaMortiSenzaCinture(Real v) { return Curva(v, 70.61, 3.54); }
long double ProbabilitaMortiConCinture(Real v) { return Curva(v, 69.18, 4.57); }
long double ProbabilitaFeritiSenzaCinture(Real v) { return Curva(v, 66.09, 2.22); }
long double ProbabilitaFeritiConCinture(Real v) { return Curva(v, 67.43, 2.62); }

void ValutaProbabiliMorti(StatoMenuGE &s, TAmbienteAnalisi &amb, Real VettoreVelocita)
{
    ValutaCoppiaDiCurve(s, amb, VettoreVelocita, "ValutaProbabiliMorti",
                        s.ProbabilitaMorti_SenzaCinture, s.ProbabilitaMorti_ConCinture,
                        ProbabilitaMortiSenzaCinture, ProbabilitaMortiConCinture);
}

void ValutaProbabiliFeriti(StatoMenuGE &s, TAmbienteAnalisi &amb, Real VettoreVelocita)
{
    ValutaCoppiaDiCurve(s, amb, VettoreVelocita, "ValutaProbabiliFeriti",
                        s.ProbabilitaFeriti_SenzaCinture, s.ProbabilitaFeriti_ConCinture,
                        ProbabilitaFeritiSenzaCinture, ProbabilitaFeritiConCinture);
}

// Adds one hit to cell (row from Y, column from X) of slot k in every grid. Bad k, a non-positive
// side or a centre outside the grid leave the grids untouched. Errors are written to the console
// instead of propagating.
void PosizionaCollisioneSullaGriglia(StatoMenuGE &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                                     Integer k, Real Energia, Real VettoreVelocita)
{
    try {
        if (k < 0 || k > 3 || !(s.LatoArea > 0))
            return;
        const Real L = s.LatoArea;
        // The bounds are those of the plain scan (Single, lower bound inclusive); at most one
        // cell matches, so looking only around the estimated cell finds the same one.
        auto cerca = [L](float coordinata, Integer ultimo) -> Integer {
            // Example: side 10 and coordinate 25 give an estimate of 2; columns 1 to 3 are tried,
            // and [20, 30) matches column 2.
            const double stima = std::floor(static_cast<double>(coordinata) / L);
            // Estimates far out of range, and NaN, return -1 before the integer cast.
            if (!(stima >= -1) || stima > static_cast<double>(ultimo) + 1)
                return -1;
            const Integer c = static_cast<Integer>(stima);
            for (Integer j = std::max<Integer>(0, c - 1); j <= std::min(ultimo, c + 1); ++j) {
                const Single a = static_cast<Single>(j * L), b = static_cast<Single>((j + 1) * L);
                if (a <= coordinata && coordinata < b)
                    return j;
            }
            return -1;
        };
        const Integer i = cerca(Centro.Y, s.NumFiliY);
        const Integer j = cerca(Centro.X, s.NumFiliX);
        if (i < 0 || j < 0 || static_cast<size_t>(i) >= s.AreeCollisioni.size() ||
            static_cast<size_t>(j) >= s.AreeCollisioni[i].size())
            return;
        s.AreeCollisioni[i][j][k] += Energia;
        s.NumeroCollisioni[i][j][k] += 1;
        if (Energia > s.AreeEnergia_Max[i][j][k])
            s.AreeEnergia_Max[i][j][k] = Energia;
        s.AreeVettVelocita[i][j][k] += VettoreVelocita;
        // The grids accumulate only the with-belts probabilities.
        const Real pM = static_cast<Real>(ProbabilitaMortiConCinture(VettoreVelocita));
        const Real pF = static_cast<Real>(ProbabilitaFeritiConCinture(VettoreVelocita));
        s.AreeMorti[i][j][k] += pM;
        s.AreeFeriti[i][j][k] += pF;
    } catch (const std::exception &e) {
        amb.ScriviConsole(QStringLiteral("ERRORE: PosizionaCollisioneSullaGriglia\r\n") +
                          MessaggioDi(e));
    }
}

void SegniEGriglia(StatoMenuGE &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                   Cardinal coloreSbandamento, Integer tipo, Real E, Real W)
{
    // K is scaled for drawing, while the grid placement below uses the unscaled centre.
    const TPointF K{static_cast<Single>(Centro.X * s.scala), static_cast<Single>(Centro.Y * s.scala)};
    if (amb.DisegnaSbandamenti())
        amb.SegnoCollisione(true, K, coloreSbandamento);
    if (amb.DisegnaEnergia())
        amb.SegnoCollisione(false, K, ColoreClasseEnergia(E, s.ScalaEnergie, s.ScalaColori));
    if (amb.AnalisiAree())
        PosizionaCollisioneSullaGriglia(s, amb, Centro, tipo, E, W);
}

// When the table is hidden, every collision overwrites the same single row instead of appending
// one.
RigaTabella &NuovaRiga(RigheTabella &righe, bool unaSola)
{
    if (unaSola)
        righe.resize(1);   // an existing row 0 keeps its texts; it is never shown
    else
        righe.emplace_back();
    return righe.back();
}

// Reads the record left by the last vehicle search. The examined vehicle is taken as it was at t -
// 1, whose time T0 is the start of each collision's duration. Row texts are written for every hit
// direction, but counters, lists, marks and grids change only for hits whose energy passes
// LimiteEnergiaMinima.
void ValutaCollisioniVeicoli(StatoMenuGE &s, TAmbienteAnalisi &amb, Integer t, Integer v,
                             RigheTabella &righe)
{
    const TCollisione &cv = *CollisioneVeicoli;
    const ListaVeicoli &prec = s.Traiettorie[t - 1];
    const Veicolo &P = *prec.Objects(cv.ID_VeicoloEsame_IstantePrecedente);
    const Real T0 = prec.Objects(0)->istante;
    const Real V1 = P.Velocita, m1 = P.Peso;
    const Real angolo = NormaAngolo(P.VeicoloDisegno_Angolo);

    RigaTabella &riga = NuovaRiga(righe, amb.NonMostrareLaTabella());
    riga[0] = rtl::FloatToStr(T0);
    riga[1] = s.Traiettorie[t].Strings(v);
    riga[2] = rtl::FloatToStr(V1);
    riga[3] = rtl::FloatToStr(angolo);
    riga[28] = rtl::FloatToStr(m1);

    struct Direzione {
        bool colpito;
        Integer veicolo, istante;
        Real tempo;
        TPointF centro;
        Real A1;
        Integer &contatore;
        std::vector<Single> &energie, &durate, &gravita;
        Cardinal colore;
        int primaColonna, colonnaDurata, colonnaGravita, colonnaMassa, colonnaEe;
    };
    // Each entry fixes a direction's columns (front 4–9 plus 22, 25, 29, 32–33; left 10–15 plus
    // 23, 26, 30, 34–35; right 16–21 plus 24, 27, 31, 36–37), its mark colour and its heading. The
    // drifted headings are the examined heading minus or plus LimiteAngolo, normalised.
    Direzione direzioni[3] = {
        {cv.CollisioneFrontale, cv.ID_VeicCollisioneFrontale, cv.ID_Istante_CollisioneFrontale,
         cv.Istante_CollisioneFrontale, cv.CentroCollisioneFrontale, angolo, s.CollFr,
         s.EnergFR, s.DistrFR, s.GravFR, 0xFFFFA500u, 4, 22, 25, 29, 32},
        {cv.CollisioneLateraleSX, cv.ID_VeicCollisioneLateraleSX, cv.ID_Istante_CollisioneLateraleSX,
         cv.Istante_CollisioneLateraleSX, cv.CentroCollisioneLateraleSX,
         NormaAngolo(P.VeicoloDisegno_Angolo - s.LimiteAngolo), s.CollSX, s.EnergSX, s.DistrSX,
         s.GravSX, 0xFF0000FFu, 10, 23, 26, 30, 34},
        {cv.CollisioneLateraleDX, cv.ID_VeicCollisioneLateraleDX, cv.ID_Istante_CollisioneLateraleDX,
         cv.Istante_CollisioneLateraleDX, cv.CentroCollisioneLateraleDX,
         NormaAngolo(P.VeicoloDisegno_Angolo + s.LimiteAngolo), s.CollDX, s.EnergDX, s.DistrDX,
         s.GravDX, 0xFF006400u, 16, 24, 27, 31, 36},
    };

    for (int tipo = 0; tipo < 3; ++tipo) {
        Direzione &d = direzioni[tipo];
        if (!d.colpito)
            continue;
        const ListaVeicoli &lista = s.Traiettorie[d.istante];
        const Veicolo &Q = *lista.Objects(d.veicolo);
        const ValoriCollisione x = ValutaCollisioneVeicoli(
            V1, m1, d.A1, Q.Velocita, Q.Peso, NormaAngolo(Q.VeicoloDisegno_Angolo), T0, d.tempo);

        riga[d.primaColonna] = rtl::FloatToStr(d.tempo);
        riga[d.primaColonna + 1] = lista.Strings(d.veicolo);
        riga[d.primaColonna + 2] = rtl::FloatToStr(Q.Velocita);
        riga[d.primaColonna + 3] = rtl::FloatToStr(x.A2);
        riga[d.primaColonna + 4] = rtl::FloatToStr(x.dA);
        riga[d.primaColonna + 5] = rtl::FloatToStr(x.E);
        riga[d.colonnaDurata] = rtl::FloatToStr(x.D);
        riga[d.colonnaGravita] = rtl::FloatToStr(x.G);
        riga[d.colonnaMassa] = rtl::FloatToStr(Q.Peso);
        riga[d.colonnaEe] = rtl::FloatToStr(x.Ee);
        riga[d.colonnaEe + 1] = rtl::FloatToStr(x.Ec);

        // Written as a negation so that a NaN energy is also left out.
        if (!(x.E > s.LimiteEnergiaMinima))
            continue;
        d.contatore += 1;
        d.energie.push_back(static_cast<Single>(x.E));
        d.durate.push_back(static_cast<Single>(x.D));
        d.gravita.push_back(static_cast<Single>(x.G));
        s.EnergES.push_back(static_cast<Single>(x.Ee));
        s.EnergCO.push_back(static_cast<Single>(x.Ec));
        // Both probability pairs use the relative speed W in km/h.
        ValutaProbabiliMorti(s, amb, x.W);
        ValutaProbabiliFeriti(s, amb, x.W);
        SegniEGriglia(s, amb, d.centro, d.colore, tipo, x.E, x.W);
    }
}

} // namespace MenuGE
