#include "Carica_da_SSAM.h"
#include "Installazione.h"
#include "lettura/LetturaFile.h"
#include "app/MenuGE.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"

namespace Carica_da_SSAM {

namespace {

// The loaded data saved as a trajectory table where the user chooses.
void OffriConversione()
{
    TMenuGEN *m = MenuGEN;
    rtl::TDialogoFile *d = m->DialogoSalva;
    d->DefaultExt = QStringLiteral("*.txt");
    d->Filter = QStringLiteral("file di testo|*.txt");
    d->FileName = m->NomeDelFile;
    if (!d->Execute())
        return;
    try {
        rtl::SalvaRighe(d->FileName, CostruzioneArchivio::TabellaConvertita(m->Traiettorie));
    } catch (const rtl::Errore &e) {
        rtl::ShowMessage(e.message());
    }
}

} // namespace

void CaricaFileTraiettorie(const QString &path)
{
    CostruzioneArchivio::DatiArchivio d;
    if (!Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiFileSSAM, d))
        return;
    Installazione::InstallaArchivio(std::move(d), path);
    if (!MenuGEN->AnalisiMultipla)
        OffriConversione();
}

} // namespace Carica_da_SSAM
