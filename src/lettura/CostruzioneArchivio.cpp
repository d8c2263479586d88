/*
 * Builds the per-instant trajectory store from times and vehicles already parsed, and refuses bad
 * input by throwing ErroreCaricamento through Rifiuta. The free checks (UTF-8, step, duration) run
 * before the builder exists. CostruttoreArchivio is then used in a fixed order: the constructor
 * opens the leading empty instants, Colloca is called for each time read in file order to open
 * instants on a grid of whole steps, Riempi moves the vehicles from the read blocks into those
 * instants on several threads while collecting the bounding extremes, and Completa fills empty
 * instants and hands everything over as DatiArchivio. ControllaAreaDiLavoro and AvvisoIntervalli
 * work on that result.
 */
#include "CostruzioneArchivio.h"
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>
#include "rtl/FileTesto.h"
#include "rtl/Parallelo.h"
#include "rtl/Memoria.h"
#include "rtl/Numeri.h"
#include "rtl/TestoVisibile.h"

namespace CostruzioneArchivio {

namespace {

QString RigaDelProblema(int riga, const QString &problema)
{
    // A line of 0 or less adds no prefix, so the problem text is shown alone.
    return riga > 0 ? QStringLiteral("riga %1: ").arg(riga) + problema : problema;
}

QString MessaggioErrore(const QString &percorso, int riga, const QString &problema)
{
    return QStringLiteral("Impossibile caricare il file:\r\n") + percorso + QStringLiteral("\r\n") +
           RigaDelProblema(riga, problema) + QStringLiteral("\r\nI dati caricati prima restano invariati.");
}

} // namespace

void Rifiuta(const QString &percorso, int riga, const QString &problema)
{
    QString motivo = RigaDelProblema(riga, problema);
    // Cuts the reason at the first CR or LF so that it stays on one line; the full multi-line
    // problem still goes into the message box text.
    motivo.truncate(std::find_if(motivo.cbegin(), motivo.cend(),
                                 [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }) -
                    motivo.cbegin());
    throw ErroreCaricamento(MessaggioErrore(percorso, riga, problema), motivo);
}

QString NomeDataset(const QString &percorso)
{
    const QString nome = QFileInfo(percorso).fileName();
    // A name of four characters or fewer gives an empty string; "a.txt" gives "a".
    return nome.size() > 4 ? nome.left(nome.size() - 4) : QString();
}

QString CartellaDi(const QString &percorso)
{
    QString c = QFileInfo(percorso).path();
    // Trailing separators are dropped, but a lone "/" is kept because the size must stay above 1.
    while (c.size() > 1 && c.endsWith(QLatin1Char('/')))
        c.chop(1);
    return c;
}

void ControllaUtf8(const QByteArray &dati, const QString &percorso)
{
    const qsizetype errato = rtl::PrimoByteNonUtf8(dati);
    if (errato < 0)
        return;
    // Line ends counted as the line reader does: LF, CR LF or CR.
    int riga = 1;
    // A CR counts only when not followed by LF, so CR LF is one line end counted at its LF; dati[k
    // + 1] stays in range because k + 1 is at most errato.
    for (qsizetype k = 0; k < errato; ++k)   // the invalid byte is never a line feed
        if (dati[k] == '\n' || (dati[k] == '\r' && dati[k + 1] != '\n'))
            ++riga;
    // The byte is shown as two uppercase hex digits, with a leading zero below 0x10.
    const auto byte = static_cast<unsigned char>(dati[errato]);
    Rifiuta(percorso, riga,
            QStringLiteral("byte 0x%1 non valido: il file deve essere in UTF-8, o in UTF-16 con "
                           "indicatore d'ordine dei byte (BOM)")
                .arg(QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
}

void ControllaPasso(Real dt, const QString &percorso)
{
    // Written as a negated comparison so that a NaN step is refused too.
    if (!(dt > 0.0))
        Rifiuta(percorso, 0,
                QStringLiteral("passo temporale non valido (%1): i tempi devono crescere da un "
                               "istante al successivo")
                    .arg(rtl::FloatToStr(dt, QLatin1Char(','))));
}

void ControllaDurata(Real dt, TempoLetto primo, TempoLetto ultimo, const QString &percorso)
{
    // Starts the span at 0 unless the first time is negative, because the constructor opens empty
    // instants from 0 up to a positive first time.
    const Real inizio = primo.Tempo < 0.0 ? primo.Tempo : 0.0;   // leading instants start at 0
    const Real ampiezza = std::max(std::fabs(inizio), std::fabs(ultimo.Tempo));
    // The second test refuses a magnitude so large that adding dt leaves it unchanged, which would
    // stop Colloca from advancing; a NaN fails both tests. With dt 0.1 and a last time of 120005
    // the span needs 1200050 instants, above the default limit of 1000000.
    if ((ultimo.Tempo - inizio) / dt <= MassimoIstanti && ampiezza + dt > ampiezza)
        return;
    // The first time alone is too far from 0 when it needs too many instants before it.
    const bool colpaDelPrimo = !(std::fabs(primo.Tempo) / dt <= MassimoIstanti) ||
                               !(std::fabs(primo.Tempo) + dt > std::fabs(primo.Tempo));
    const TempoLetto &t = colpaDelPrimo ? primo : ultimo;
    const QChar virgola = QLatin1Char(',');
    Rifiuta(percorso, t.Riga,
            QStringLiteral("il tempo %1 con il passo %2 richiede più di %3 istanti (dal primo "
                           "tempo %4 all'ultimo %5)")
                .arg(rtl::FloatToStr(t.Tempo, virgola), rtl::FloatToStr(dt, virgola),
                     rtl::FloatToStr(MassimoIstanti, virgola), rtl::FloatToStr(primo.Tempo, virgola),
                     rtl::FloatToStr(ultimo.Tempo, virgola)));
}

CostruttoreArchivio::CostruttoreArchivio(Real dt, Real primoTempo, const QString &percorso)
    : Percorso(percorso), Dt(dt), Eps(std::fabs(dt) / 1000.0)
{
    if (primoTempo > 0.0) {
        // With dt 0.5 and a first time of 1.5, this opens instants for 0, 0.5 and 1.0; the first
        // Colloca then opens the fourth, for 1.5. A first time of 0 or less opens none.
        for (Real t = 0.0; t < primoTempo - Eps; t += Dt)
            ApriIstante();
    }
    T = primoTempo;
}

void CostruttoreArchivio::ApriIstante()
{
    // instants usually hold about as many vehicles as the one before
    const int previsti = Traiettorie.empty() ? 0 : Traiettorie.back().Count();
    Traiettorie.emplace_back();
    Traiettorie.back().Reserve(previsti);
}

void CostruttoreArchivio::Colloca(Real t, int riga)
{
    const QChar virgola = QLatin1Char(',');
    // The first time opens the first instant and becomes the origin of the step grid, overriding
    // the first time given to the constructor.
    if (Primo) {
        Primo = false;
        ApriIstante();
        T = TempoIstante = Origine = t;
        return;
    }
    // A time within Eps of the current grid time stays in the current instant; only a time earlier
    // than the one that opened the instant is refused.
    if (t <= T + Eps) {
        if (t < TempoIstante - Eps)
            Rifiuta(Percorso, 0,
                    QStringLiteral("il tempo %1 alla riga %2 è minore di %3: le righe devono "
                                   "essere in ordine di tempo")
                        .arg(rtl::FloatToStr(t, virgola))
                        .arg(riga)
                        .arg(rtl::FloatToStr(TempoIstante, virgola)));
        return;
    }
    // The two grid points around t; with origin 0, step 0.5 and t 1.0004 they are 1.0 and 1.5, and
    // 0.0004 is within Eps 0.0005, so t is accepted.
    const Real passi = std::floor((t - Origine) / Dt);
    const Real prima = Origine + passi * Dt, dopo = Origine + (passi + 1) * Dt;
    if (!(t - prima <= Eps || dopo - t <= Eps))
        Rifiuta(Percorso, riga,
                QStringLiteral("il tempo %1 non cade su un istante: dal primo tempo %2 i tempi "
                               "avanzano a passi di %3, e i due istanti più vicini sono %4 e %5. "
                               "Il passo non può cambiare all'interno di un file.")
                    .arg(rtl::FloatToStr(t, virgola), rtl::FloatToStr(Origine, virgola),
                         rtl::FloatToStr(Dt, virgola), rtl::FloatToStr(prima, virgola),
                         rtl::FloatToStr(dopo, virgola)));
    TempoIstante = t;
    // Opens at least one instant and keeps stepping until the next grid point would pass t. With T
    // 0, step 0.5 and t 1.5 it opens instants for 0.5, 1.0 and 1.5, the first two left empty.
    // ControllaDurata bounds how many steps this can take.
    do {
        T += Dt;
        ApriIstante();
    } while (!(T + Dt > t + Eps));
}

namespace {

// The furthest corners one thread has seen, each with its line; on a tie the earlier line.
struct Estremi {
    Estremo MassimoX{-HUGE_VAL, 0}, MassimoY{-HUGE_VAL, 0}, MinimoX{HUGE_VAL, 0}, MinimoY{HUGE_VAL, 0};
    static void Oltre(Estremo &e, Real v, int riga, bool maggiore)
    {
        // Preferring the earlier line on equal values makes the result independent of how vehicles
        // are shared among threads.
        if ((maggiore ? v > e.Valore : v < e.Valore) || (v == e.Valore && riga < e.Riga))
            e = {v, riga};
    }
    void Aggiungi(const Veicolo &v, int riga)
    {
        Oltre(MassimoX, v.VeicoloDisegno_Spigolo_Max.X, riga, true);
        Oltre(MassimoY, v.VeicoloDisegno_Spigolo_Max.Y, riga, true);
        Oltre(MinimoX, v.VeicoloDisegno_Spigolo_Min.X, riga, false);
        Oltre(MinimoY, v.VeicoloDisegno_Spigolo_Min.Y, riga, false);
    }
    void Aggiungi(const Estremi &e)
    {
        for (auto [mio, altro, maggiore] : {std::tuple{&MassimoX, &e.MassimoX, true},
                                             std::tuple{&MassimoY, &e.MassimoY, true},
                                             std::tuple{&MinimoX, &e.MinimoX, false},
                                             std::tuple{&MinimoY, &e.MinimoY, false}})
            if (altro->Riga > 0)
                Oltre(*mio, altro->Valore, altro->Riga, maggiore);
    }
};

// Positions of the first key of the list that repeats an earlier one, and of that earlier one.
std::optional<std::pair<int, int>> PrimaChiaveRipetuta(const ListaVeicoli &lista,
                                                       std::vector<std::pair<size_t, int>> &hash)
{
    // The buffer belongs to one thread and is reused from instant to instant, so its memory is not
    // allocated again for each list.
    hash.clear();
    for (int j = 0; j < lista.Count(); ++j)
        hash.emplace_back(qHash(lista.Strings(j)), j);
    // Sorting the (hash, position) pairs puts equal hashes side by side with their positions
    // ascending.
    std::sort(hash.begin(), hash.end());
    std::optional<std::pair<int, int>> primo;
    for (size_t k = 1; k < hash.size(); ++k) {
        if (hash[k].first != hash[k - 1].first)
            continue;
        // Walks back through the entries with the same hash, comparing the keys themselves because
        // different keys can share a hash; the first match is the nearest earlier copy.
        for (size_t m = k; m-- > 0 && hash[m].first == hash[k].first;)
            if (lista.Strings(hash[m].second) == lista.Strings(hash[k].second)) {
                // Keeps the repeat that comes first in the list. For keys A, B, A, A, the pairs
                // found are (2, 0) and (3, 2), and (2, 0) is returned.
                if (!primo || hash[k].second < primo->first)
                    primo = {hash[k].second, hash[m].second};
                break;
            }
    }
    return primo;
}

// The first duplicate found by one job: its line, the line of its earlier copy, its key and its
// time.
struct Ripetizione {
    int Riga, RigaPrima;
    QString Chiave;
    Real Tempo;
};

} // namespace

void CostruttoreArchivio::Riempi(std::vector<std::vector<Voce>> &blocchi,
                                 const std::vector<Tratto> &tratti,
                                 void (*prepara)(Veicolo &, const void *), const void *contesto)
{
    // Blocks of 3 and 2 vehicles give {0, 3, 5}.
    std::vector<size_t> inizioBlocco{0};   // index of each block's first vehicle, then the total
    for (const auto &b : blocchi)
        inizioBlocco.push_back(inizioBlocco.back() + b.size());
    const size_t totale = inizioBlocco.back();
    auto fineTratto = [&](size_t t) { return t + 1 < tratti.size() ? tratti[t + 1].Primo : totale; };
    // Line of the j-th vehicle of the instant whose tratti start at t.
    auto rigaNellIstante = [&](size_t t, int j) {
        for (size_t k = static_cast<size_t>(j);; ++t) {
            const size_t n = fineTratto(t) - tratti[t].Primo;
            if (k < n)
                return tratti[t].Riga + static_cast<int>(k);
            k -= n;
        }
    };

    // Jobs of whole instants, about equal in vehicles.
    const size_t lavori = std::clamp<size_t>(totale / 50000, 1, 64);
    std::vector<size_t> primoTratto{0};
    for (size_t t = 1; t < tratti.size(); ++t)
        if (tratti[t].Istante != tratti[t - 1].Istante &&
            tratti[t].Primo >= totale / lavori * primoTratto.size())
            primoTratto.push_back(t);
    primoTratto.push_back(tratti.size());

    const size_t fili = rtl::NumeroFili(primoTratto.size() - 1);
    // Extremes and hash buffers are kept per thread and duplicates per job, so the threads never
    // write the same entry.
    std::vector<Estremi> estremi(fili);
    std::vector<std::vector<std::pair<size_t, int>>> hash(fili);
    std::vector<std::optional<Ripetizione>> ripetizioni(primoTratto.size() - 1);
    rtl::EseguiInParallelo(primoTratto.size() - 1, [&](size_t lavoro, size_t filo) {
        const size_t da = primoTratto[lavoro], a = primoTratto[lavoro + 1];
        for (size_t t = da; t < a;) {   // exact room in each instant
            const int istante = tratti[t].Istante;
            size_t n = 0;
            for (; t < a && tratti[t].Istante == istante; ++t)
                n += fineTratto(t) - tratti[t].Primo;
            Traiettorie[static_cast<size_t>(istante)].Reserve(static_cast<int>(n));
        }
        Estremi &e = estremi[filo];
        for (size_t t = da; t < a;) {
            const size_t primoDellIstante = t;
            ListaVeicoli &lista = Traiettorie[static_cast<size_t>(tratti[t].Istante)];
            for (; t < a && tratti[t].Istante == tratti[primoDellIstante].Istante; ++t) {
                // The block that holds the tratto's first vehicle: with {0, 3, 5}, vehicle 3 gives
                // block 1. Empty blocks repeat a start value, and upper_bound skips past them.
                size_t b = static_cast<size_t>(
                    std::upper_bound(inizioBlocco.begin(), inizioBlocco.end(), tratti[t].Primo) -
                    inizioBlocco.begin() - 1);
                int riga = tratti[t].Riga;
                for (size_t i = tratti[t].Primo, fine = fineTratto(t); i < fine; ++i, ++riga) {
                    // A tratto may run past the end of a block into the next one.
                    while (i >= inizioBlocco[b + 1])
                        ++b;
                    Voce &x = blocchi[b][i - inizioBlocco[b]];
                    if (prepara)
                        prepara(*x.V, contesto);
                    e.Aggiungi(*x.V, riga);
                    lista.AddObject(x.Chiave, std::move(x.V));
                }
            }
            // Once a job has found a duplicate, its later instants skip the search, so it reports
            // its earliest one.
            if (ripetizioni[lavoro])
                continue;
            // The search runs after the whole instant is filled; the time shown is the repeated
            // vehicle's own istante.
            if (const auto r = PrimaChiaveRipetuta(lista, hash[filo]))
                ripetizioni[lavoro] = Ripetizione{rigaNellIstante(primoDellIstante, r->first),
                                                  rigaNellIstante(primoDellIstante, r->second),
                                                  lista.Strings(r->first),
                                                  lista.Objects(r->first)->istante};
        }
    });
    for (auto &b : blocchi)
        std::vector<Voce>().swap(b);
    // Jobs are in file order and Rifiuta throws, so only the duplicate of the earliest job that
    // found one is reported, after all threads have finished.
    for (const auto &r : ripetizioni)
        if (r)
            Rifiuta(Percorso, r->Riga,
                    QStringLiteral("il veicolo \"%1\" compare due volte all'istante %2 (la prima alla "
                                   "riga %3): in ogni istante ogni veicolo deve avere un numero diverso")
                        .arg(rtl::TestoVisibile(r->Chiave), rtl::FloatToStr(r->Tempo, QLatin1Char(',')))
                        .arg(r->RigaPrima));
    Estremi tutti;
    for (const Estremi &e : estremi)
        tutti.Aggiungi(e);
    MassimoX = tutti.MassimoX;
    MassimoY = tutti.MassimoY;
    MinimoX = tutti.MinimoX;
    MinimoY = tutti.MinimoY;
}

DatiArchivio CostruttoreArchivio::Completa()
{
    static const QString chiaveSegnaposto = QStringLiteral("-1");
    // Every empty instant gets a 0.1 m square placeholder with key "-1" and identificativo -1,
    // timed at k steps from 0. This leaves every instant with at least one vehicle, which
    // AvvisoIntervalli needs because it reads Objects(0) of each. The extremes were taken in
    // Riempi, so placeholders do not count for them.
    for (size_t k = 0; k < Traiettorie.size(); ++k) {
        if (Traiettorie[k].Count() > 0)
            continue;
        auto v = std::make_unique<Veicolo>();
        v->istante = static_cast<Real>(k) * Dt;
        v->identificativo = -1;
        v->Lunghezza = v->Larghezza = 0.1;
        v->VeicoloDisegno_Lunghezza = v->VeicoloDisegno_Larghezza = 0.1;
        v->VeicoloDisegno_Vettore_Spigoli = {TPointF{0.0f, 0.1f}, TPointF{0.1f, 0.1f},
                                             TPointF{0.1f, 0.0f}, TPointF{0.0f, 0.0f}};
        Traiettorie[k].AddObject(chiaveSegnaposto, std::move(v));
    }
    DatiArchivio d;
    // The instants are moved out into the result, so a second call would work on the moved-from
    // vector.
    d.Traiettorie = std::move(Traiettorie);
    // Only the largest coordinates count, and negative ones never enlarge the work area.
    const auto area = [](const Estremo &massimo) { return massimo.Riga > 0 ? std::max(massimo.Valore, 0.0) : 0.0; };
    d.AreaLavoroX = area(MassimoX) + 10.0;
    d.AreaLavoroY = area(MassimoY) + 20.0;
    d.PassoTemporale = Dt;
    d.MassimoX = MassimoX;
    d.MassimoY = MassimoY;
    d.MinimoX = MinimoX;
    d.MinimoY = MinimoY;
    return d;
}

void StimaPeso(Veicolo &v)
{
    // A mass already set is kept.
    if (v.Peso != 0.0)
        return;
    Real a = v.VeicoloDisegno_Larghezza * v.VeicoloDisegno_Lunghezza;
    // Footprint times 150 below 7 m of length, else times 1440: 4.5 × 1.8 gives 1215, and 12 × 2.5
    // gives 43200.
    if (v.VeicoloDisegno_Lunghezza < 7.0) {
        a = a * 1.5;
        v.Peso = a * 100.0;
    } else {
        a = a * 4.0;
        v.Peso = a * 360.0;
    }
}

QString AvvisoIntervalli(const std::vector<ListaVeicoli> &t, Real dt)
{
    const Real eps = std::fabs(dt) / 1000.0;
    // Compares the first vehicles of consecutive instants and reports only the first gap larger
    // than one step plus a thousandth; with step 0.1, times 1.0 and 1.3 are reported, later time
    // first.
    for (size_t k = 1; k < t.size(); ++k) {
        const Real dopo = t[k].Objects(0)->istante;
        const Real prima = t[k - 1].Objects(0)->istante;
        if (dopo - prima > dt + eps)
            return QStringLiteral("ATTENZIONE.\r\nProblema tra gli intervalli: ") +
                   rtl::FloatToStr(dopo, QLatin1Char(',')) + QStringLiteral("...") +
                   rtl::FloatToStr(prima, QLatin1Char(','));
    }
    return QString();
}

void ControllaAreaDiLavoro(const DatiArchivio &d, Real s, const QString &campo, const QString &testo,
                           const QString &percorso)
{
    // Both drawings are checked at the size of the work area times the drawing scale.
    const QSizeF disegno(static_cast<float>(d.AreaLavoroX * s), static_cast<float>(d.AreaLavoroY * s));
    const QSizeF disegni[] = {disegno, disegno};
    const std::optional<QString> eccesso = rtl::EccessoImmagini(disegni);
    if (!eccesso)
        return;
    // The axis to blame: the one with a side too long, else the longer one.
    const bool lungoX = !(std::nearbyint(disegno.width()) <= rtl::LatoMassimoImmagine);
    const bool lungoY = !(std::nearbyint(disegno.height()) <= rtl::LatoMassimoImmagine);
    const bool x = lungoX || (!lungoY && !(d.AreaLavoroY > d.AreaLavoroX));
    const Estremo &massimo = x ? d.MassimoX : d.MassimoY, &minimo = x ? d.MinimoX : d.MinimoY;
    const QString asse = x ? QStringLiteral("x") : QStringLiteral("y");
    const QChar virgola = QLatin1Char(',');
    QString m;
    // When the coordinates were shifted, the distance between the two extremes is what sets the
    // area, so that distance and the smallest vehicle's line are named; without a vehicle only the
    // area is described.
    if (massimo.Riga > 0 && d.Traslato)
        m = QStringLiteral("il veicolo dista %1 m in %2 da quello della riga %3; ")
                .arg(rtl::FloatToStr(massimo.Valore - minimo.Valore, virgola), asse)
                .arg(minimo.Riga);
    else if (massimo.Riga > 0)
        m = QStringLiteral("il veicolo arriva a %1 = %2 m; ").arg(asse, rtl::FloatToStr(massimo.Valore, virgola));
    m += QStringLiteral("l'area di lavoro è di %1 x %2 m e alla scala di disegno %3 (\"%4\") i disegni "
                        "sarebbero %5\r\nCorreggere la coordinata nel file, o ridurre la scala di "
                        "disegno prima di caricarlo.")
             .arg(rtl::FormatFloat(QStringLiteral("0.0"), d.AreaLavoroX),
                  rtl::FormatFloat(QStringLiteral("0.0"), d.AreaLavoroY), testo,
                  campo, *eccesso);
    // The line is that of the vehicle with the largest corner; 0 leaves the message without a
    // line.
    Rifiuta(percorso, massimo.Riga, m);
}

} // namespace CostruzioneArchivio
