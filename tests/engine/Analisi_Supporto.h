#pragma once
// A stand-in for the main window around the analysis engine: it records what a run reports
// and lets a test decide what the two searches find.
#include <QStringList>
#include <functional>
#include <memory>
#include "engine/MenuGE_Analisi.h"
#include "rtl/Numeri.h"

struct Segno {
    bool sbandamento;
    TPointF K;
    Cardinal colore;
};

class AmbienteProva : public MenuGE::TAmbienteAnalisi {
public:
    QString TestoLato = "5", TestoTempo = "3";   // the option fields as typed
    bool Singolarmente = false, Aree = true, NonMostrare = false, Sband = true, Energia = true;
    std::optional<MenuGE::PostoNellaCorsa> PostoCorsa;   // set: a dataset of a multiple analysis
    bool Ferma = false;
    int Massimo = 100, Valore = 0;
    QStringList Console;
    QStringList Storia;                      // every console line, also those cleared later
    std::vector<int> Marche;                 // instants at which events ran
    int RigheImpostate = -1;
    MenuGE::RigheTabella Tabella;
    std::vector<Segno> Segni;
    QStringList Chiamate;                    // drawings and legends, in order
    std::vector<std::pair<int, int>> Esaminati;   // (t, v) handed to the vehicle search
    int RicercheOstacoli = 0;
    std::function<bool(Integer, Integer)> Veicoli = [](Integer, Integer) { return false; };
    std::function<bool(Integer, Integer)> Ostacoli = [](Integer, Integer) { return false; };
    std::function<void()> AllaMarca;

    // Converted as the main window does, so a bad text fails at the step that reads it.
    Real LatoArea() override { return rtl::StrToFloat(rtl::TCampo{TestoLato, "Grid size"}); }
    QString TestoLatoArea() override { return TestoLato; }
    Real TempoDistrazione() override
    {
        return rtl::StrToFloat(rtl::TCampo{TestoTempo, "Maximum distraction time [s]"});
    }
    bool AnalizzaFileSingolarmente() override { return Singolarmente; }
    bool AnalisiAree() override { return Aree; }
    bool NonMostrareLaTabella() override { return NonMostrare; }
    bool DisegnaSbandamenti() override { return Sband; }
    bool DisegnaEnergia() override { return Energia; }
    std::optional<MenuGE::PostoNellaCorsa> Posto() override { return PostoCorsa; }
    bool FermaAnalisi() override { return Ferma; }
    void SegnalaFermaAnalisi() override { Ferma = true; }
    int MassimoBarra() override { return Massimo; }
    void ImpostaMassimoBarra(int m) override { Massimo = m; }
    void ImpostaValoreBarra(int v) override { Valore = v; }
    void ProcessaEventi() override
    {
        Marche.push_back(Valore);
        if (AllaMarca)
            AllaMarca();
    }
    void PulisciConsole() override { Console.clear(); }
    void ScriviConsole(const QString &riga) override
    {
        Console << riga;
        Storia << riga;
    }
    void SvuotaTabella() override
    {
        RigheImpostate = 0;
        Tabella.clear();
    }
    void MostraTabella(rtl::TabellaImpaccata righe) override
    {
        RigheImpostate = static_cast<int>(righe.Righe());
        Tabella.assign(righe.Righe(), {});
        for (size_t r = 0; r < righe.Righe(); ++r)
            righe.Riga(r, Tabella[r].data());
    }
    void SegnoCollisione(bool s, TPointF K, Cardinal c) override { Segni.push_back({s, K, c}); }
    void DisegnaRete() override { Chiamate << "rete"; }
    void DisegnaMappe() override { Chiamate << "mappe"; }
    void DisegnaLegendaTipi() override { Chiamate << "legenda tipi"; }
    void DisegnaLegendaEnergie() override { Chiamate << "legenda energie"; }
    bool RicercheVere = false;               // the engine's own searches instead of the stand-ins
    bool DistrazioneConCollisione(ContestoAnalisi &s, Integer t, Integer v, Real a, Real d) override
    {
        Esaminati.push_back({t, v});
        return RicercheVere ? TAmbienteAnalisi::DistrazioneConCollisione(s, t, v, a, d) : Veicoli(t, v);
    }
    bool DistrazioneConCollisioneConOstacoli(ContestoAnalisi &s, Integer t, Integer v, Real a,
                                             Real d) override
    {
        ++RicercheOstacoli;
        return RicercheVere ? TAmbienteAnalisi::DistrazioneConCollisioneConOstacoli(s, t, v, a, d)
                            : Ostacoli(t, v);
    }
};

// An analysis context with a small default model, for one test.
struct ModelloProva {
    ContestoAnalisi s;
    TCollisione &veicoli = s.CollisioneVeicoli, &ostacoli = s.CollisioneOstacoli;
    ModelloProva(const ModelloProva &) = delete;
    ModelloProva()
    {
        s.AreaLavoroX = 100;
        s.AreaLavoroY = 50;
        s.scala = 2;
        s.LimiteAngolo = 15;
        s.NomeDelFile = "prova";
    }
    // n instants dt apart; each holds the given keys (an empty set gets the placeholder "-1").
    void Istanti(int n, double dt, const std::function<QStringList(int)> &chiavi)
    {
        s.Traiettorie.clear();
        for (int k = 0; k < n; ++k) {
            ListaVeicoli lista;
            QStringList c = chiavi(k);
            if (c.isEmpty())
                c << "-1";
            for (const QString &chiave : c) {
                auto *v = new Veicolo;
                v->istante = k * dt;
                v->identificativo = chiave.toInt();
                v->Velocita = 36;
                v->Peso = 1000;
                lista.AddObject(chiave, v);
            }
            s.Traiettorie.push_back(std::move(lista));
        }
    }
    Veicolo &V(int t, int i) { return *s.Traiettorie[t].Objects(i); }
};

// A fixed clock for the elapsed-time line.
struct OrologioFermo {
    OrologioFermo() { rtl::ImpostaOrologio([] { return 0.5; }); }
    ~OrologioFermo() { rtl::ImpostaOrologio(nullptr); }
};

// Decimal point for the duration of a test; the comma comes back after it.
struct SeparatorePunto {
    SeparatorePunto() { rtl::FormatSettings.DecimalSeparator = QLatin1Char('.'); }
    ~SeparatorePunto() { rtl::FormatSettings.DecimalSeparator = QLatin1Char(','); }
};
