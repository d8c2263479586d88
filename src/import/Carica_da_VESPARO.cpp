#include "Carica_da_VESPARO.h"
#include "Installazione.h"
#include "LetturaFile.h"
#include "rtl/Interfaccia.h"

namespace Carica_da_VESPARO {

void CaricaFileTraiettorie(const QString &path)
{
    QByteArray dati;
    if (!Installazione::LeggiFile(path, dati))
        return;
    CostruzioneArchivio::DatiArchivio d;
    try {
        d = CostruzioneArchivio::LeggiTabellaTraiettorie(dati, path);
    } catch (const CostruzioneArchivio::ErroreCaricamento &e) {
        rtl::ShowMessage(e.message());
        return;
    }
    dati.clear();
    Installazione::InstallaArchivio(std::move(d), path);
}

} // namespace Carica_da_VESPARO
