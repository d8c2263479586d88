#include "CostruzioneArchivio.h"
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include "rtl/FileTesto.h"
#include "rtl/Parallelo.h"
#include "rtl/Numeri.h"

namespace CostruzioneArchivio {

QString MessaggioErrore(const QString &percorso, int riga, const QString &problema)
{
    QString m = QStringLiteral("Impossibile caricare il file:\r\n") + percorso + QStringLiteral("\r\n");
    if (riga > 0)
        m += QStringLiteral("riga %1: ").arg(riga);
    return m + problema + QStringLiteral("\r\nI dati caricati prima restano invariati.");
}

void Rifiuta(const QString &percorso, int riga, const QString &problema)
{
    throw ErroreCaricamento(MessaggioErrore(percorso, riga, problema));
}

QString NomeDataset(const QString &percorso)
{
    const QString nome = QFileInfo(percorso).fileName();
    return nome.size() > 4 ? nome.left(nome.size() - 4) : QString();
}

QString CartellaDi(const QString &percorso)
{
    QString c = QFileInfo(percorso).path();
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
    for (qsizetype k = 0; k < errato; ++k)   // the invalid byte is never a line feed
        if (dati[k] == '\n' || (dati[k] == '\r' && dati[k + 1] != '\n'))
            ++riga;
    const auto byte = static_cast<unsigned char>(dati[errato]);
    Rifiuta(percorso, riga,
            QStringLiteral("byte 0x%1 non valido: il file deve essere in UTF-8, o in UTF-16 con "
                           "indicatore d'ordine dei byte (BOM)")
                .arg(QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
}

void ControllaPasso(Real dt, const QString &percorso)
{
    if (!(dt > 0.0))
        Rifiuta(percorso, 0,
                QStringLiteral("passo temporale non valido (%1): i tempi devono crescere da un "
                               "istante al successivo")
                    .arg(rtl::FloatToStr(dt, QLatin1Char(','))));
}

void ControllaDurata(Real dt, Real primoTempo, Real ultimoTempo, const QString &percorso)
{
    const Real inizio = primoTempo < 0.0 ? primoTempo : 0.0;   // leading instants start at 0
    const Real ampiezza = std::max(std::fabs(inizio), std::fabs(ultimoTempo));
    if ((ultimoTempo - inizio) / dt <= MassimoIstanti && ampiezza + dt > ampiezza)
        return;
    Rifiuta(percorso, 0, QStringLiteral("i tempi da %1 a %2 con passo %3 richiedono più di %4 istanti")
                             .arg(rtl::FloatToStr(primoTempo, QLatin1Char(',')),
                                  rtl::FloatToStr(ultimoTempo, QLatin1Char(',')),
                                  rtl::FloatToStr(dt, QLatin1Char(',')),
                                  rtl::FloatToStr(MassimoIstanti, QLatin1Char(','))));
}

CostruttoreArchivio::CostruttoreArchivio(Real dt, Real primoTempo)
    : Dt(dt), Eps(std::fabs(dt) / 1000.0)
{
    if (primoTempo > 0.0) {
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

void CostruttoreArchivio::Colloca(Real t, int riga, const QString &percorso)
{
    if (Primo) {
        Primo = false;
        ApriIstante();
        T = TempoIstante = t;
        return;
    }
    if (t <= T + Eps) {
        if (t < TempoIstante - Eps)
            Rifiuta(percorso, 0,
                    QStringLiteral("il tempo %1 alla riga %2 è minore di %3: le righe devono "
                                   "essere in ordine di tempo")
                        .arg(rtl::FloatToStr(t))
                        .arg(riga)
                        .arg(rtl::FloatToStr(TempoIstante)));
        return;
    }
    TempoIstante = t;
    do {
        T += Dt;
        ApriIstante();
    } while (!(T + Dt > t + Eps));
}

bool CostruttoreArchivio::Aggiungi(const QString &chiave, rtl::PuntatoreOggetto<Veicolo> v)
{
    if (Primo || Traiettorie.empty())
        return false;
    Traiettorie.back().AddObject(chiave, std::move(v));
    return true;
}

void CostruttoreArchivio::Ingombro(Veicolo &v)
{
    CalcolaIngombro(v.VeicoloDisegno_Vettore_Spigoli, v.VeicoloDisegno_Spigolo_Max,
                    v.VeicoloDisegno_Spigolo_Min);
    EstendiArea(v);
}

void CostruttoreArchivio::Riempi(std::vector<std::vector<Voce>> &blocchi,
                                 const std::vector<Tratto> &tratti,
                                 void (*prepara)(Veicolo &, const void *), const void *contesto)
{
    std::vector<size_t> inizioBlocco{0};   // index of each block's first vehicle, then the total
    for (const auto &b : blocchi)
        inizioBlocco.push_back(inizioBlocco.back() + b.size());
    const size_t totale = inizioBlocco.back();
    auto fineTratto = [&](size_t t) { return t + 1 < tratti.size() ? tratti[t + 1].Primo : totale; };

    // Jobs of whole instants, about equal in vehicles.
    const size_t lavori = std::clamp<size_t>(totale / 50000, 1, 64);
    std::vector<size_t> primoTratto{0};
    for (size_t t = 1; t < tratti.size(); ++t)
        if (tratti[t].Istante != tratti[t - 1].Istante &&
            tratti[t].Primo >= totale / lavori * primoTratto.size())
            primoTratto.push_back(t);
    primoTratto.push_back(tratti.size());

    std::vector<TPointF> massimi(rtl::NumeroFili(primoTratto.size() - 1));
    rtl::EseguiInParallelo(primoTratto.size() - 1, [&](size_t lavoro, size_t filo) {
        const size_t da = primoTratto[lavoro], a = primoTratto[lavoro + 1];
        for (size_t t = da; t < a;) {   // exact room in each instant
            const int istante = tratti[t].Istante;
            size_t n = 0;
            for (; t < a && tratti[t].Istante == istante; ++t)
                n += fineTratto(t) - tratti[t].Primo;
            Traiettorie[static_cast<size_t>(istante)].Reserve(static_cast<int>(n));
        }
        TPointF &massimo = massimi[filo];
        for (size_t t = da; t < a; ++t) {
            ListaVeicoli &lista = Traiettorie[static_cast<size_t>(tratti[t].Istante)];
            size_t b = static_cast<size_t>(
                std::upper_bound(inizioBlocco.begin(), inizioBlocco.end(), tratti[t].Primo) -
                inizioBlocco.begin() - 1);
            for (size_t i = tratti[t].Primo, fine = fineTratto(t); i < fine; ++i) {
                while (i >= inizioBlocco[b + 1])
                    ++b;
                Voce &x = blocchi[b][i - inizioBlocco[b]];
                if (prepara)
                    prepara(*x.V, contesto);
                const TPointF &m = x.V->VeicoloDisegno_Spigolo_Max;
                if (m.X > massimo.X) massimo.X = m.X;
                if (m.Y > massimo.Y) massimo.Y = m.Y;
                lista.AddObject(x.Chiave, std::move(x.V));
            }
        }
    });
    for (const TPointF &m : massimi)
        EstendiArea(m);
    for (auto &b : blocchi)
        std::vector<Voce>().swap(b);
}

DatiArchivio CostruttoreArchivio::Completa()
{
    static const QString chiaveSegnaposto = QStringLiteral("-1");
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
    d.Traiettorie = std::move(Traiettorie);
    d.AreaLavoroX = AreaX + 10.0;
    d.AreaLavoroY = AreaY + 20.0;
    d.PassoTemporale = Dt;
    return d;
}

void StimaPeso(Veicolo &v)
{
    if (v.Peso != 0.0)
        return;
    Real a = v.VeicoloDisegno_Larghezza * v.VeicoloDisegno_Lunghezza;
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

} // namespace CostruzioneArchivio
