#include "Carica_Ostacoli.h"
#include <QLineEdit>
#include "Installazione.h"
#include "lettura/LetturaFile.h"
#include "app/MenuGE.h"
#include "rtl/Interfaccia.h"
#include "windows/Animazion.h"

namespace Carica_Ostacoli {

void CaricaFileOstacoli(const QString &path)
{
    CostruzioneArchivio::DatiRete rete;
    if (!Installazione::LeggiDati(path, &CostruzioneArchivio::LeggiFileRete, rete))
        return;
    TMenuGEN *m = MenuGEN;
    const Real s = rtl::StrToFloat(m->scala_TXT->text());
    m->Ostacoli = std::move(rete.Ostacoli);
    m->Archi = std::move(rete.Archi);
    m->scala = s;
    const Single w = static_cast<Single>(m->AreaLavoroX * s);
    const Single h = static_cast<Single>(m->AreaLavoroY * s);
    m->Disegno_IMG->ImpostaDimensioni(w, h);
    m->Sbandamenti_IMG->ImpostaDimensioni(w, h);
    Animazione->DisegnaOstacoli();
    Animazione->DisegnaArchi();
}

} // namespace Carica_Ostacoli
