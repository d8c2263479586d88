// The analysis driver: reset, the loop over the examined instants and vehicles, the closing stage.
#include <algorithm>
#include <optional>
#include <utility>
#include "MenuGE_Analisi.h"
#include "Analisi_Ostacoli.h"
#include "RicercaCollisioni.h"
#include "RicercaParallela.h"
#include "rtl/Errori.h"
#include "rtl/Memoria.h"
#include "rtl/Numeri.h"

namespace MenuGE {

bool TAmbienteAnalisi::DistrazioneConCollisione(ContestoAnalisi &s, Integer t, Integer v,
                                                Real angolo, Real durata)
{
    if (s.Precalcolo && s.Precalcolo->Per(s, angolo, durata))
        return s.Precalcolo->Veicoli(s, s.CollisioneVeicoli, t, v);
    return ::DistrazioneConCollisione(s, s.CollisioneVeicoli, t, v, angolo, durata);
}

bool TAmbienteAnalisi::DistrazioneConCollisioneConOstacoli(ContestoAnalisi &s, Integer t, Integer v,
                                                           Real angolo, Real durata)
{
    if (s.Precalcolo && s.Precalcolo->Per(s, angolo, durata))
        return s.Precalcolo->Ostacoli(s, s.CollisioneOstacoli, t, v);
    return Analisi_Ostacoli::DistrazioneConCollisioneConOstacoli(s, s.CollisioneOstacoli, t, v,
                                                                 angolo, durata);
}

namespace {

// The six grids of (filiY + 1) x (filiX + 1) cells, refused before anything is allocated when
// they would take more than one command may hold.
void ControllaGriglie(Integer filiX, Integer filiY, const QString &testoLato)
{
    const uint64_t colonne = uint64_t(filiX) + 1, righe = uint64_t(filiY) + 1;
    const uint64_t perCella = 5 * sizeof(GrigliaReale::value_type::value_type) +
                              sizeof(GrigliaIntera::value_type::value_type);
    const uint64_t perRiga = 6 * sizeof(GrigliaReale::value_type);
    const uint64_t byte = righe * (colonne * perCella + perRiga);
    if (byte <= rtl::MemoriaConsentita())
        return;
    throw rtl::ErroreMemoria(
        QStringLiteral("Valore di \"Grid size\" troppo piccolo per l'area di lavoro: %1 dà %2 x %3 = %4 "
                       "celle; le sei griglie delle aree pericolose occuperebbero %5, oltre il limite "
                       "di %6.\r\nL'analisi non è stata eseguita.")
            .arg(testoLato, rtl::IntToStr(int64_t(colonne)), rtl::IntToStr(int64_t(righe)),
                 rtl::IntToStr(int64_t(colonne * righe)), rtl::TestoGigabyte(byte),
                 rtl::TestoGigabyte(rtl::MemoriaConsentita())));
}

} // namespace

FiliGriglia ControllaLatoArea(const StatoMenuGE &s, Real lato, const QString &testoLato)
{
    const long double celleX = s.AreaLavoroX / lato, celleY = s.AreaLavoroY / lato;
    // A cell side of 0 or less gives no grid at all; refuse it before allocating.
    if (!(lato > 0) || !(celleX >= 0 && celleX < 1e7L) || !(celleY >= 0 && celleY < 1e7L))
        throw rtl::ErroreConversione(
            QStringLiteral("Valore di \"Grid size\" non valido: %1").arg(testoLato));
    const FiliGriglia fili{static_cast<Integer>(rtl::Trunc(celleX)) + 1,
                           static_cast<Integer>(rtl::Trunc(celleY)) + 1};
    ControllaGriglie(fili.X, fili.Y, testoLato);
    return fili;
}

namespace {

void Forma(GrigliaReale &g, Integer righe, Integer colonne)
{
    g.assign(static_cast<size_t>(righe), std::vector<std::array<Real, 4>>(static_cast<size_t>(colonne)));
}

void Azzera(ContestoAnalisi &s, TAmbienteAnalisi &amb)
{
    s.Coppie = 0;
    s.CollFr = s.CollSX = s.CollDX = 0;
    for (auto *a : {&s.EnergFR, &s.EnergSX, &s.EnergDX, &s.DistrFR, &s.DistrSX, &s.DistrDX,
                    &s.GravFR, &s.GravSX, &s.GravDX, &s.EnergES, &s.EnergCO,
                    &s.ProbabilitaMorti_SenzaCinture, &s.ProbabilitaMorti_ConCinture,
                    &s.ProbabilitaFeriti_SenzaCinture, &s.ProbabilitaFeriti_ConCinture})
        a->clear();
    s.NumeroCollisioniOstacoliElastici = 0;
    s.NumeroCollisioniOstacoliRigidi = 0;
    s.EnergieOstacoliElastici.clear();
    s.EnergieOstacoliRigidi.clear();
    s.DurateOstacoliElastici.clear();
    s.DurateOstacoliRigidi.clear();
    s.TiniSim = rtl::Time();

    const Real lato = amb.LatoArea();
    const FiliGriglia fili = ControllaLatoArea(s, lato, amb.TestoLatoArea());
    s.LatoArea = lato;
    s.NumFiliX = fili.X;
    s.NumFiliY = fili.Y;
    for (GrigliaReale *g : {&s.AreeCollisioni, &s.AreeEnergia_Max, &s.AreeVettVelocita, &s.AreeMorti,
                            &s.AreeFeriti})
        Forma(*g, s.NumFiliY + 1, s.NumFiliX + 1);
    s.NumeroCollisioni.assign(static_cast<size_t>(s.NumFiliY) + 1,
                              std::vector<std::array<Integer, 4>>(static_cast<size_t>(s.NumFiliX) + 1));

    amb.DisegnaRete();
}

// Makes a block computation the one the searches take their results from, for one run.
struct InUso {
    InUso(ContestoAnalisi &s, RicerchePrecalcolate *p) : c(s) { c.Precalcolo = p; }
    ~InUso() { c.Precalcolo = nullptr; }
    InUso(const InUso &) = delete;
    InUso &operator=(const InUso &) = delete;
    ContestoAnalisi &c;
};

bool QualcheColpo(const TCollisione &c)
{
    return c.CollisioneFrontale || c.CollisioneLateraleSX || c.CollisioneLateraleDX;
}

} // namespace

void AnalisiTriettorie(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer IndiceFile, bool Prosegui)
{
    s.IstanteFermata = -1;
    // Found clear, the box no longer holds a stop the driver asked for in an earlier call.
    if (!amb.FermaAnalisi())
        s.FermataDalDriver = false;
    if (!Prosegui || amb.AnalizzaFileSingolarmente())
        Azzera(s, amb);

    amb.SvuotaTabella();
    const Real Tmax = amb.TempoDistrazione();
    const Integer n = static_cast<Integer>(s.Traiettorie.size());
    // in seconds, not in instants
    const int massimoBarra = static_cast<int>(n - rtl::Round(Tmax));
    amb.ImpostaValoreBarra(0);
    amb.ImpostaMassimoBarra(massimoBarra);
    Integer marca = 2;
    TabellaCollisioni tabella;

    // Fewer than two instants give no time step: an empty run.
    if (n >= 2) {
        const Real dt = s.Traiettorie[n / 2].Objects(0)->istante -
                        s.Traiettorie[n / 2 - 1].Objects(0)->istante;
        if (dt <= 0) {
            amb.ScriviConsole(QStringLiteral("intervallo dIst[") + rtl::FloatToStr(dt) +
                              QStringLiteral("] < 0 File: ") + rtl::IntToStr(IndiceFile));
            amb.SegnalaFermaAnalisi();
            s.FermataDalDriver = true;
        }
        const int64_t N = dt != 0 ? rtl::Round(Tmax / dt) : 0;
        // Never beyond the last instant, whatever the sign of the step.
        const int64_t ultimo = std::min<int64_t>(int64_t(n) - N - 1, int64_t(n) - 1);
        const uint64_t N64 = static_cast<uint64_t>(N);

        // Unless the plain scan is asked for, the searches and evaluations of the instants up to
        // the next progress mark run on all cores, the following block's while this one is
        // applied; the loop below takes their results in order.
        std::optional<RicerchePrecalcolate> pre;
        if (!s.RicercaPiana)
            pre.emplace(s, s.LimiteAngolo, Tmax, s.Ostacoli.Count() > 0, 0, true,
                        !amb.NonMostrareLaTabella());
        const InUso inUso(s, pre ? &*pre : nullptr);
        for (Integer t = 2; t <= ultimo; ++t) {
            if (pre && t == marca && !amb.FermaAnalisi())
                pre->Calcola(t, static_cast<Integer>(std::min<int64_t>(t + 9, ultimo)),
                             static_cast<Integer>(ultimo));
            const ListaVeicoli &lista = s.Traiettorie[t];
            const Integer c = lista.Count();
            s.Coppie = static_cast<int64_t>(static_cast<uint64_t>(s.Coppie) +
                                            static_cast<uint64_t>(c) * static_cast<uint64_t>(c) * N64);
            for (Integer v = 0; v < c; ++v) {
                if (pre ? pre->Esaminato(t, v) : VeicoloEsaminato(s.Traiettorie, t, v)) {
                    if (amb.DistrazioneConCollisione(s, t, v, s.LimiteAngolo, Tmax) &&
                        QualcheColpo(s.CollisioneVeicoli))
                        ValutaCollisioniVeicoli(s, amb, t, v, tabella,
                                                pre ? pre->Valutazione(t, v) : nullptr);
                    if (s.Ostacoli.Count() > 0 &&
                        amb.DistrazioneConCollisioneConOstacoli(s, t, v, s.LimiteAngolo, Tmax) &&
                        QualcheColpo(s.CollisioneOstacoli))
                        Analisi_Ostacoli::ValutaCollisioniOstacoli(
                            s, amb, t, pre ? pre->ValutazioneOstacoli(t, v) : nullptr);
                }
                if (amb.FermaAnalisi())
                    break;
            }
            if (marca == t) {
                amb.ImpostaValoreBarra(t);
                marca = t + 10;
                amb.ProcessaEventi();
            }
            if (amb.FermaAnalisi()) {
                if (!s.FermataDalDriver)
                    s.IstanteFermata = t;
                break;
            }
        }
    }

    ScriviRiepilogo(s, amb, std::move(tabella));
    // The closing stage fills the bar; a stopped run shows where it ended instead.
    if (s.IstanteFermata >= 0) {
        amb.ImpostaMassimoBarra(massimoBarra);
        amb.ImpostaValoreBarra(s.IstanteFermata);
    }
}

} // namespace MenuGE
