/*
 * Reads a tab-separated trajectory table into an archive of vehicles grouped by instant. The first
 * line is skipped, and the second names the columns. Each name is matched exactly against a fixed
 * table that ties it to a vehicle field and a value type, and the matches form a schema. Missing
 * required columns stop the load with a message suggesting near-miss names, while a missing speed
 * column only adds a warning. After the third line, the data is split into blocks parsed on
 * several threads. The time step and duration are then checked and the vehicles placed into
 * instants by the archive builder.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include "LetturaFile.h"

namespace CostruzioneArchivio {

namespace {

// Picks which member pointer of a Colonna is used. Singolo writes one coordinate of a corner as
// Single, and NonLetta marks a recognised name whose field is never read.
enum class Tipo { Reale, Singolo, Intero, Booleano, Testo, NonLetta };
// A size of 0 or less, or a negative mass, comes from a sign error in a converter: it would give
// negative masses and energies.
enum class Vincolo { Nessuno, Positivo, NonNegativo };

// Only the pointer matching T is set. Spigolo and Y matter only for Singolo, and V only for Reale.
struct Colonna {
    const char *Nome;
    Tipo T;
    Real Veicolo::*R = nullptr;
    Integer Veicolo::*I = nullptr;
    bool Veicolo::*B = nullptr;
    QString Veicolo::*S = nullptr;
    int Spigolo = 0;
    bool Y = false;
    Vincolo V = Vincolo::Nessuno;
};

// Each helper fills only the pointer its type reads and leaves the others null. The remaining
// positional initialisers follow the member order of Colonna.
constexpr Colonna Reale(const char *n, Real Veicolo::*m, Vincolo v = Vincolo::Nessuno)
{
    return {n, Tipo::Reale, m, nullptr, nullptr, nullptr, 0, false, v};
}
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
// i from 0 to 3 indexes the four-corner array, and y chooses Y over X.
constexpr Colonna Spigolo(const char *n, int i, bool y)
{
    return {n, Tipo::Singolo, nullptr, nullptr, nullptr, nullptr, i, y};
}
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
    Reale("Lunghezza", &Veicolo::Lunghezza, Vincolo::Positivo),
    Reale("Larghezza", &Veicolo::Larghezza, Vincolo::Positivo),
    Reale("Altezza", &Veicolo::Altezza),
    Reale("Peso", &Veicolo::Peso, Vincolo::NonNegativo),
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
    Reale("Vehicle_Width", &Veicolo::VeicoloDisegno_Lunghezza, Vincolo::Positivo),
    Reale("Vehicle_Height", &Veicolo::VeicoloDisegno_Larghezza, Vincolo::Positivo),
    Reale("Vehicle_RotationAngle", &Veicolo::VeicoloDisegno_Angolo),
    Spigolo("Vehicle_Corner_TopRight_X", 1, false),
    Spigolo("Vehicle_Corner_TopRight_Y", 1, true),
    Spigolo("Vehicle_Corner_BottomRight_X", 2, false),
    Spigolo("Vehicle_Corner_BottomRight_Y", 2, true),
    Spigolo("Vehicle_Corner_BottomLeft_X", 3, false),
    Spigolo("Vehicle_Corner_BottomLeft_Y", 3, true),
};
// Sizes the position array, one slot per entry of Colonne.
constexpr int NumeroColonne = sizeof(Colonne) / sizeof(Colonne[0]);
// These indices hold only while istante and identificativo stay the first two entries of Colonne.
constexpr int ColIstante = 0, ColIdentificativo = 1;
// Speed is kept out of ColonneNecessarie: when it is absent the load goes on with a warning.
const char *const ColonnaVelocita = "Velocit\xC3\xA0";
// The columns without which every vehicle would be a point at the origin, in the order the
// missing-columns message names them.
const char *const ColonneNecessarie[] = {
    "identificativo",           "Vehicle_Corner_TopLeft_X",     "Vehicle_Corner_TopLeft_Y",
    "Vehicle_Width",            "Vehicle_Height",               "Vehicle_RotationAngle",
    "Vehicle_Corner_TopRight_X", "Vehicle_Corner_TopRight_Y",   "Vehicle_Corner_BottomRight_X",
    "Vehicle_Corner_BottomRight_Y", "Vehicle_Corner_BottomLeft_X", "Vehicle_Corner_BottomLeft_Y",
};

// Placed first in the missing-columns error, ahead of the file name and the list of columns
// actually missing.
const char *const MessaggioColonnaMancante =
    "Manca una delle colonne necessarie:\r\n"
    "identificativo,Velocita\r\n"
    "Vehicle_Corner_TopLeft_X,Vehicle_Corner_TopLeft_Y\r\n"
    "Vehicle_Width\tVehicle_Height,Vehicle_RotationAn\r\n"
    "Vehicle_Corner_TopRight_X,Vehicle_Corner_TopRight_Y,Vehicle_Corner_BottomRight_X,"
    "Vehicle_Corner_BottomRight_Y,Vehicle_Corner_BottomLeft_X,Vehicle_Corner_BottomLeft_Y\"";

using Voce = CostruttoreArchivio::Voce;

// A linear search by exact byte comparison, returning -1 when the name is absent. Every name
// passed in this file is an entry of Colonne, so the result is used directly as an index.
int IndiceColonna(const char *nome)
{
    for (int k = 0; k < NumeroColonne; ++k)
        if (std::strcmp(Colonne[k].Nome, nome) == 0)
            return k;
    return -1;
}

// A name as a user may have typed it: blanks around, another letter case, no accent.
QString NomeSenzaForma(const QString &nome)
{
    QString r;
    // NFD splits an accented letter into a base letter and a combining mark. Marks are dropped and
    // the rest case-folded, so " Velocità " becomes "velocita".
    for (const QChar c : nome.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toCaseFolded();
    return r;
}

// A line pointing out the fields of the names line that stand for the missing columns but are
// written otherwise; empty when there are none.
QString SuggerimentoNomi(const std::vector<Campo> &nomi, const QStringList &mancanti)
{
    QStringList coppie;
    // For each missing name, only the first field with the same folded form is reported. Names
    // with no such field add nothing.
    for (const QString &m : mancanti) {
        const QString forma = NomeSenzaForma(m);
        for (const Campo &c : nomi)
            if (NomeSenzaForma(c.Testo()) == forma) {
                coppie << QStringLiteral("\"%1\" per \"%2\"").arg(c.Citato(), m);
                break;
            }
    }
    if (coppie.isEmpty())
        return QString();
    return QStringLiteral("\r\nLa riga dei nomi (riga 2) ha %1: i nomi vanno scritti esattamente, con "
                          "le stesse maiuscole e minuscole e gli accenti.")
        .arg(coppie.join(QStringLiteral(", ")));
}

// A recognised column and the field index it has on every data line.
struct Letta {
    const Colonna *C;
    int Posizione;
};

// The columns read, found on the names line.
struct Schema {
    // Lette follows the order of Colonne, not that of the file.
    std::vector<Letta> Lette;
    // The highest field index read, or -1 while none is read. A line with more fields than this
    // needs no per-column length check.
    int UltimoCampo = -1;
    // Always set by the time data is read, since identificativo is a required column.
    int CampoIdentificativo = -1;
    bool ConGuidatore = false, ConModello = false;
};

// The data lines of one block, read into vehicles with their boxes and masses.
struct Blocco {
    // Inizio and Fine bound the block's bytes. Voci points into a vector owned by the caller, and
    // Esito holds the block's first fault for ControllaBlocco.
    const char *Inizio = nullptr, *Fine = nullptr;
    std::vector<Voce> *Voci = nullptr;
    EsitoBlocco Esito;
};

// Runs once per block on a worker thread, with that thread's own producer. Each data line becomes
// one vehicle.
void LeggiRighe(const Schema &schema, Blocco &blocco, rtl::ProduttoreOggetti<Veicolo> &produttore)
{
    static const QString nessuno = QStringLiteral("none");
    std::vector<Campo> campi;
    campi.reserve(64);
    Testi testi;
    // The reserve guesses one vehicle per 100 bytes plus 16, so a 10,000-byte block reserves 116
    // entries.
    blocco.Voci->reserve(static_cast<size_t>((blocco.Fine - blocco.Inizio) / 100 + 16));
    LeggiLinee(blocco.Inizio, blocco.Fine, blocco.Esito, [&](const char *b, const char *e, int n) {
        DividiCampi(b, e, '\t', true, campi);
        if (campi.empty())
            throw ErroreRiga{n, QStringLiteral("riga vuota")};
        // A short line is searched for the first read column, in schema order, whose field is
        // absent. With UltimoCampo 20 and 15 fields, the first column at index 15 or more is
        // named.
        if (static_cast<int>(campi.size()) <= schema.UltimoCampo) {
            for (const Letta &l : schema.Lette)
                if (l.Posizione >= static_cast<int>(campi.size()))
                    throw ErroreRiga{
                        n, QStringLiteral("la riga ha %1 campi, manca il campo della colonna \"%2\"")
                               .arg(campi.size())
                               .arg(QString::fromUtf8(l.C->Nome))};
        }
        rtl::PuntatoreOggetto<Veicolo> v = produttore.Nuovo();
        for (const Letta &l : schema.Lette) {
            const Campo &c = campi[static_cast<size_t>(l.Posizione)];
            bool ok = true;
            switch (l.C->T) {
            case Tipo::Reale: {
                // The field is parsed straight into the vehicle member the column points to.
                Real &x = (*v).*(l.C->R);
                ok = LeggiReale(c, ',', x);
                // Positivo is written as !(x > 0.0), so 0, negatives and NaN are all refused.
                // NonNegativo refuses only values below 0, so a mass of 0 passes.
                if (ok && (l.C->V == Vincolo::Positivo ? !(x > 0.0) : l.C->V == Vincolo::NonNegativo && x < 0.0))
                    throw ErroreRiga{
                        n, QStringLiteral("colonna \"%1\": %2 non è ammesso, %3")
                               .arg(QString::fromUtf8(l.C->Nome), c.Citato(),
                                    l.C->V == Vincolo::Positivo
                                        ? QStringLiteral("la misura deve essere maggiore di 0")
                                        : QStringLiteral("la massa non può essere negativa (0: stimata "
                                                         "dalla sagoma)"))};
                break;
            }
            case Tipo::Singolo: {
                Real x = 0;
                ok = LeggiReale(c, ',', x);
                // The coordinate is stored even when parsing failed, but the !ok test below then
                // refuses the line.
                TPointF &p = v->VeicoloDisegno_Vettore_Spigoli[static_cast<size_t>(l.C->Spigolo)];
                (l.C->Y ? p.Y : p.X) = static_cast<Single>(x);
                break;
            }
            case Tipo::Intero: ok = LeggiIntero(c, (*v).*(l.C->I)); break;
            case Tipo::Booleano: ok = LeggiBooleano(c, (*v).*(l.C->B)); break;
            // Text columns cannot fail, so ok stays true.
            case Tipo::Testo: (*v).*(l.C->S) = testi.Di(c); break;
            case Tipo::NonLetta: break;
            }
            if (!ok)
                throw ErroreRiga{n, QStringLiteral("colonna \"%1\": valore non valido \"%2\"")
                                        .arg(QString::fromUtf8(l.C->Nome), c.Citato())};
        }
        // Absent driver or model columns leave "none" in place of an empty text.
        if (!schema.ConGuidatore) v->Guidatore = nessuno;
        if (!schema.ConModello) v->Modello = nessuno;
        // The angle is normalised and the box computed from the four corners as read. StimaPeso
        // runs after every column, sizes and Peso included, has been filled.
        v->VeicoloDisegno_Angolo = NormaAngolo(v->VeicoloDisegno_Angolo);
        CalcolaIngombro(v->VeicoloDisegno_Vettore_Spigoli, v->VeicoloDisegno_Spigolo_Max,
                        v->VeicoloDisegno_Spigolo_Min);
        StimaPeso(*v);
        // The key is the identificativo field's text as written, not the parsed integer.
        blocco.Voci->push_back(
            {testi.Di(campi[static_cast<size_t>(schema.CampoIdentificativo)]), std::move(v)});
    });
}

} // namespace

DatiArchivio LeggiTabellaTraiettorie(const QByteArray &dati, const QString &percorso)
{
    ControllaUtf8(dati, percorso);
    LettoreRighe righe(dati);
    const char *b = nullptr, *e = nullptr;
    std::vector<Campo> campi;
    campi.reserve(64);

    if (!righe.Prossima(b, e) || !righe.Prossima(b, e))
        Rifiuta(percorso, righe.Numero() + 1, QStringLiteral("manca la riga dei nomi delle colonne"));

    // A repeated name keeps its last position.
    std::array<int, NumeroColonne> posizione;
    // -1 marks a recognised column that the names line lacks.
    posizione.fill(-1);
    DividiCampi(b, e, '\t', true, campi);
    for (int j = 0; j < static_cast<int>(campi.size()); ++j)
        for (int k = 0; k < NumeroColonne; ++k)
            if (campi[j].Uguale(Colonne[k].Nome))
                posizione[k] = j;

    QStringList mancanti;
    for (const char *nome : ColonneNecessarie)
        if (posizione[static_cast<size_t>(IndiceColonna(nome))] < 0)
            mancanti << QString::fromUtf8(nome);
    if (!mancanti.isEmpty()) {
        if (posizione[ColIstante] < 0)
            mancanti.prepend(QStringLiteral("istante"));
        const QString motivo = (mancanti.size() == 1 ? QStringLiteral("manca la colonna: ")
                                                     : QStringLiteral("mancano le colonne: ")) +
                               mancanti.join(QStringLiteral(", "));
        QString m = QString::fromUtf8(MessaggioColonnaMancante) + QStringLiteral("\r\nNel file ") +
                    percorso + QLatin1Char(' ') + motivo;
        // the speed column, although not refused, is pointed out at the same time
        if (posizione[static_cast<size_t>(IndiceColonna(ColonnaVelocita))] < 0)
            m += SuggerimentoNomi(campi, mancanti + QStringList{QString::fromUtf8(ColonnaVelocita)});
        else
            m += SuggerimentoNomi(campi, mancanti);
        // A single field on the names line means no tab was found, so another separator was likely
        // used.
        if (campi.size() == 1)
            m += QStringLiteral("\r\nLa riga dei nomi (riga 2) ha un solo campo: le colonne devono essere "
                                "separate da tabulazioni, non da \";\" o \",\".");
        // Carries the full message and the short reason separately.
        throw ErroreCaricamento(m, motivo);
    }
    if (posizione[ColIstante] < 0)
        Rifiuta(percorso, 2, QStringLiteral("manca la colonna \"istante\""));
    QStringList avvisi;
    // A missing speed only warns, with a spelling suggestion when a field resembles the name.
    if (posizione[static_cast<size_t>(IndiceColonna(ColonnaVelocita))] < 0)
        avvisi << QStringLiteral("ATTENZIONE.\r\nNel file %1 manca la colonna \"%2\": tutte le velocità "
                                 "valgono 0, e con esse le energie degli urti tra veicoli.")
                          .arg(percorso, QString::fromUtf8(ColonnaVelocita)) +
                      SuggerimentoNomi(campi, {QString::fromUtf8(ColonnaVelocita)});

    Schema schema;
    // NonLetta columns stay out of the schema, so their fields are neither read nor counted in
    // UltimoCampo. A line missing only such a field is accepted.
    for (int k = 0; k < NumeroColonne; ++k)
        if (posizione[k] >= 0 && Colonne[k].T != Tipo::NonLetta) {
            schema.Lette.push_back({&Colonne[k], posizione[k]});
            schema.UltimoCampo = std::max(schema.UltimoCampo, posizione[k]);
        }
    schema.CampoIdentificativo = posizione[ColIdentificativo];
    for (const Letta &l : schema.Lette) {
        // This compares member pointers. Non-text columns have S null, so only the driver and
        // model entries can set these flags.
        schema.ConGuidatore = schema.ConGuidatore || l.C->S == &Veicolo::Guidatore;
        schema.ConModello = schema.ConModello || l.C->S == &Veicolo::Modello;
    }

    // The third line holds units. When it is absent, the data range below starts at the current
    // reading position.
    righe.Prossima(b, e);   // units, not read

    // The data lines are read in blocks on a few threads; the first fault in file order wins.
    const auto parti = DividiInBlocchi(righe.Posizione(), dati.constData() + dati.size());
    // Each block gets its own vector, so threads share no container. Taken in block order, the
    // vectors follow file order.
    std::vector<std::vector<Voce>> voci(parti.size());
    std::vector<Blocco> blocchi;
    for (size_t k = 0; k < parti.size(); ++k)
        blocchi.push_back(Blocco{parti[k].first, parti[k].second, &voci[k], {}});
    {
        // One producer per thread index filo. The scope ends the producer vector before any result
        // is examined.
        std::vector<rtl::ProduttoreOggetti<Veicolo>> produttori(NumeroFili(blocchi.size()));
        EseguiInParallelo(blocchi.size(), [&](size_t k, size_t filo) {
            LeggiRighe(schema, blocchi[k], produttori[filo]);
        });
    }
    int primaRiga = righe.Numero();
    const int rigaPrimoVeicolo = primaRiga + 1;   // every data line holds one vehicle
    const Veicolo *primo = nullptr;
    for (const Blocco &x : blocchi) {
        // Blocks are checked in file order, so the earliest fault in the file is the one reported.
        ControllaBlocco(x.Esito, primaRiga, percorso);
        if (!primo && !x.Voci->empty())
            primo = x.Voci->front().V.get();
    }
    if (!primo)
        Rifiuta(percorso, 4, QStringLiteral("nessuna riga di dati"));

    // Time step: the first time larger than the first line's, minus the first line's.
    Real dt = -1.0;
    // Written as an immediately called lambda so the return leaves both loops at once. Times 2.0,
    // 2.0, 2.5 give dt = 0.5.
    [&] {
        for (const auto &gruppo : voci)
            for (const Voce &v : gruppo) {
                const Real t = v.V->istante;
                if (dt < 0.0)
                    dt = t;
                else if (t > dt) {
                    dt = t - dt;
                    return;
                }
            }
    }();
    ControllaPasso(dt, percorso);
    const TempoLetto primoTempo{primo->istante, rigaPrimoVeicolo};
    TempoLetto ultimo = primoTempo;
    {
        // Line numbers are rebuilt by counting vehicles in order, one per line. PiuTardi keeps the
        // later time together with its line.
        int riga = rigaPrimoVeicolo;
        for (const auto &gruppo : voci)
            for (const Voce &x : gruppo)
                PiuTardi(ultimo, {x.V->istante, riga++});
    }
    ControllaDurata(dt, primoTempo, ultimo, percorso);

    // The builder starts from the first vehicle's time, the same start used for dt.
    CostruttoreArchivio archivio(dt, primo->istante, percorso);
    std::vector<CostruttoreArchivio::Tratto> tratti;
    size_t i = 0;
    for (const auto &gruppo : voci)
        for (const Voce &v : gruppo) {
            const int riga = rigaPrimoVeicolo + static_cast<int>(i);
            archivio.Colloca(v.V->istante, riga);
            // A new stretch starts whenever the builder's current instant changes. Times 0, 0 and
            // 0.5 give stretches starting at vehicles 0 and 2.
            if (tratti.empty() || tratti.back().Istante != archivio.IstanteCorrente())
                tratti.push_back({i, archivio.IstanteCorrente(), riga});
            ++i;
        }
    // No completion callback is passed: boxes and masses were already computed while parsing.
    archivio.Riempi(voci, tratti, nullptr, nullptr);
    DatiArchivio d = archivio.Completa();
    // The missing-speed warning, when present, travels with the archive.
    d.Avvisi = std::move(avvisi);
    return d;
}

} // namespace CostruzioneArchivio
