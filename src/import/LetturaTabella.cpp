#include <algorithm>
#include <array>
#include "LetturaFile.h"

namespace CostruzioneArchivio {

namespace {

enum class Tipo { Reale, Singolo, Intero, Booleano, Testo, NonLetta };

// One recognised column: its name, how to parse it and the member it fills. Only the pointer that
// matches T is set; Singolo columns write the x or y of corner Spigolo instead.
struct Colonna {
    const char *Nome;
    Tipo T;
    Real Veicolo::*R = nullptr;
    Integer Veicolo::*I = nullptr;
    bool Veicolo::*B = nullptr;
    QString Veicolo::*S = nullptr;
    int Spigolo = 0;
    bool Y = false;
};

// These helpers fill the aggregate by position, so the member pointers they skip stay null.
constexpr Colonna Reale(const char *n, Real Veicolo::*m) { return {n, Tipo::Reale, m}; }
constexpr Colonna Intero(const char *n, Integer Veicolo::*m)
{
    return {n, Tipo::Intero, nullptr, m};
}
constexpr Colonna Booleano(const char *n, bool Veicolo::*m)
{
    return {n, Tipo::Booleano, nullptr, nullptr, m};
}
constexpr Colonna Testo(const char *n, QString Veicolo::*m)
{
    return {n, Tipo::Testo, nullptr, nullptr, nullptr, m};
}
constexpr Colonna Spigolo(const char *n, int i, bool y)
{
    return {n, Tipo::Singolo, nullptr, nullptr, nullptr, nullptr, i, y};
}
// Columns named only so they are recognised; their fields are never read.
constexpr Colonna NonLetta(const char *n) { return {n, Tipo::NonLetta}; }

// Recognised columns in the order their fields are filled.
const Colonna Colonne[] = {
    Reale("istante", &Veicolo::istante),
    Intero("identificativo", &Veicolo::identificativo),
    Intero("Percorso", &Veicolo::NumeroPercorso),
    Intero("Veicolo", &Veicolo::NumeroVeicolo),
    Intero("Arco_Nodo_Iniziale", &Veicolo::Arco_NodoIniziale),
    Intero("Arco_Nodo_Finale", &Veicolo::Arco_NodoFinale),
    Intero("Corsia", &Veicolo::Corsia),
    Intero("Percorso_Nodo_Iniziale", &Veicolo::Percorso_NodoIniziale),
    Intero("Percorso_Nodo_Finale", &Veicolo::Percorso_NodoFinale),
    Intero("Nodo_attuale", &Veicolo::Percorso_NodoAttuale),
    NonLetta("Attraversato_al_tempo"),
    Booleano("In_sorpasso", &Veicolo::InSorpasso),
    Intero("Numero_di_sorpassi", &Veicolo::NumeroDiSorpassi),
    Booleano("incidentato", &Veicolo::incidentato),
    Testo("Guidatore", &Veicolo::Guidatore),
    Reale("Aggressivit\xC3\xA0", &Veicolo::Aggressivita),
    Intero("Tipo_di_flotta", &Veicolo::TipoDiFlotta),
    Testo("Modello", &Veicolo::Modello),
    Reale("Accelerazione", &Veicolo::Accelerazione),
    Reale("Velocit\xC3\xA0", &Veicolo::Velocita),
    Reale("Spazio_percorso", &Veicolo::SpazioPercorso),
    Reale("Spazio_precedente", &Veicolo::SpazioPrecedente),
    Reale("Spazio_in_DT", &Veicolo::SpazioInDT),
    Reale("Fattore_di_aderenza", &Veicolo::FattoreAderenza),
    Testo("distanza_fra_veicoli", &Veicolo::distanza_veicoli),
    Reale("distanza_di_sicurezza", &Veicolo::distanza_sicurezza),
    Reale("Accelerazione_Max", &Veicolo::AccelMax),
    Reale("Decelerazione_Max", &Veicolo::DecelMax),
    Reale("Velocit\xC3\xA0_Max", &Veicolo::VelocitaMax),
    Reale("Lunghezza", &Veicolo::Lunghezza),
    Reale("Larghezza", &Veicolo::Larghezza),
    Reale("Altezza", &Veicolo::Altezza),
    Reale("Peso", &Veicolo::Peso),
    Reale("Emissioni", &Veicolo::CO2),
    Reale("Consumo_base", &Veicolo::ConsumoBase),
    Reale("Tempo_da_fermo", &Veicolo::TempoDaFermo),
    Reale("distanza_di_sorpasso", &Veicolo::distanza_sorpasso),
    Reale("distanza_di_inserimento", &Veicolo::distanza_inserimento),
    NonLetta("Consumo"),
    Booleano("GNSS", &Veicolo::GNSS),
    Reale("GNSS_X", &Veicolo::GNSS_X),
    Reale("GNSS_Y", &Veicolo::GNSS_Y),
    Reale("GNSS_Accuratezza", &Veicolo::GNSS_Accuratezza),
    NonLetta("GNSS_Longitudine"),
    NonLetta("GNSS_Latitudine"),
    Reale("GNSS_Errore_Distanza", &Veicolo::GNSS_Distanza),
    Reale("GNSS_Errore_Angolo", &Veicolo::GNSS_Angolo),
    Spigolo("Vehicle_Corner_TopLeft_X", 0, false),
    Spigolo("Vehicle_Corner_TopLeft_Y", 0, true),
    Reale("Vehicle_Width", &Veicolo::VeicoloDisegno_Lunghezza),
    Reale("Vehicle_Height", &Veicolo::VeicoloDisegno_Larghezza),
    Reale("Vehicle_RotationAngle", &Veicolo::VeicoloDisegno_Angolo),
    Spigolo("Vehicle_Corner_TopRight_X", 1, false),
    Spigolo("Vehicle_Corner_TopRight_Y", 1, true),
    Spigolo("Vehicle_Corner_BottomRight_X", 2, false),
    Spigolo("Vehicle_Corner_BottomRight_Y", 2, true),
    Spigolo("Vehicle_Corner_BottomLeft_X", 3, false),
    Spigolo("Vehicle_Corner_BottomLeft_Y", 3, true),
};
constexpr int NumeroColonne = sizeof(Colonne) / sizeof(Colonne[0]);
// Indices into both Colonne and posizione, so these two entries must stay first in Colonne.
constexpr int ColIstante = 0, ColIdentificativo = 1;

// Shown when the identificativo column is missing.
const char *const MessaggioColonnaMancante =
    "Manca una delle colonne necessarie:\r\n"
    "identificativo,Velocita\r\n"
    "Vehicle_Corner_TopLeft_X,Vehicle_Corner_TopLeft_Y\r\n"
    "Vehicle_Width\tVehicle_Height,Vehicle_RotationAn\r\n"
    "Vehicle_Corner_TopRight_X,Vehicle_Corner_TopRight_Y,Vehicle_Corner_BottomRight_X,"
    "Vehicle_Corner_BottomRight_Y,Vehicle_Corner_BottomLeft_X,Vehicle_Corner_BottomLeft_Y\"";

// A parsed vehicle with its key, held until the time step is known.
struct Voce {
    QString Chiave;
    std::unique_ptr<Veicolo> V;
};

// A read column and its field index in this file.
struct Letta {
    const Colonna *C;
    int Posizione;
};

} // namespace

DatiArchivio LeggiTabellaTraiettorie(const QByteArray &dati, const QString &percorso)
{
    LettoreRighe righe(dati);
    const char *b = nullptr, *e = nullptr;
    std::vector<Campo> campi;
    campi.reserve(64);

    if (!righe.Prossima(b, e) || !righe.Prossima(b, e))
        Rifiuta(percorso, righe.Numero() + 1, QStringLiteral("manca la riga dei nomi delle colonne"));

    // A repeated name keeps its last position.
    std::array<int, NumeroColonne> posizione;
    posizione.fill(-1);
    DividiCampi(b, e, '\t', true, campi);
    // Every field is compared with every recognised name; a field that matches none, such as an
    // extra note column, is ignored.
    for (int j = 0; j < static_cast<int>(campi.size()); ++j)
        for (int k = 0; k < NumeroColonne; ++k)
            if (campi[j].Uguale(Colonne[k].Nome))
                posizione[k] = j;

    // Thrown directly with the fixed message, not through Rifiuta.
    if (posizione[ColIdentificativo] < 0)
        throw ErroreCaricamento(QString::fromUtf8(MessaggioColonnaMancante));
    if (posizione[ColIstante] < 0)
        Rifiuta(percorso, 2, QStringLiteral("manca la colonna \"istante\""));

    std::vector<Letta> lette;
    int ultimoCampo = -1;
    // Lette follows the order of Colonne, so fields are filled in that order whatever their place
    // in the file. ultimoCampo is the highest field index any read column needs.
    for (int k = 0; k < NumeroColonne; ++k)
        if (posizione[k] >= 0 && Colonne[k].T != Tipo::NonLetta) {
            lette.push_back({&Colonne[k], posizione[k]});
            ultimoCampo = std::max(ultimoCampo, posizione[k]);
        }
    // The defaults below apply only when the column is absent; a column that is present but empty
    // keeps its empty text.
    const bool conGuidatore = std::any_of(lette.begin(), lette.end(), [](const Letta &l) {
        return l.C->S == &Veicolo::Guidatore; });
    const bool conModello = std::any_of(lette.begin(), lette.end(), [](const Letta &l) {
        return l.C->S == &Veicolo::Modello; });
    static const QString nessuno = QStringLiteral("none");

    righe.Prossima(b, e);   // units, not read

    Testi testi;
    std::vector<Voce> voci;
    // Capacity guessed at about 100 bytes a line; it only spares reallocations.
    voci.reserve(static_cast<size_t>(dati.size() / 100 + 16));
    while (righe.Prossima(b, e)) {
        const int n = righe.Numero();
        DividiCampi(b, e, '\t', true, campi);
        if (campi.empty())
            Rifiuta(percorso, n, QStringLiteral("riga vuota"));
        // A cheap length test first; only a line too short for the farthest read column is
        // searched for the column it lacks, so the message can name it.
        if (static_cast<int>(campi.size()) <= ultimoCampo) {
            for (const Letta &l : lette)
                if (l.Posizione >= static_cast<int>(campi.size()))
                    Rifiuta(percorso, n,
                            QStringLiteral("la riga ha %1 campi, manca il campo della colonna \"%2\"")
                                .arg(campi.size()).arg(QString::fromUtf8(l.C->Nome)));
        }
        auto v = std::make_unique<Veicolo>();
        for (const Letta &l : lette) {
            const Campo &c = campi[static_cast<size_t>(l.Posizione)];
            bool ok = true;
            switch (l.C->T) {
            // Writes straight into the vehicle's member through the member pointer, with a decimal
            // comma.
            case Tipo::Reale: ok = LeggiReale(c, ',', (*v).*(l.C->R)); break;
            // Corners are parsed as Real, narrowed to Single and stored in the x or y that the
            // column names.
            case Tipo::Singolo: {
                Real x = 0;
                ok = LeggiReale(c, ',', x);
                TPointF &p = v->VeicoloDisegno_Vettore_Spigoli[static_cast<size_t>(l.C->Spigolo)];
                (l.C->Y ? p.Y : p.X) = static_cast<Single>(x);
                break;
            }
            case Tipo::Intero: ok = LeggiIntero(c, (*v).*(l.C->I)); break;
            case Tipo::Booleano: ok = LeggiBooleano(c, (*v).*(l.C->B)); break;
            // Text columns always succeed.
            case Tipo::Testo: (*v).*(l.C->S) = testi.Di(c); break;
            case Tipo::NonLetta: break;
            }
            // Any value that fails to parse refuses the whole file, naming the column and the
            // field text.
            if (!ok)
                Rifiuta(percorso, n,
                        QStringLiteral("colonna \"%1\": valore non valido \"%2\"")
                            .arg(QString::fromUtf8(l.C->Nome), c.Testo()));
        }
        if (!conGuidatore) v->Guidatore = nessuno;
        if (!conModello) v->Modello = nessuno;
        // The angle read from the table is normalised here; the SSAM reader normalises its own
        // computed angle.
        v->VeicoloDisegno_Angolo = NormalizzaAngolo(v->VeicoloDisegno_Angolo);
        voci.push_back({testi.Di(campi[static_cast<size_t>(posizione[ColIdentificativo])]),
                        std::move(v)});
    }
    if (voci.empty())
        Rifiuta(percorso, 4, QStringLiteral("nessuna riga di dati"));

    // Time step: the first time larger than the first line's, minus the first line's.
    Real dt = -1.0;
    // Times not above the first line's are passed over: 5, 5, 5.2 give dt=0.2.
    for (const Voce &x : voci) {
        const Real t = x.V->istante;
        if (dt < 0.0)
            dt = t;
        else if (t > dt) {
            dt = t - dt;
            break;
        }
    }
    ControllaPasso(dt, percorso);
    // The last instant is the latest by PiuTardi over all lines, not simply the final line.
    Real ultimo = voci.front().V->istante;
    for (const Voce &x : voci)
        ultimo = PiuTardi(ultimo, x.V->istante);
    ControllaDurata(dt, voci.front().V->istante, ultimo, percorso);

    // The store starts at the first line's time, which need not be the earliest.
    CostruttoreArchivio archivio(dt, voci.front().V->istante);
    // Each vehicle is placed at its own time before it is added, so lines need not be grouped by
    // instant. StimaPeso runs after Ingombro and before Aggiungi takes ownership.
    for (Voce &x : voci) {
        Veicolo &v = *x.V;
        archivio.Colloca(v.istante);
        archivio.Ingombro(v);
        StimaPeso(v);
        archivio.Aggiungi(x.Chiave, std::move(x.V));
    }
    return archivio.Completa();
}

} // namespace CostruzioneArchivio
