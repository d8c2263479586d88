#pragma once
// Handing a finished load over to the main window, all at once.
#include <QByteArray>
#include <QString>
#include "CostruzioneArchivio.h"

namespace Installazione {

// The file's bytes; on failure shows the message and returns false.
bool LeggiFile(const QString &percorso, QByteArray &dati);

// Dataset name, caption, file list, store, work area, drawing sizes, decimal comma,
// then the interval warning. The scale text is converted before anything changes.
void InstallaArchivio(CostruzioneArchivio::DatiArchivio &&d, const QString &percorso);

} // namespace Installazione
