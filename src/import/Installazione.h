#pragma once
// Handing a finished load over to the main window, all at once.
#include <QByteArray>
#include <QString>
#include "lettura/CostruzioneArchivio.h"
#include "rtl/Interfaccia.h"

namespace Installazione {

// The file's bytes; on failure shows the message and returns false.
bool LeggiFile(const QString &percorso, QByteArray &dati);

// Reads and parses the whole file; on any failure shows one message and returns false.
template <class Dati>
bool LeggiDati(const QString &percorso, Dati (*leggi)(const QByteArray &, const QString &),
               Dati &dati)
{
    QByteArray testo;
    if (!LeggiFile(percorso, testo))
        return false;
    try {
        dati = leggi(testo, percorso);
        return true;
    } catch (const CostruzioneArchivio::ErroreCaricamento &e) {
        rtl::ShowMessage(e.message());
        return false;
    }
}

// Dataset name, caption, file list, store, work area, drawing sizes, decimal comma,
// then the interval warning. The scale text is converted before anything changes.
void InstallaArchivio(CostruzioneArchivio::DatiArchivio &&d, const QString &percorso);

} // namespace Installazione
