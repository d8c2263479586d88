// The analysis driver: reset, the loop over the examined instants and vehicles, the closing stage.
#include <algorithm>
#include <optional>
#include <utility>
#include "MenuGE_Analisi.h"
#include "Analisi_Ostacoli.h"
#include "RicercaCollisioni.h"
#include "RicercaParallela.h"
#include "rtl/Errori.h"
#include "rtl/Numeri.h"

namespace MenuGE {

// Takes the block precomputation when one is active and was built for this same state, angle and
// duration. Otherwise it runs the full projection, which leaves its findings in CollisioneVeicoli.
bool TAmbienteAnalisi::DistrazioneConCollisione(Integer t, Integer v, Real angolo, Real durata)
{
    if (PrecalcoloCorrente && PrecalcoloCorrente->Per(*Stato, angolo, durata))
        return PrecalcoloCorrente->Veicoli(*Stato, *CollisioneVeicoli, t, v);
    return ::DistrazioneConCollisione(*Stato, *CollisioneVeicoli, t, v, angolo, durata);
}

// The obstacle counterpart of DistrazioneConCollisione; its findings go into
// Analisi_Ostacoli::CollisioneOstacoli.
bool TAmbienteAnalisi::DistrazioneConCollisioneConOstacoli(Integer t, Integer v, Real angolo,
                                                           Real durata)
{
    if (PrecalcoloCorrente && PrecalcoloCorrente->Per(*Stato, angolo, durata))
        return PrecalcoloCorrente->Ostacoli(*Stato, *Analisi_Ostacoli::CollisioneOstacoli, t, v);
    return Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(
        *Stato, *Analisi_Ostacoli::CollisioneOstacoli, t, v, angolo, durata);
}

namespace {

void Forma(GrigliaReale &g, Integer righe, Integer colonne)
{
    // Each cell holds four Real slots, indexed by the k that PosizionaCollisioneSullaGriglia
    // accepts (0 to 3).
    g.assign(static_cast<size_t>(righe), std::vector<std::array<Real, 4>>(static_cast<size_t>(colonne)));
}

// Clears the counters and lists of both the vehicle and the obstacle analysis and records the
// start time. It then reads the cell side and reshapes every grid, throwing rtl::ErroreConversione
// on a bad side before the grid is drawn.
void Azzera(StatoMenuGE &s, TAmbienteAnalisi &amb)
{
    s.Coppie = 0;
    s.CollFr = s.CollSX = s.CollDX = 0;
    for (auto *a : {&s.EnergFR, &s.EnergSX, &s.EnergDX, &s.DistrFR, &s.DistrSX, &s.DistrDX,
                    &s.GravFR, &s.GravSX, &s.GravDX, &s.EnergES, &s.EnergCO,
                    &s.ProbabilitaMorti_SenzaCinture, &s.ProbabilitaMorti_ConCinture,
                    &s.ProbabilitaFeriti_SenzaCinture, &s.ProbabilitaFeriti_ConCinture})
        a->clear();
    Analisi_Ostacoli::NumeroCollisioniOstacoliElastici = 0;
    Analisi_Ostacoli::NumeroCollisioniOstacoliRigidi = 0;
    Analisi_Ostacoli::EnergieOstacoliElastici.clear();
    Analisi_Ostacoli::EnergieOstacoliRigidi.clear();
    Analisi_Ostacoli::DurateOstacoliElastici.clear();
    Analisi_Ostacoli::DurateOstacoliRigidi.clear();
    s.TiniSim = rtl::Time();

    s.LatoArea = rtl::StrToFloat(amb.TestoLatoArea());
    const long double celleX = s.AreaLavoroX / s.LatoArea, celleY = s.AreaLavoroY / s.LatoArea;
    // A cell side of 0 or less gives no grid at all; refuse it before allocating.
    if (!(s.LatoArea > 0) || !(celleX >= 0 && celleX < 1e7L) || !(celleY >= 0 && celleY < 1e7L))
        throw rtl::ErroreConversione(QStringLiteral("Grid size not valid: %1").arg(amb.TestoLatoArea()));
    // Worked example: an area 100 wide with side 30 gives celleX 3.33, so NumFiliX is 4. The grids
    // get NumFiliX + 1 = 5 columns because the cell lookup may return indices up to NumFiliX.
    s.NumFiliX = static_cast<Integer>(rtl::Trunc(celleX)) + 1;
    s.NumFiliY = static_cast<Integer>(rtl::Trunc(celleY)) + 1;
    for (GrigliaReale *g : {&s.AreeCollisioni, &s.AreeEnergia_Max, &s.AreeVettVelocita, &s.AreeMorti,
                            &s.AreeFeriti})
        Forma(*g, s.NumFiliY + 1, s.NumFiliX + 1);
    s.NumeroCollisioni.assign(static_cast<size_t>(s.NumFiliY) + 1,
                              std::vector<std::array<Integer, 4>>(static_cast<size_t>(s.NumFiliX) + 1));

    amb.DisegnaRete();
}

// Makes a block computation the one the searches take their results from, for one run.
struct InUso {
    // Holds the global pointer for the lifetime of one run and resets it to null on any exit,
    // including an exception. After the run, no search reaches the destroyed block object through
    // it.
    explicit InUso(RicerchePrecalcolate *p) { PrecalcoloCorrente = p; }
    ~InUso() { PrecalcoloCorrente = nullptr; }
};

bool QualcheColpo(const TCollisione &c)
{
    return c.CollisioneFrontale || c.CollisioneLateraleSX || c.CollisioneLateraleDX;
}

} // namespace

void AnalisiTriettorie(StatoMenuGE &s, TAmbienteAnalisi &amb, Integer IndiceFile)
{
    // Resets only for the first file or when files are analysed one by one; otherwise counts and
    // grids accumulate across files.
    if (IndiceFile == 0 || amb.AnalizzaFileSingolarmente())
        Azzera(s, amb);

    amb.ImpostaRigheTabella(0);
    const Real Tmax = rtl::StrToFloat(amb.TestoTempoDistrazione());
    const Integer n = static_cast<Integer>(s.Traiettorie.size());
    amb.ImpostaValoreBarra(0);
    amb.ImpostaMassimoBarra(static_cast<int>(n - rtl::Round(Tmax)));
    Integer marca = 2;
    TabellaCollisioni tabella;

    // Fewer than two instants give no time step: an empty run.
    if (n >= 2) {
        // The step comes from the first vehicle's times at the two middle instants, so it is taken
        // as the same throughout the file.
        const Real dt = s.Traiettorie[n / 2].Objects(0)->istante -
                        s.Traiettorie[n / 2 - 1].Objects(0)->istante;
        if (dt <= 0) {
            amb.ScriviConsole(QStringLiteral("intervallo dIst[") + rtl::FloatToStr(dt) +
                              QStringLiteral("] < 0 File: ") + rtl::IntToStr(IndiceFile));
            amb.SegnalaFermaAnalisi();
        }
        // N is the number of steps in the distraction time: Tmax 2 with dt 0.1 gives N 20, and
        // with n 100 the last instant examined is 79. A negative step gives a negative N, and the
        // min keeps ultimo at n - 1.
        const int64_t N = dt != 0 ? rtl::Round(Tmax / dt) : 0;
        // Never beyond the last instant, whatever the sign of the step.
        const int64_t ultimo = std::min<int64_t>(int64_t(n) - N - 1, int64_t(n) - 1);
        // The cast wraps a negative N to a large unsigned count instead of failing.
        const Cardinal N32 = static_cast<Cardinal>(static_cast<uint64_t>(N));

        // Unless the plain scan is asked for, the searches and evaluations of the instants up to
        // the next progress mark run on all cores, the following block's while this one is
        // applied; the loop below takes their results in order.
        std::optional<RicerchePrecalcolate> pre;
        if (!RicercaPiana)
            pre.emplace(s, s.LimiteAngolo, Tmax, s.Ostacoli.Count() > 0, 0, true,
                        !amb.NonMostrareLaTabella());
        const InUso inUso(pre ? &*pre : nullptr);
        // Starts at 2 because the projection reads instant t - 1 and the examined test looks two
        // instants back.
        for (Integer t = 2; t <= ultimo; ++t) {
            // At each progress mark the block from t to t + 9, clipped at ultimo, is computed
            // ahead. It is skipped once a stop has been requested.
            if (pre && t == marca && !amb.FermaAnalisi())
                pre->Calcola(t, static_cast<Integer>(std::min<int64_t>(t + 9, ultimo)),
                             static_cast<Integer>(ultimo));
            const ListaVeicoli &lista = s.Traiettorie[t];
            const Integer c = lista.Count();
            // Adds c·c·N pairs per instant in unsigned arithmetic, so an overflow wraps instead of
            // being undefined.
            s.Coppie = static_cast<Integer>(static_cast<Cardinal>(s.Coppie) +
                                            static_cast<Cardinal>(c) * static_cast<Cardinal>(c) * N32);
            for (Integer v = 0; v < c; ++v) {
                if (pre ? pre->Esaminato(t, v) : VeicoloEsaminato(s.Traiettorie, t, v)) {
                    // An evaluation is made only when at least one of the three directions was
                    // hit.
                    if (amb.DistrazioneConCollisione(t, v, s.LimiteAngolo, Tmax) &&
                        QualcheColpo(*CollisioneVeicoli))
                        ValutaCollisioniVeicoli(s, amb, t, v, tabella,
                                                pre ? pre->Valutazione(t, v) : nullptr);
                    if (s.Ostacoli.Count() > 0 &&
                        amb.DistrazioneConCollisioneConOstacoli(t, v, s.LimiteAngolo, Tmax) &&
                        QualcheColpo(*Analisi_Ostacoli::CollisioneOstacoli))
                        Analisi_Ostacoli::ValutaCollisioniOstacoli(
                            s, amb, t, pre ? pre->ValutazioneOstacoli(t, v) : nullptr);
                }
                if (amb.FermaAnalisi())
                    break;
            }
            // Progress and event processing happen every 10 instants; processing events is what
            // lets a stop request be seen.
            if (marca == t) {
                amb.ImpostaValoreBarra(t);
                marca = t + 10;
                amb.ProcessaEventi();
            }
            if (amb.FermaAnalisi())
                break;
        }
    }

    // The summary is written in every case, including an empty or stopped run.
    ScriviRiepilogo(s, amb, IndiceFile, std::move(tabella));
}

} // namespace MenuGE
