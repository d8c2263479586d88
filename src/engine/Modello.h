#pragma once
// The data every part of the system shares: vehicles, collision records, obstacles, arcs,
// the trajectory store, the network lists, the danger grids and the analysis state.
// No widget here: the engine works on StatoMenuGE, part of the analysis context that the
// main window holds.
#include <QString>
#include <array>
#include <memory>
#include <vector>
#include "rtl/Numeri.h"
#include "rtl/TStringList.h"
#include "rtl/Tipi.h"

// One vehicle at one time instant.
class Veicolo {
public:
    Integer identificativo = 0;
    Integer NumeroPercorso = 0;
    Integer NumeroVeicolo = 0;
    Integer TipoDiFlotta = 0;
    Integer Arco_NodoIniziale = 0;
    Integer Arco_NodoFinale = 0;
    Integer Arco_indice = 0;
    Integer Corsia = 0;
    Integer Nodo_indice = 0;
    Integer Percorso_NodoIniziale = 0;
    Integer Percorso_NodoFinale = 0;
    Integer Percorso_NodoAttuale = 0;
    Integer Percorso_NodoSuccessivo = 0;
    Integer NumeroDiSorpassi = 0;
    Integer NumeroVelocita = 0;
    Integer ColoreLanterna = 0;
    Integer numero_veicoli_da_sorpassare = 0;
    Real Accelerazione = 0;
    Real Velocita = 0;
    Real SpazioPercorso = 0;
    Real SpazioPercorsoDisegno = 0;
    Real SpazioPrecedente = 0;
    Real x2D = 0, x3D = 0, y = 0;
    Real FattoreAderenza = 0, SpazioInDT = 0, distanza_sicurezza = 0, AccelMax = 0, DecelMax = 0,
         VelocitaMax = 0;
    Real Lunghezza = 0;
    Real Peso = 0;
    Real CO2 = 0, ConsumoBase = 0, Altezza = 0, Aggressivita = 0;
    Real SommaVelocita = 0;
    Real TempoDaFermo = 0;
    Real TempoDaFermoInCasello = 0, ConsumoSuArco = 0, TempoOperazioniNelCasello = 0;
    Real Larghezza = 0;
    Real EmissioniSuArco = 0;
    Real istante = 0;
    bool Visibile = false;
    bool incidentato = false, InSorpasso = false;
    bool EunSemaforo = false, SoggettoAcasello = false;
    QString Modello, Guidatore;
    QString distanza_veicoli;
    std::vector<Integer> Percorso;
    std::vector<Real> TempiUscitaNodi;
    Real distanza_inserimento = 0, distanza_sorpasso = 0;
    Real Lt = 0, Lprt = 0, sve = 0, ds3 = 0, Ut = 0, Vt = 0;
    Real sorpasso_durata = 0, sorpasso_tempo = 0, sorpasso_Alfa = 0, sorpasso_Beta = 0,
         sorpasso_Gamma = 0, sorpasso_Omega = 0, sorpasso_Velocita_Sorpassato = 0,
         sorpasso_du_prec = 0;
    Real GNSS_X = 0, GNSS_Y = 0, GNSS_Accuratezza = 0;
    Real GNSS_Xpx_precedente = 0, GNSS_Ypx_precedente = 0;
    Real GNSS_Distanza = 0, GNSS_Angolo = 0;
    bool GNSS = false;
    Integer GNSS_Arco_precedente = 0;
    Real VeicoloDisegno_Lunghezza = 0;
    Real VeicoloDisegno_Larghezza = 0;
    Real VeicoloDisegno_Angolo = 0;
    std::array<TPointF, 4> VeicoloDisegno_Vettore_Spigoli{};
    TPointF VeicoloDisegno_Spigolo_Max;
    TPointF VeicoloDisegno_Spigolo_Min;
};

// Result of one collision search for one examined vehicle, in the directions FR, SX, DX.
class TCollisione {
public:
    bool CollisioneFrontale = false, CollisioneLateraleSX = false, CollisioneLateraleDX = false;
    Integer ID_VeicCollisioneFrontale = 0, ID_VeicCollisioneLateraleSX = 0,
            ID_VeicCollisioneLateraleDX = 0;
    Real Istante_CollisioneFrontale = 0, Istante_CollisioneLateraleSX = 0,
         Istante_CollisioneLateraleDX = 0;
    TPointF CentroCollisioneFrontale, CentroCollisioneLateraleSX, CentroCollisioneLateraleDX;
    Integer ID_Istante_CollisioneFrontale = 0, ID_Istante_CollisioneLateraleSX = 0,
            ID_Istante_CollisioneLateraleDX = 0;
    Integer ID_VeicoloEsame_IstantePrecedente = 0;
    TPointF VerticeBaseDopo_CollisioneFrontale, VerticeBaseDopo_CollisioneLateraleSX,
        VerticeBaseDopo_CollisioneLateraleDX;
    Real AngoloFraRetteOstacoloFR = 0, AngoloFraRetteOstacoloSX = 0, AngoloFraRetteOstacoloDX = 0;
};

// The fields of one direction of a TCollisione.
struct CampiCollisione {
    bool TCollisione::*Colpito;
    Integer TCollisione::*ID;
    Real TCollisione::*Istante;
    Integer TCollisione::*ID_Istante;
    TPointF TCollisione::*VerticeBase;
    TPointF TCollisione::*Centro;
    Real TCollisione::*Angolo;
};

// Front (FR), left drift (SX), right drift (DX): the order of the directions everywhere.
inline constexpr CampiCollisione DirezioniCollisione[3] = {
    {&TCollisione::CollisioneFrontale, &TCollisione::ID_VeicCollisioneFrontale,
     &TCollisione::Istante_CollisioneFrontale, &TCollisione::ID_Istante_CollisioneFrontale,
     &TCollisione::VerticeBaseDopo_CollisioneFrontale, &TCollisione::CentroCollisioneFrontale,
     &TCollisione::AngoloFraRetteOstacoloFR},
    {&TCollisione::CollisioneLateraleSX, &TCollisione::ID_VeicCollisioneLateraleSX,
     &TCollisione::Istante_CollisioneLateraleSX, &TCollisione::ID_Istante_CollisioneLateraleSX,
     &TCollisione::VerticeBaseDopo_CollisioneLateraleSX, &TCollisione::CentroCollisioneLateraleSX,
     &TCollisione::AngoloFraRetteOstacoloSX},
    {&TCollisione::CollisioneLateraleDX, &TCollisione::ID_VeicCollisioneLateraleDX,
     &TCollisione::Istante_CollisioneLateraleDX, &TCollisione::ID_Istante_CollisioneLateraleDX,
     &TCollisione::VerticeBaseDopo_CollisioneLateraleDX, &TCollisione::CentroCollisioneLateraleDX,
     &TCollisione::AngoloFraRetteOstacoloDX},
};

// An obstacle of the network: "rigido" or "elastico".
class Ostacolo {
public:
    QString Tipo;
    Real OstacoloDisegno_Angolo = 0;
    std::array<TPointF, 4> OstacoloDisegno_Vettore_Spigoli{};
    TPointF OstacoloDisegno_Spigolo_Max;
    TPointF OstacoloDisegno_Spigolo_Min;
};

// An arc outline of the network, drawn as background only.
class Arco {
public:
    std::array<TPointF, 4> ArcoDisegno_Vettore_Spigoli{};
    TPointF ArcoDisegno_Spigolo_Max;
    TPointF ArcoDisegno_Spigolo_Min;
};

using ListaVeicoli = rtl::TStringList<Veicolo>;
// [row][column][kind]; kinds 0 front, 1 left side, 2 right side, 3 obstacle.
using GrigliaReale = std::vector<std::vector<std::array<Real, 4>>>;
using GrigliaIntera = std::vector<std::vector<std::array<Integer, 4>>>;

// The energy classes: ten colours from the lowest class up, and the nine thresholds between
// them that the system starts with (the legend scale's "Standard values").
inline constexpr std::array<Cardinal, 10> ColoriClassiEnergia = {0xFF006400, 0xFF008000, 0xFF90EE90,
                                                                 0xFF9ACD32, 0xFFFFFF00, 0xFFFFD700,
                                                                 0xFFFFA500, 0xFFFF8C00, 0xFFFF0000,
                                                                 0xFF8B0000};
inline constexpr std::array<Real, 9> SoglieEnergiaStandard = {2100,  4000,   10000,  20000, 40000,
                                                              70000, 100000, 250000, 500000};

// The analysis state of the main window, without its components.
struct StatoMenuGE {
    // private in the original: used only by the main-window unit
    QString TipoFileinput;
    // The summary's counters: 64 bits, so that large datasets do not wrap.
    int64_t CollFr = 0, CollSX = 0, CollDX = 0;
    int64_t Coppie = 0;
    std::vector<Single> EnergFR, EnergSX, EnergDX;
    std::vector<Single> DistrFR, DistrSX, DistrDX;
    std::vector<Single> GravFR, GravSX, GravDX;
    std::vector<Single> EnergES, EnergCO;
    std::vector<Single> ProbabilitaMorti_SenzaCinture, ProbabilitaMorti_ConCinture,
        ProbabilitaFeriti_SenzaCinture, ProbabilitaFeriti_ConCinture;
    rtl::TDateTime TiniSim = 0;
    std::vector<Cardinal> ScalaColori;

    // public
    QString NomeDelFile;
    QString CartellaDelFile;
    bool AnalisiMultipla = false;
    std::vector<ListaVeicoli> Traiettorie;
    rtl::TStringList<Ostacolo> Ostacoli;
    rtl::TStringList<Arco> Archi;
    std::vector<Single> EnergTot, DistrTot, GravTot;
    rtl::TStringList<Veicolo> ListaVeicoli2D;
    Real AreaLavoroX = 0, AreaLavoroY = 0;
    Real LimiteEnergiaMinima = 0;
    Real LimiteAngolo = 0;
    Real scala = 0;
    Real EnergiaMassimaDiCollisioneRilevata = 0;
    TPointF CentroCollisione;
    TPointF AltoDestro, BassoDestro, BassoSinistro;
    Real LatoArea = 0;
    Integer NumFiliX = 0, NumFiliY = 0;
    GrigliaReale AreeCollisioni, AreeEnergia_Max, AreeVettVelocita, AreeMorti, AreeFeriti;
    GrigliaIntera NumeroCollisioni;
    std::vector<Real> ScalaEnergie;
};
