// Evaluation of the hits between vehicles: energies, severity, speed vector, probabilities,
// collision marks and danger grids. Extended precision where the model asks for it.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>
#include "MenuGE_Analisi.h"
#include "Angoli.h"
#include "rtl/Errori.h"
#include "rtl/Numeri.h"

namespace MenuGE {

namespace {
constexpr Cardinal Grigio = 0xFF808080u;

// 2^n, n an integer within the range of normal doubles.
long double DueAlla(std::int64_t n)
{
    // Writes n + 1023 into the exponent field of a double with zero sign and mantissa, so the bits
    // are exactly 2^n: n = -3 gives 1020 << 52, which is 0.125.
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// base^X for base in [2^-64, 1) from log2l and exp2l of the reduced argument: about ten times
// cheaper than powl. Measured over 2*10^8 speeds from 1e-20 to 500 km/h and the four curves,
// it never strays more than 2^-62 (relative) from powl.
// Integers and powers of two go through doubles: x87 control-word changes and 10-byte memory
// round trips cost more than the rest.
long double PotenzaStimata(long double base, long double X)
{
    // base = 2^k * m with m about in [sqrt(1/2), sqrt(2)]: X * k and the scalings are exact,
    // and |X * log2(m)| stays small.
    const std::uint64_t bit = std::bit_cast<std::uint64_t>(static_cast<double>(base));
    std::int64_t k = static_cast<std::int64_t>(bit >> 52) - 1023;
    // Mantissas above that of sqrt(2) move to the next exponent so m stays near 1: 0.3 = 1.2 *
    // 2^-2 keeps k = -2 and m = 1.2, while 0.75 = 1.5 * 2^-1 becomes k = 0 and m = 0.75.
    if ((bit & 0xFFFFFFFFFFFFFull) > 0x6A09E667F3BCDull) // mantissa of sqrt(2)
        ++k;
    // X is a double and |k| is at most 64, so X * k fits the 64-bit significand; base * 2^-k only
    // changes the exponent, so m carries no rounding.
    const long double tk = X * k, tm = X * log2l(base * DueAlla(-k));
    // With a 64-bit significand, numbers near 1.5 * 2^63 are spaced 1 apart, so the addition
    // rounds tk + tm to an integer and the subtraction recovers it.
    const long double n = ((tk + tm) + 0x1.8p63L) - 0x1.8p63L; // nearest integer
    // The fraction lies within [-0.5, 0.5]; for base >= 2^-64 and X at most 4.57, n stays between
    // about -293 and 0, inside DueAlla's range.
    return exp2l((tk - n) + tm) * DueAlla(static_cast<std::int64_t>(static_cast<double>(n)));
}

// min(powl(base, X), 1) as the results use it: converted to Single and to Real. powl took
// nearly a third of an analysis, so the estimate is returned whenever every value within a
// margin of eight times its largest distance from powl rounds to the same Single and Real
// and stays below 1: powl's result lies in that interval and rounding is monotone, so the
// conversions are exactly those of powl's. Otherwise (about 2% of speeds) powl itself.
long double Curva(Real v, double D, double X)
{
    // At v = 0 base is 0, below the fast range, and powl returns 0 for the curves' positive X.
    const long double base = static_cast<long double>(0.621371) * v / static_cast<long double>(D);
    // The margin and the rounding trick in PotenzaStimata assume the 64-bit extended format; any
    // other long double always takes powl.
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        if (base >= 0x1p-64L && base < 1.0L) {
            constexpr long double Margine = 0x1p-59L;
            const long double e = PotenzaStimata(base, static_cast<long double>(X));
            const long double lo = e * (1.0L - Margine), hi = e * (1.0L + Margine);
            if (hi < 1.0L && static_cast<Real>(lo) == static_cast<Real>(hi) &&
                static_cast<Single>(lo) == static_cast<Single>(hi))
                return e;
        }
    }
    // Once base reaches 1, powl with the curves' positive X is at least 1, so the result is
    // clamped to exactly 1.
    const long double p = powl(base, static_cast<long double>(X));
    return p < 1.0L ? p : 1.0L;
}

Single LimitaAUno(long double p)
{
    Single valore = static_cast<Single>(p);
    return valore > 1.0f ? 1.0f : valore;
}

QString MessaggioDi(const std::exception &e)
{
    if (auto *r = dynamic_cast<const rtl::Errore *>(&e))
        return r->message();
    return QString::fromLocal8Bit(e.what());
}

// Appends one without-belts and one with-belts element, the two values of valori(); an error
// keeps the lengths reached.
template <class Valori>
void AggiungiCoppia(TAmbienteAnalisi &amb, Real v, const char *routine, std::vector<Single> &senza,
                    std::vector<Single> &con, Valori valori)
{
    try {
        // Both placeholders go in before valori() runs, so if it throws each array keeps a 0 for
        // this speed and the two arrays stay the same length.
        senza.push_back(0.0f);
        con.push_back(0.0f);
        const auto [pSenza, pCon] = valori();
        senza.back() = LimitaAUno(pSenza);
        con.back() = LimitaAUno(pCon);
    } catch (const std::exception &e) {
        amb.ScriviConsole(QStringLiteral("ERRORE: ") + QLatin1String(routine) +
                          QStringLiteral("\r\n") + MessaggioDi(e) +
                          QStringLiteral("\r\nVettoreVelocita: ") + rtl::FloatToStr(v));
    }
}

void ValutaCoppiaDiCurve(TAmbienteAnalisi &amb, Real v, const char *routine,
                         std::vector<Single> &senza, std::vector<Single> &con,
                         long double (*curvaSenza)(Real), long double (*curvaCon)(Real))
{
    AggiungiCoppia(amb, v, routine, senza, con,
                   [&] { return std::pair{curvaSenza(v), curvaCon(v)}; });
}
} // namespace

Real IntestazioneDirezione(Real Angolo, Real LimiteAngolo, int tipo)
{
    // tipo 0 keeps the heading, 1 subtracts LimiteAngolo and any other value adds it; 350 with
    // limit 15 and tipo 2 passes 365 to NormaAngolo.
    return NormaAngolo(tipo == 0 ? Angolo : tipo == 1 ? Angolo - LimiteAngolo : Angolo + LimiteAngolo);
}

ValoriCollisione ValutaCollisioneVeicoli(Real V1, Real m1, Real A1, Real V2, Real m2, Real A2,
                                         Real T0, Real IstanteCollisione)
{
    using L = long double;
    ValoriCollisione r;
    r.A1 = A1;
    r.A2 = A2;
    // The plain difference, not wrapped: A1 = 350 and A2 = 10 give dA = 340, whose cosine equals
    // that of 20, so the energies are unaffected but the table shows 340.
    r.dA = std::max(A1, A2) - std::min(A1, A2);
    // Speeds arrive in km/h; E, Ee and Ec use m/s, while W below keeps km/h.
    const double u1 = V1 / 3.6;
    const double u2 = V2 / 3.6;
    const L k = GradiInRadianti;
    const L cosdA = cosl(static_cast<L>(r.dA) * k);
    // With both masses zero E, Ee and Ec keep their 0 defaults instead of dividing 0 by 0; one
    // zero mass already gives E = 0 through the reduced mass.
    const bool masseNulle = m1 == 0 && m2 == 0;

    if (!masseNulle) {
        // Law of cosines: X is the squared relative speed. Head-on at 36 km/h each (10 m/s, dA =
        // 180) gives X = 400; at 1000 kg each the reduced mass is 500, so E = 100000 J.
        const L X = static_cast<L>(u1) * u1 + static_cast<L>(u2) * u2 -
                    2.0L * u1 * static_cast<L>(u2) * cosdA;
        const L radice = X > 0 ? sqrtl(X) : 0.0L;
        r.E = static_cast<Real>(0.5L * (static_cast<L>(m1) * m2 / (static_cast<L>(m1) + m2)) *
                                (radice * radice));
    }
    r.D = IstanteCollisione - T0;
    // D runs from the previous frame's instant T0 to the hit; G is E per second of D, and 0 when D
    // is not positive.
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

    // The same law of cosines on the km/h speeds gives W, the relative speed fed to the
    // probability curves; the head-on example gives 72.
    const L XW = static_cast<L>(V1) * V1 + static_cast<L>(V2) * V2 -
                 2.0L * V1 * static_cast<L>(V2) * cosdA;
    r.W = XW >= 0 ? static_cast<Real>(sqrtl(XW)) : 0;
    return r;
}

Cardinal ColoreClasseEnergia(Real E, const std::vector<Real> &S, const std::vector<Cardinal> &C)
{
    // Nine thresholds and ten colours are needed: below S[0] is C[0], from S[8] up is C[9], and
    // C[i] covers [S[i-1], S[i]); with thresholds 10, 20, ..., 90, E = 35 gets C[3].
    if (S.size() < 9 || C.size() < 10)
        return Grigio;
    if (E < S[0])
        return C[0];
    if (E >= S[8])
        return C[9];
    for (size_t i = 1; i < S.size() && i < C.size(); ++i)
        if (S[i - 1] <= E && E < S[i])
            return C[i];
    // Reached when no interval holds E, as with a NaN energy or thresholds out of order.
    return Grigio;
}

// Each curve is min((0.621371 v / D)^X, 1) with its own D and X, reaching 1 once 0.621371 v
// reaches D: here at about 113.6 km/h.
long double ProbabilitaMortiSenzaCinture(Real v) { return Curva(v, 70.61, 3.54); }
long double ProbabilitaMortiConCinture(Real v) { return Curva(v, 69.18, 4.57); }
long double ProbabilitaFeritiSenzaCinture(Real v) { return Curva(v, 66.09, 2.22); }
long double ProbabilitaFeritiConCinture(Real v) { return Curva(v, 67.43, 2.62); }

ProbabilitaCurve CalcolaProbabilita(Real v)
{
    return {ProbabilitaMortiSenzaCinture(v), ProbabilitaMortiConCinture(v),
            ProbabilitaFeritiSenzaCinture(v), ProbabilitaFeritiConCinture(v)};
}

void AggiungiProbabilita(ContestoAnalisi &s, TAmbienteAnalisi &amb, Real v, const ProbabilitaCurve &p)
{
    // The curves are already computed, so only the appends can fail; the routine names match those
    // of ValutaProbabiliMorti and ValutaProbabiliFeriti.
    AggiungiCoppia(amb, v, "ValutaProbabiliMorti", s.ProbabilitaMorti_SenzaCinture,
                   s.ProbabilitaMorti_ConCinture, [&] { return std::pair{p.MortiSenza, p.MortiCon}; });
    AggiungiCoppia(amb, v, "ValutaProbabiliFeriti", s.ProbabilitaFeriti_SenzaCinture,
                   s.ProbabilitaFeriti_ConCinture, [&] { return std::pair{p.FeritiSenza, p.FeritiCon}; });
}

void ValutaProbabiliMorti(ContestoAnalisi &s, TAmbienteAnalisi &amb, Real VettoreVelocita)
{
    ValutaCoppiaDiCurve(amb, VettoreVelocita, "ValutaProbabiliMorti",
                        s.ProbabilitaMorti_SenzaCinture, s.ProbabilitaMorti_ConCinture,
                        ProbabilitaMortiSenzaCinture, ProbabilitaMortiConCinture);
}

void ValutaProbabiliFeriti(ContestoAnalisi &s, TAmbienteAnalisi &amb, Real VettoreVelocita)
{
    ValutaCoppiaDiCurve(amb, VettoreVelocita, "ValutaProbabiliFeriti",
                        s.ProbabilitaFeriti_SenzaCinture, s.ProbabilitaFeriti_ConCinture,
                        ProbabilitaFeritiSenzaCinture, ProbabilitaFeritiConCinture);
}

ProbabilitaGriglia ProbabilitaPerGriglia(Real VettoreVelocita)
{
    // Only the two with-belts curves feed the grid, rounded to Real; ProbabilitaCurve::PerGriglia
    // gives the same pair from precomputed curves.
    return {static_cast<Real>(ProbabilitaMortiConCinture(VettoreVelocita)),
            static_cast<Real>(ProbabilitaFeritiConCinture(VettoreVelocita))};
}

void PosizionaCollisioneSullaGriglia(ContestoAnalisi &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                                     Integer k, Real Energia, Real VettoreVelocita)
{
    PosizionaCollisioneSullaGriglia(s, amb, Centro, k, Energia, VettoreVelocita,
                                    ProbabilitaPerGriglia(VettoreVelocita));
}

void PosizionaCollisioneSullaGriglia(ContestoAnalisi &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                                     Integer k, Real Energia, Real VettoreVelocita,
                                     const ProbabilitaGriglia &p)
{
    try {
        // Only direction slots 0 to 3 and a positive cell side proceed; a NaN LatoArea fails the
        // test too.
        if (k < 0 || k > 3 || !(s.LatoArea > 0))
            return;
        const Real L = s.LatoArea;
        // The bounds are those of the plain scan (Single, lower bound inclusive); at most one
        // cell matches, so looking only around the estimated cell finds the same one.
        auto cerca = [L](float coordinata, Integer ultimo) -> Integer {
            // The test rejects NaN and values far outside the grid before the cast. With L = 10
            // and coordinate 25, stima is 2, cells 1 to 3 are tried and [20, 30) gives 2.
            const double stima = std::floor(static_cast<double>(coordinata) / L);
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
        // Rows follow Y and columns X; the scan allows up to NumFiliY and NumFiliX, so the array
        // sizes are checked too.
        const Integer i = cerca(Centro.Y, s.NumFiliY);
        const Integer j = cerca(Centro.X, s.NumFiliX);
        if (i < 0 || j < 0 || static_cast<size_t>(i) >= s.AreeCollisioni.size() ||
            static_cast<size_t>(j) >= s.AreeCollisioni[i].size())
            return;
        // Per cell and direction: energy sum, hit count, largest energy, speed-vector sum and
        // with-belts probability sums.
        s.AreeCollisioni[i][j][k] += Energia;
        s.NumeroCollisioni[i][j][k] += 1;
        if (Energia > s.AreeEnergia_Max[i][j][k])
            s.AreeEnergia_Max[i][j][k] = Energia;
        s.AreeVettVelocita[i][j][k] += VettoreVelocita;
        s.AreeMorti[i][j][k] += p.Morti;
        s.AreeFeriti[i][j][k] += p.Feriti;
    } catch (const std::exception &e) {
        amb.ScriviConsole(QStringLiteral("ERRORE: PosizionaCollisioneSullaGriglia\r\n") +
                          MessaggioDi(e));
    }
}

void SegniEGriglia(ContestoAnalisi &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                   Cardinal coloreSbandamento, Integer tipo, Real E, Real W,
                   const ProbabilitaGriglia *p)
{
    // Marks use the centre times s.scala, while the grid uses the unscaled centre.
    const TPointF K{static_cast<Single>(Centro.X * s.scala), static_cast<Single>(Centro.Y * s.scala)};
    if (amb.DisegnaSbandamenti())
        amb.SegnoCollisione(true, K, coloreSbandamento);
    if (amb.DisegnaEnergia())
        amb.SegnoCollisione(false, K, ColoreClasseEnergia(E, s.ScalaEnergie, s.ScalaColori));
    if (amb.AnalisiAree())
        PosizionaCollisioneSullaGriglia(s, amb, Centro, tipo, E, W, p ? *p : ProbabilitaPerGriglia(W));
}


namespace {
// Per direction: the run's counter and arrays and the table columns.
struct CampiDirezione {
    // Member pointers let one loop serve the three directions; entry tipo of Campi belongs to
    // direction tipo.
    int64_t StatoMenuGE::*Contatore;
    std::vector<Single> StatoMenuGE::*Energie, StatoMenuGE::*Durate, StatoMenuGE::*Gravita;
    // hit time, vehicle, speed, angle, angle between the velocities, energy, duration, severity,
    // mass, energy absorbed by the examined vehicle and by the one hit
    std::array<int, 11> Colonne;
};
// Order 0 FR, 1 SX, 2 DX, as tipo. Each Colonne list must follow the order of the values array in
// ScriviTestiDirezione.
const CampiDirezione Campi[3] = {
    {&StatoMenuGE::CollFr, &StatoMenuGE::EnergFR, &StatoMenuGE::DistrFR, &StatoMenuGE::GravFR,
     {Colonna::TempoFR, Colonna::VeicoloFR, Colonna::VelocitaFR, Colonna::AngoloFR,
      Colonna::AngoloFraVettoriFR, Colonna::EnergiaFR, Colonna::DurataFR, Colonna::GravitaFR,
      Colonna::MassaFR, Colonna::EnergiaEsameFR, Colonna::EnergiaCollisoFR}},
    {&StatoMenuGE::CollSX, &StatoMenuGE::EnergSX, &StatoMenuGE::DistrSX, &StatoMenuGE::GravSX,
     {Colonna::TempoSX, Colonna::VeicoloSX, Colonna::VelocitaSX, Colonna::AngoloSX,
      Colonna::AngoloFraVettoriSX, Colonna::EnergiaSX, Colonna::DurataSX, Colonna::GravitaSX,
      Colonna::MassaSX, Colonna::EnergiaEsameSX, Colonna::EnergiaCollisoSX}},
    {&StatoMenuGE::CollDX, &StatoMenuGE::EnergDX, &StatoMenuGE::DistrDX, &StatoMenuGE::GravDX,
     {Colonna::TempoDX, Colonna::VeicoloDX, Colonna::VelocitaDX, Colonna::AngoloDX,
      Colonna::AngoloFraVettoriDX, Colonna::EnergiaDX, Colonna::DurataDX, Colonna::GravitaDX,
      Colonna::MassaDX, Colonna::EnergiaEsameDX, Colonna::EnergiaCollisoDX}},
};

// The examined vehicle's columns (Istante to Angolo, Massa): the vehicle at the instant before t.
void ScriviTestiBase(const StatoMenuGE &s, Integer t, Integer v, Integer precedente, RigaTabella &riga)
{
    // Needs t >= 1. The instant is that of the first vehicle of frame t-1, while the label comes
    // from frame t at index v.
    const ListaVeicoli &prec = s.Traiettorie[t - 1];
    const Veicolo &P = *prec.Objects(precedente);
    riga[Colonna::Istante] = rtl::FloatToStr(prec.Objects(0)->istante);
    riga[Colonna::VeicoloEsame] = s.Traiettorie[t].Strings(v);
    riga[Colonna::Velocita] = rtl::FloatToStr(P.Velocita);
    riga[Colonna::Angolo] = rtl::FloatToStr(NormaAngolo(P.VeicoloDisegno_Angolo));
    riga[Colonna::Massa] = rtl::FloatToStr(P.Peso);
}

// The columns of direction tipo, hit as d records.
void ScriviTestiDirezione(const StatoMenuGE &s, int tipo, const ValutazioneVeicoli::Direzione &d,
                          RigaTabella &riga)
{
    const ListaVeicoli &lista = s.Traiettorie[d.ID_Istante];
    const Veicolo &Q = *lista.Objects(d.ID);
    const ValoriCollisione &x = d.x;
    const std::array<int, 11> &colonne = Campi[tipo].Colonne;
    // Same order as Campi[tipo].Colonne; entry 1 is a placeholder, since that column gets the hit
    // vehicle's label. The angle is x.A2, the hit vehicle's normalised heading.
    const Real valori[11] = {d.Tempo, 0, Q.Velocita, x.A2, x.dA, x.E, x.D, x.G, Q.Peso, x.Ee, x.Ec};
    for (int i = 0; i < 11; ++i)
        riga[colonne[i]] = i == 1 ? lista.Strings(d.ID) : rtl::FloatToStr(valori[i]);
}

void ScriviTesti(const StatoMenuGE &s, const ValutazioneVeicoli &val, RigaTabella &riga)
{
    ScriviTestiBase(s, val.Istante, val.Veicolo, val.Precedente, riga);
    for (int tipo = 0; tipo < 3; ++tipo)
        if (val.Direzioni[tipo].Colpito)
            ScriviTestiDirezione(s, tipo, val.Direzioni[tipo], riga);
}

} // namespace

ValutazioneVeicoli CalcolaValutazioneVeicoli(const StatoMenuGE &s, const TCollisione &cv, Integer t,
                                             Integer v, bool ConTesti)
{
    ValutazioneVeicoli val;
    val.Istante = t;
    val.Veicolo = v;
    val.Precedente = cv.ID_VeicoloEsame_IstantePrecedente;
    const ListaVeicoli &prec = s.Traiettorie[t - 1];
    const Veicolo &P = *prec.Objects(val.Precedente);
    // T0 is frame t-1's instant, so each direction's D runs from it to the hit time.
    const Real T0 = prec.Objects(0)->istante;
    const Real V1 = P.Velocita, m1 = P.Peso;

    for (int tipo = 0; tipo < 3; ++tipo) {
        ValutazioneVeicoli::Direzione &d = val.Direzioni[tipo];
        // Only the ColpoRegistrato part is assigned; x, Probabilita and p keep their defaults
        // until filled below.
        static_cast<ColpoRegistrato &>(d) = LeggiColpo(cv, tipo);
        if (!d.Colpito)
            continue;
        const Real A1 = IntestazioneDirezione(P.VeicoloDisegno_Angolo, s.LimiteAngolo, tipo);
        const Veicolo &Q = *s.Traiettorie[d.ID_Istante].Objects(d.ID);
        d.x = ValutaCollisioneVeicoli(V1, m1, A1, Q.Velocita, Q.Peso,
                                      NormaAngolo(Q.VeicoloDisegno_Angolo), T0, d.Tempo);
        // Curves are precomputed only above the same threshold ApplicaValutazioneVeicoli tests,
        // and it reuses them through Probabilita.
        if (d.x.E > s.LimiteEnergiaMinima) {
            d.Probabilita = true;
            d.p = CalcolaProbabilita(d.x.W);
        }
    }
    if (ConTesti) {
        RigaTabella riga;
        ScriviTesti(s, val, riga);
        val.Riga = rtl::ImpaccaRiga(riga.data(), NumeroColonneTabella);
    }
    return val;
}

void CompletaTabella(const StatoMenuGE &s, TabellaCollisioni &tabella)
{
    auto &z = tabella.RigaZeroDaScrivere;
    // z.Istante < 0 means no hidden-table row is pending.
    if (tabella.Righe.Righe() == 0 || z.Istante < 0)
        return;
    RigaTabella riga;
    // Starting from the stored row keeps the texts of directions not recorded since the last
    // completion.
    tabella.Righe.Riga(0, riga.data());
    ScriviTestiBase(s, z.Istante, z.Veicolo, z.Precedente, riga);
    for (int tipo = 0; tipo < 3; ++tipo)
        if (z.Direzioni[tipo])
            ScriviTestiDirezione(s, tipo, *z.Direzioni[tipo], riga);
    tabella.Righe.Sostituisci(0, riga.data());
    z = {};
}

ColpoRegistrato LeggiColpo(const TCollisione &c, int tipo)
{
    const CampiCollisione &campi = DirezioniCollisione[tipo];
    return {c.*campi.Colpito, c.*campi.ID, c.*campi.ID_Istante, c.*campi.Istante, c.*campi.Centro};
}

void ApplicaValutazioneVeicoli(ContestoAnalisi &s, TAmbienteAnalisi &amb, const ValutazioneVeicoli &val,
                               TabellaCollisioni &tabella)
{
    if (amb.NonMostrareLaTabella()) {
        // The buffer keeps exactly one row, never shown; an existing row 0 keeps its texts.
        tabella.Righe.Tronca(1);
        if (tabella.Righe.Righe() == 0)
            tabella.Righe.Aggiungi(RigaTabella().data());
        auto &z = tabella.RigaZeroDaScrivere;
        z.Istante = val.Istante;
        z.Veicolo = val.Veicolo;
        z.Precedente = val.Precedente;
        // Each recorded direction overwrites only its own slot, so row 0 can combine the latest
        // hits of each direction across several evaluations until CompletaTabella writes it.
        for (int tipo = 0; tipo < 3; ++tipo)
            if (val.Direzioni[tipo].Colpito)
                z.Direzioni[tipo] = val.Direzioni[tipo];
    } else {
        // Without packed texts, as when the evaluation was made with ConTesti false, they are
        // built now.
        if (val.Riga) {
            tabella.Righe.Aggiungi(*val.Riga);
        } else {
            RigaTabella riga;
            ScriviTesti(s, val, riga);
            tabella.Righe.Aggiungi(riga.data());
        }
    }

    for (int tipo = 0; tipo < 3; ++tipo) {
        const CampiDirezione &campi = Campi[tipo];
        const ValutazioneVeicoli::Direzione &d = val.Direzioni[tipo];
        const ValoriCollisione &x = d.x;
        // Same threshold as CalcolaValutazioneVeicoli, so d.p is set whenever it is reused below;
        // NaN energies fail it too.
        if (!d.Colpito || !(x.E > s.LimiteEnergiaMinima))
            continue;
        s.*campi.Contatore += 1;
        (s.*campi.Energie).push_back(static_cast<Single>(x.E));
        (s.*campi.Durate).push_back(static_cast<Single>(x.D));
        (s.*campi.Gravita).push_back(static_cast<Single>(x.G));
        s.EnergES.push_back(static_cast<Single>(x.Ee));
        s.EnergCO.push_back(static_cast<Single>(x.Ec));
        const ProbabilitaCurve p = d.Probabilita ? d.p : CalcolaProbabilita(x.W);
        AggiungiProbabilita(s, amb, x.W, p);
        const ProbabilitaGriglia g = p.PerGriglia();
        SegniEGriglia(s, amb, d.Centro, ColoriSbandamento[tipo], tipo, x.E, x.W, &g);
    }
}

void ValutaCollisioniVeicoli(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer t, Integer v,
                             TabellaCollisioni &tabella, const ValutazioneVeicoli *pronta)
{
    // A ready evaluation is used only if Corrisponde finds it was computed from the current
    // s.CollisioneVeicoli; otherwise it is computed here, with texts only when the table is shown.
    if (pronta && Corrisponde(*pronta, s.CollisioneVeicoli))
        ApplicaValutazioneVeicoli(s, amb, *pronta, tabella);
    else
        ApplicaValutazioneVeicoli(
            s, amb, CalcolaValutazioneVeicoli(s, s.CollisioneVeicoli, t, v, !amb.NonMostrareLaTabella()),
            tabella);
}

} // namespace MenuGE
