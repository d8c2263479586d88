#pragma once
// A run with no window: the main window's default options, output dropped, never stopped.
#include "engine/MenuGE_Analisi.h"

class AmbienteMuto : public MenuGE::TAmbienteAnalisi {
public:
    Real LatoArea() override { return 5; }
    QString TestoLatoArea() override { return QStringLiteral("5"); }
    Real TempoDistrazione() override { return Distrazione; }
    bool AnalizzaFileSingolarmente() override { return false; }
    bool AnalisiAree() override { return Aree; }
    bool NonMostrareLaTabella() override { return !Tabella; }
    bool DisegnaSbandamenti() override { return false; }
    bool DisegnaEnergia() override { return false; }
    bool FermaAnalisi() override { return false; }
    void SegnalaFermaAnalisi() override {}
    void PulisciConsole() override {}
    void SvuotaTabella() override {}
    void MostraTabella(rtl::TabellaImpaccata) override {}
    void SegnoCollisione(bool, TPointF, Cardinal) override {}
    void DisegnaRete() override {}
    void DisegnaMappe() override {}
    void DisegnaLegendaTipi() override {}
    void DisegnaLegendaEnergie() override {}

    Real Distrazione = 3.0;
    bool Aree = false;     // the danger grids filled
    bool Tabella = false;  // the window's default: the single-collision table hidden
};
