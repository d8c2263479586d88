#pragma once
// One analysis run over the trajectory store: the driver, the evaluation of every hit
// (vehicles and obstacles), probabilities, danger grids, the single-collision rows and the
// console summary. Plain functions over the analysis context; whatever a run shows or asks goes
// through TAmbienteAnalisi, which the main window implements and tests replace.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>
#include "Angoli.h"
#include "ContestoAnalisi.h"
#include "MenuGE_Valutazione.h"
#include "Riscontro.h"
#include "rtl/TabellaImpaccata.h"

namespace MenuGE {

constexpr int NumeroColonneTabella = 38;
using RigaTabella = std::array<QString, NumeroColonneTabella>;

// The columns of the single-collision table, in order: the examined vehicle, then for each
// direction (front, left drift, right drift) the vehicle hit, then the durations, severities,
// masses and absorbed energies of the three directions.
namespace Colonna {
// one line per group of columns
// clang-format off
enum : int {
    Istante, VeicoloEsame, Velocita, Angolo,
    TempoFR, VeicoloFR, VelocitaFR, AngoloFR, AngoloFraVettoriFR, EnergiaFR,
    TempoSX, VeicoloSX, VelocitaSX, AngoloSX, AngoloFraVettoriSX, EnergiaSX,
    TempoDX, VeicoloDX, VelocitaDX, AngoloDX, AngoloFraVettoriDX, EnergiaDX,
    DurataFR, DurataSX, DurataDX,
    GravitaFR, GravitaSX, GravitaDX,
    Massa, MassaFR, MassaSX, MassaDX,
    EnergiaEsameFR, EnergiaCollisoFR, EnergiaEsameSX, EnergiaCollisoSX, EnergiaEsameDX, EnergiaCollisoDX,
};
// clang-format on
}
static_assert(Colonna::EnergiaCollisoDX + 1 == NumeroColonneTabella);
using RigheTabella = std::vector<RigaTabella>;

// Header texts of the 38 columns of the single-collision table, in column order.
const QStringList &IntestazioniTabella();
// The column legend behind "Meaning results": 38 lines joined by CR LF.
QString TestoSignificatoColonne();

// Where the dataset under analysis stands in a multiple analysis, for the line that says where
// a stopped run ended: its place in the file list and the list's size (places from 1), and the
// places of the listed datasets left unanalysed if the run stops at this one.
struct PostoNellaCorsa {
    int File = 0, Di = 0;
    std::vector<int> NonAnalizzati;
};

// What a run needs from its surroundings beyond the progress bar, the pending events and the
// console lines (TRiscontro): options and check items, "Stop analysis", clearing the console,
// the table, the drawings and the two searches.
class TAmbienteAnalisi : public TRiscontro {
public:
    // The options as numbers, read at the step of the run that needs them; a text that is no
    // number fails there. The grid size's text is for the messages that refuse it.
    virtual Real LatoArea() = 0;
    virtual QString TestoLatoArea() = 0;
    virtual Real TempoDistrazione() = 0;
    virtual bool AnalizzaFileSingolarmente() = 0;
    virtual bool AnalisiAree() = 0;
    virtual bool NonMostrareLaTabella() = 0;
    virtual bool DisegnaSbandamenti() = 0;
    virtual bool DisegnaEnergia() = 0;
    // Outside a multiple analysis: none.
    virtual std::optional<PostoNellaCorsa> Posto() { return std::nullopt; }

    virtual bool FermaAnalisi() = 0;
    virtual void SegnalaFermaAnalisi() = 0;

    virtual void PulisciConsole() = 0;

    // The table shows no rows.
    virtual void SvuotaTabella() = 0;
    // The table shows these rows from now on.
    virtual void MostraTabella(rtl::TabellaImpaccata righe) = 0;

    // A collision mark centred on K (pixels) on the drift-type or the energy drawing.
    virtual void SegnoCollisione(bool sbandamento, TPointF K, Cardinal colore) = 0;
    virtual void DisegnaRete() = 0;
    virtual void DisegnaMappe() = 0;
    virtual void DisegnaLegendaTipi() = 0;
    virtual void DisegnaLegendaEnergie() = 0;

    // The searches of the engine into the records of s; tests may replace them.
    virtual bool DistrazioneConCollisione(ContestoAnalisi &s, Integer t, Integer v, Real angolo,
                                          Real durata);
    virtual bool DistrazioneConCollisioneConOstacoli(ContestoAnalisi &s, Integer t, Integer v,
                                                     Real angolo, Real durata);
};

// Colour of the drift-type mark of a hit, per direction (front, left drift, right drift).
inline constexpr Cardinal ColoriSbandamento[3] = {0xFFFFA500u, 0xFF0000FFu, 0xFF006400u};

// Colour of the energy class of E; the grey $FF808080 when no class is found.
Cardinal ColoreClasseEnergia(Real E, const std::vector<Real> &ScalaEnergie,
                             const std::vector<Cardinal> &ScalaColori);

// ValutaProbabiliMorti then ValutaProbabiliFeriti with the curves already computed.
void AggiungiProbabilita(ContestoAnalisi &s, TAmbienteAnalisi &amb, Real VettoreVelocita,
                         const ProbabilitaCurve &p);

void ValutaProbabiliMorti(ContestoAnalisi &s, TAmbienteAnalisi &amb, Real VettoreVelocita);
void ValutaProbabiliFeriti(ContestoAnalisi &s, TAmbienteAnalisi &amb, Real VettoreVelocita);
void PosizionaCollisioneSullaGriglia(ContestoAnalisi &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                                     Integer TipoCollisione, Real Energia, Real VettoreVelocita);
// The same with the probabilities of VettoreVelocita already computed.
void PosizionaCollisioneSullaGriglia(ContestoAnalisi &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                                     Integer TipoCollisione, Real Energia, Real VettoreVelocita,
                                     const ProbabilitaGriglia &p);

// Marks of a counted hit on both drawings (by their check boxes) and its grid entry; p, when
// given, holds the grid probabilities of W.
void SegniEGriglia(ContestoAnalisi &s, TAmbienteAnalisi &amb, const TPointF &Centro,
                   Cardinal coloreSbandamento, Integer tipo, Real E, Real W,
                   const ProbabilitaGriglia *p = nullptr);

// The rows a run fills. With the table hidden every evaluation writes row 0 only, which is shown
// only if the option is cleared before the run ends; its texts are then made from what the last
// evaluations wrote into each group of columns, so a hidden run formats no text.
struct TabellaCollisioni {
    rtl::TabellaImpaccata Righe{NumeroColonneTabella};
    struct {
        Integer Istante = -1, Veicolo = -1, Precedente = -1;   // the examined vehicle's columns
        std::optional<ValutazioneVeicoli::Direzione> Direzioni[3];
    } RigaZeroDaScrivere;
};
// Writes the texts held back for row 0 into it.
void CompletaTabella(const StatoMenuGE &s, TabellaCollisioni &tabella);

// The row, then for each direction hit that passes the threshold the counters, arrays,
// probabilities, marks and grid entry, in the evaluation's order.
void ApplicaValutazioneVeicoli(ContestoAnalisi &s, TAmbienteAnalisi &amb, const ValutazioneVeicoli &val,
                               TabellaCollisioni &tabella);

// Evaluation of the hits recorded in s.CollisioneVeicoli for vehicle v at instant t; pronta, when
// it was computed from the same record, is applied instead of computing again.
void ValutaCollisioniVeicoli(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer t, Integer v,
                             TabellaCollisioni &tabella, const ValutazioneVeicoli *pronta = nullptr);

// The statistics of a summary line: Min, Media, Max, Var, StDv, Totale.
struct Statistiche {
    Single Min = 0, Media = 0, Max = 0, Var = 0, StDv = 0;
    long double Totale = 0;
};
Statistiche CalcolaStatistiche(const std::vector<Single> &x, Integer D);
// Label followed by the six values with the patterns of the set; empty array: no line.
enum class Modelli { P1, P2, P3 };
QString RigaStatistiche(const QString &etichetta, const std::vector<Single> &x, Integer D,
                        Modelli modelli);

// Elapsed time from TiniSim to ora as a time-of-day text; across midnight adds 24 hours.
QString TempoTrascorso(rtl::TDateTime inizio, rtl::TDateTime ora);

// The number of grid lines along X and Y that cells of side lato give over the work area.
// Refuses, before anything is allocated, a side that gives no grid or grids larger than a
// command may hold; testoLato is the side as typed, for the message.
struct FiliGriglia {
    Integer X = 0, Y = 0;
};
FiliGriglia ControllaLatoArea(const StatoMenuGE &s, Real lato, const QString &testoLato);

// The closing stage of a run: the summary with its maps and legends, the table, the closing
// lines and, after a stop, where the run ended. A dataset of a multiple analysis of all
// datasets together gets no summary: its command has the run's one written once the last
// dataset analysed is known (ScriviRiepilogoDellaCorsa).
void ScriviRiepilogo(ContestoAnalisi &s, TAmbienteAnalisi &amb, TabellaCollisioni tabella);

// The summary of a multiple analysis of all datasets together over the D datasets it analysed,
// in place of the console of the last one's closing stage; the table stays that dataset's.
void ScriviRiepilogoDellaCorsa(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer D);

// The whole run over Traiettorie. When "Stop analysis" ends it, s.IstanteFermata says where.
// IndiceFile is the dataset's position in the file list. Accumulators, grids and the network
// drawing start anew unless Prosegui: a later dataset of a multiple analysis of all datasets
// together adds to what the earlier ones gathered ("Analyze datasets individually" always
// starts anew).
void AnalisiTriettorie(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer IndiceFile,
                       bool Prosegui = false);

} // namespace MenuGE

namespace Carica_da_VESPARO {
// Shows the column legend of the single-collision table ("Meaning results").
void InfoElementi();
}

namespace Analisi_Ostacoli {
void ApplicaValutazioneOstacoli(ContestoAnalisi &s, MenuGE::TAmbienteAnalisi &amb,
                                const ValutazioneOstacoli &val, Integer t);

// Evaluation of the hits recorded in s.CollisioneOstacoli for the vehicle examined at instant t;
// pronta, when computed from the same record, is applied instead of computing again.
void ValutaCollisioniOstacoli(ContestoAnalisi &s, MenuGE::TAmbienteAnalisi &amb, Integer t,
                              const ValutazioneOstacoli *pronta = nullptr);
}
