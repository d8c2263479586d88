#pragma once
// What every loader does first: the whole file read and parsed, or one refusal.
#include <QByteArray>
#include <QString>
#include "lettura/CostruzioneArchivio.h"

namespace Installazione {

// The file's bytes; a file that cannot be read is refused (CostruzioneArchivio::ErroreCaricamento).
QByteArray LeggiFile(const QString &percorso);

// Reads and parses the whole file; any failure is one CostruzioneArchivio::ErroreCaricamento,
// whose message the caller shows, or whose reason it lists among the files a run left out.
template <class Dati>
Dati LeggiDati(const QString &percorso, Dati (*leggi)(const QByteArray &, const QString &))
{
    return leggi(LeggiFile(percorso), percorso);
}

} // namespace Installazione
