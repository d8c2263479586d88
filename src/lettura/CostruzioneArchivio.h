#pragma once
// Building a new trajectory store from parsed lines, without touching any window:
// instants one time step apart, vehicles with their boxes and masses, placeholders,
// work area. The text scanning is in ScansioneTesto.h, the reading in blocks in
// LetturaABlocchi.h.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "engine/Angoli.h"
#include "engine/Modello.h"
#include "rtl/Errori.h"

namespace CostruzioneArchivio {

// A load refused: the message is ready for the message box (file, line, fault); the reason
// is the fault in one line, for a run that lists the files it could not load.
class ErroreCaricamento : public rtl::Errore {
public:
    ErroreCaricamento(const QString &messaggio, const QString &motivo)
        : rtl::Errore(messaggio), Ragione(motivo) {}
    const QString &Motivo() const { return Ragione; }
private:
    QString Ragione;
};

// Throws ErroreCaricamento with a message naming the file, the line (0: none) and what is
// wrong; the reason is the line and the first line of what is wrong.
[[noreturn]] void Rifiuta(const QString &percorso, int riga, const QString &problema);

// The vehicle whose bounding box reaches furthest one way along one axis, and its line.
struct Estremo {
    Real Valore = 0;
    int Riga = 0;   // 0: no vehicle
};

// A finished store, ready to replace the main window's one.
struct DatiArchivio {
    std::vector<ListaVeicoli> Traiettorie;
    Real AreaLavoroX = 0, AreaLavoroY = 0;   // margins included
    Real PassoTemporale = 0;
    // Where the work area comes from: the largest and smallest corner of each axis.
    Estremo MassimoX, MassimoY, MinimoX, MinimoY;
    // The coordinates were moved so that the smallest lies near the origin (SSAM): the
    // work area then grows with the distance between the two extremes.
    bool Traslato = false;
    // Warnings to show once the data are installed: the load itself went through.
    QStringList Avvisi;
};

// File name without folder, shortened by its last four characters (the extension).
QString NomeDataset(const QString &percorso);
// Folder of the path, without a trailing separator.
QString CartellaDi(const QString &percorso);

// Refuses a text that is not UTF-8 (after the conversion of a UTF-16 file), such as a file
// saved in a Windows code page, whose accented names and units would silently not match.
// Names the line of the first invalid byte.
void ControllaUtf8(const QByteArray &dati, const QString &percorso);

// The time step of the files' own rule refuses a step of 0 or less, which would
// make the slotting endless.
void ControllaPasso(Real dt, const QString &percorso);

// Refuses times that would open more instants than any real recording needs, or that are
// too large for one step to advance them: a slip such as 120005 for 1200,5 would otherwise
// open an empty instant per step up to it, or loop for ever. Times from the first to the
// largest (use PiuTardi to find it, so that a time that is not a number is caught too).
#ifndef LUMEROTH_MASSIMO_ISTANTI
#define LUMEROTH_MASSIMO_ISTANTI 1000000
#endif
// The fuzz build lowers it, so that each execution stays small and fast.
constexpr Real MassimoIstanti = LUMEROTH_MASSIMO_ISTANTI;
// Each time with the line it stands on.
struct TempoLetto {
    Real Tempo;
    int Riga;
};
void ControllaDurata(Real dt, TempoLetto primo, TempoLetto ultimo, const QString &percorso);
// Keeps the latest time seen (a NaN wins, so that it is caught too).
inline void PiuTardi(TempoLetto &ultimo, TempoLetto t)
{
    if (std::isnan(t.Tempo) ? !std::isnan(ultimo.Tempo) : t.Tempo > ultimo.Tempo)
        ultimo = t;
}

// Cuts the time axis into instants: leading empty instants up to the first time,
// then every time read either stays in the current instant or opens new ones.
// Times are compared with a tolerance of a thousandth of the step, because the
// instant time grows by repeated addition of a step such as 0.1 s.
class CostruttoreArchivio {
public:
    CostruttoreArchivio(Real dt, Real primoTempo, const QString &percorso);
    // Refuses a time earlier, beyond the tolerance, than the one that opened the current
    // instant (riga: its line): lines out of time order, such as a table sorted by vehicle,
    // would otherwise pile up in the last instant. Refuses a later time that is not a whole
    // number of steps after the first: a step changed halfway (two exports joined) would
    // otherwise merge two times into one instant.
    void Colloca(Real t, int riga);
    // Index of the instant that takes the next vehicle (-1 before the first).
    int IstanteCorrente() const { return static_cast<int>(Traiettorie.size()) - 1; }

    // A vehicle read, with its key, waiting for its instant.
    struct Voce {
        QString Chiave;
        rtl::PuntatoreOggetto<Veicolo> V;
    };
    // Vehicles from the Primo-th one read (counted over all blocks) on go into the instant;
    // they stand on consecutive lines from Riga on.
    struct Tratto {
        size_t Primo;
        int Istante;
        int Riga;
    };
    // Moves the vehicles, read in blocks in file order, into the instants the tratti give
    // them, on several threads; each instant keeps the file order. Before a vehicle is
    // added, prepara (if any) finishes it; then its bounding box counts for the work area.
    // Refuses an instant in which two vehicles have the same key: every search by key would
    // find the first one only. The blocks are left empty.
    void Riempi(std::vector<std::vector<Voce>> &blocchi, const std::vector<Tratto> &tratti,
                void (*prepara)(Veicolo &, const void *), const void *contesto);

    // Placeholders for empty instants, then the work-area margins.
    DatiArchivio Completa();
    std::vector<ListaVeicoli> &Istanti() { return Traiettorie; }

private:
    void ApriIstante();
    std::vector<ListaVeicoli> Traiettorie;
    QString Percorso;
    Real Dt, Eps, T = 0;
    Real TempoIstante = 0;   // the time read that opened the current instant
    Real Origine = 0;        // the first time, from which the instants are whole steps apart
    bool Primo = true;
    Estremo MassimoX, MassimoY, MinimoX, MinimoY;
};

// Refuses a store whose work area would give drawings past the picture limits at drawing
// scale s (the option campo, typed as testo), naming the line of the vehicle that makes it
// so: a single glitch far away would otherwise surface only later, as a scale problem.
void ControllaAreaDiLavoro(const DatiArchivio &d, Real s, const QString &campo, const QString &testo,
                           const QString &percorso);

// Bounding box of the four corners, from corner 0 updated by corners 1, 2, 3.
inline void CalcolaIngombro(const std::array<TPointF, 4> &c, TPointF &massimo, TPointF &minimo)
{
    massimo = minimo = c[0];
    for (int i = 1; i < 4; ++i) {
        if (c[i].X > massimo.X) massimo.X = c[i].X;
        if (c[i].Y > massimo.Y) massimo.Y = c[i].Y;
        if (c[i].X < minimo.X) minimo.X = c[i].X;
        if (c[i].Y < minimo.Y) minimo.Y = c[i].Y;
    }
}

// Mass from the footprint for a vehicle without one.
void StimaPeso(Veicolo &v);

// The interval warning text, or empty when consecutive instants are at most one step apart.
QString AvvisoIntervalli(const std::vector<ListaVeicoli> &t, Real dt);

} // namespace CostruzioneArchivio
