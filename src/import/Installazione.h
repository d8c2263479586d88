#pragma once
// What every loader does first: the whole file read and parsed, or one message.
#include <QByteArray>
#include <QString>
#include <optional>
#include "lettura/CostruzioneArchivio.h"
#include "rtl/Interfaccia.h"

namespace Installazione {

// The file's bytes; on failure shows the message and returns false.
bool LeggiFile(const QString &percorso, QByteArray &dati);

// Reads and parses the whole file; on any failure shows one message and gives nothing.
template <class Dati>
std::optional<Dati> LeggiDati(const QString &percorso,
                              Dati (*leggi)(const QByteArray &, const QString &))
{
    QByteArray testo;
    if (!LeggiFile(percorso, testo))
        return std::nullopt;
    try {
        return leggi(testo, percorso);
    } catch (const CostruzioneArchivio::ErroreCaricamento &e) {
        rtl::ShowMessage(e.message());
        return std::nullopt;
    }
}

} // namespace Installazione
