#pragma once
// Reading the three input files into new data, without touching any window.
// Every function reads the whole text and either returns complete data or throws
// ErroreCaricamento with a message naming the file, the line and the fault.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include "CostruzioneArchivio.h"

namespace CostruzioneArchivio {

// Trajectory table: tab-separated, decimal comma, columns named on line 2.
DatiArchivio LeggiTabellaTraiettorie(const QByteArray &dati, const QString &percorso);

// SSAM trajectory file: comma-separated, decimal point, 15 header lines. The vehicle
// corners come from the collision geometry, which hands them back through `geometria`.
DatiArchivio LeggiFileSSAM(const QByteArray &dati, const QString &percorso,
                           StatoMenuGE &geometria);

// The lines of the trajectory table that holds a loaded store (SSAM conversion).
QStringList TabellaConvertita(const std::vector<ListaVeicoli> &traiettorie);

// Network file: obstacles and arcs, numbers with the decimal comma.
struct DatiRete {
    rtl::TStringList<Ostacolo> Ostacoli;
    rtl::TStringList<Arco> Archi;
};
DatiRete LeggiFileRete(const QByteArray &dati, const QString &percorso);

} // namespace CostruzioneArchivio
