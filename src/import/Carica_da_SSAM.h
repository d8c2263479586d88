#pragma once
// SSAM trajectory files, read for the main window to install, with the offer to save them
// as a trajectory table; the conversion's geometry is in the reader.
#include <QString>
#include <vector>
#include "lettura/CostruzioneArchivio.h"
#include "lettura/GeometriaSSAM.h"

namespace rtl {
class TDialogoFile;
}

namespace Carica_da_SSAM {

// All or nothing: a bad file is refused (CostruzioneArchivio::ErroreCaricamento) and gives
// nothing, so the current dataset stays.
CostruzioneArchivio::DatiArchivio LeggiFileTraiettorie(const QString &path);

// The installed data saved as a trajectory table where the user chooses, through the save
// dialog, proposing the dataset name.
void OffriConversione(rtl::TDialogoFile &d, const QString &nomeDataset,
                      const std::vector<ListaVeicoli> &traiettorie);

} // namespace Carica_da_SSAM
