#pragma once
// Reading the three input files into new data, without touching any window.
// Every function reads the whole text and either returns complete data or throws
// ErroreCaricamento with a message naming the file, the line and the fault.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include "CostruzioneArchivio.h"
#include "LetturaABlocchi.h"
#include "ScansioneTesto.h"

namespace CostruzioneArchivio {

// Trajectory table: tab-separated, decimal comma, columns named on line 2.
DatiArchivio LeggiTabellaTraiettorie(const QByteArray &dati, const QString &percorso);

// SSAM trajectory file: comma-separated, decimal point, 15 header lines. Coordinates are
// moved into the work-area frame (x shifted, y reversed and shifted) and each vehicle's
// rectangle is built from its rear point, heading, length and width.
DatiArchivio LeggiFileSSAM(const QByteArray &dati, const QString &percorso);

// The lines of the trajectory table that holds a loaded store (SSAM conversion).
QStringList TabellaConvertita(const std::vector<ListaVeicoli> &traiettorie);

// Network file: obstacles and arcs, numbers with the decimal comma.
struct DatiRete {
    rtl::TStringList<Ostacolo> Ostacoli;
    rtl::TStringList<Arco> Archi;
    // Lines that look like elements but were ignored, for a message once the network is
    // loaded; empty when there are none.
    QString Avviso;
};
DatiRete LeggiFileRete(const QByteArray &dati, const QString &percorso);

} // namespace CostruzioneArchivio
