#include <array>
#include <cmath>
#include "GeometriaSSAM.h"
#include "LetturaFile.h"
#include "engine/Geometria.h"
#include "rtl/Numeri.h"

namespace CostruzioneArchivio {

namespace {

constexpr int RigheIntestazione = 15;
constexpr size_t CampiVeicolo = 12;

struct Punti {
    Real FrontX, FrontY, RetroX, RetroY;
};

struct RecordTempo {
    Real Tempo;
    size_t PrimoVeicolo;   // vehicles from this index on follow the time record
    int Riga;
};

using Voce = CostruttoreArchivio::Voce;

// The records of one block of lines, then the rectangles of its vehicles.
struct Blocco {
    const char *Inizio = nullptr, *Fine = nullptr;
    std::vector<RecordTempo> Tempi;   // first vehicles counted within the block
    std::vector<Voce> *Veicoli = nullptr;
    std::vector<Punti> Estremi;   // front and rear points, until the rectangles are built
    Single MinX = 1.0e9f, MinY = 1.0e9f;
    Real MinimoY = 1.0e9;
    int SenzaTempo = 0;   // line of the first vehicle before the block's first time record
    EsitoBlocco Esito;
};

Real Reale(const std::vector<Campo> &campi, int numero, int riga)
{
    Real v = 0;
    const Campo &c = campi[static_cast<size_t>(numero - 1)];
    if (!LeggiReale(c, '.', v))
        throw ErroreRiga{riga, QStringLiteral("campo %1: numero non valido \"%2\"").arg(numero).arg(c.Citato())};
    return v;
}

// A length or width: 0 or less would give a negative estimated mass and negative energies.
Real Misura(const std::vector<Campo> &campi, int numero, int riga)
{
    const Real v = Reale(campi, numero, riga);
    if (!(v > 0.0))
        throw ErroreRiga{riga, QStringLiteral("campo %1 (%2): %3 non è ammesso, la misura deve essere "
                                              "maggiore di 0")
                                   .arg(numero)
                                   .arg(numero == 9 ? QStringLiteral("lunghezza") : QStringLiteral("larghezza"),
                                        campi[static_cast<size_t>(numero - 1)].Citato())};
    return v;
}

Integer Intero(const std::vector<Campo> &campi, int numero, int riga)
{
    Integer v = 0;
    const Campo &c = campi[static_cast<size_t>(numero - 1)];
    if (!LeggiIntero(c, v))
        throw ErroreRiga{
            riga, QStringLiteral("campo %1: numero intero non valido \"%2\"").arg(numero).arg(c.Citato())};
    return v;
}

void LeggiRecord(Blocco &blocco, rtl::ProduttoreOggetti<Veicolo> &produttore)
{
    static const QString nessuno = QStringLiteral("none");
    std::vector<Campo> campi;
    campi.reserve(16);
    Testi testi;
    const size_t previsti = static_cast<size_t>((blocco.Fine - blocco.Inizio) / 70 + 16);
    blocco.Veicoli->reserve(previsti);
    blocco.Estremi.reserve(previsti);
    Single minX = 1.0e9f, minY = 1.0e9f;
    LeggiLinee(blocco.Inizio, blocco.Fine, blocco.Esito, [&](const char *b, const char *e, int n) {
        DividiCampi(b, e, ',', false, campi);
        if (campi.size() == 1) {
            blocco.Tempi.push_back({Reale(campi, 1, n), blocco.Veicoli->size(), n});
            return;
        }
        if (campi.empty())
            throw ErroreRiga{n, QStringLiteral("riga vuota")};
        if (campi.size() < CampiVeicolo)
            throw ErroreRiga{n, QStringLiteral("la riga ha %1 campi, un veicolo ne richiede %2")
                                    .arg(campi.size())
                                    .arg(CampiVeicolo)};
        // a fault only if no earlier block has a time record either
        if (blocco.Tempi.empty() && blocco.SenzaTempo == 0)
            blocco.SenzaTempo = n;

        rtl::PuntatoreOggetto<Veicolo> v = produttore.Nuovo();
        v->istante = Reale(campi, 1, n);
        v->identificativo = Intero(campi, 2, n);
        v->Corsia = Intero(campi, 4, n);
        const Punti p{Reale(campi, 5, n), Reale(campi, 6, n), Reale(campi, 7, n),
                      Reale(campi, 8, n)};
        v->Lunghezza = Misura(campi, 9, n);
        v->Larghezza = Misura(campi, 10, n);
        v->Velocita = Reale(campi, 11, n);
        v->Accelerazione = Reale(campi, 12, n);
        v->Guidatore = nessuno;
        v->Modello = nessuno;
        v->VeicoloDisegno_Lunghezza = v->Lunghezza;
        v->VeicoloDisegno_Larghezza = v->Larghezza;
        StimaPeso(*v);
        if (p.FrontX < minX) minX = static_cast<Single>(p.FrontX);
        if (p.RetroX < minX) minX = static_cast<Single>(p.RetroX);
        if (p.FrontY < minY) minY = static_cast<Single>(p.FrontY);
        if (p.RetroY < minY) minY = static_cast<Single>(p.RetroY);
        blocco.Estremi.push_back(p);
        blocco.Veicoli->push_back({testi.Di(campi[1]), std::move(v)});
    });
    blocco.MinX = minX;
    blocco.MinY = minY;
}

// Rear and front points in the work-area frame: y reversed by subtraction from 1e6. Every
// sum is stored as Single before it goes on: a y sum subtracted unrounded can land 1/16 m
// from the point, the step of single precision just below 1e6.
// Out of line on purpose: inlined, GCC 12 (-O2 and up, SLP vectorizer with its default
// excess precision) hands the unrounded doubles to later uses of the points.
[[gnu::noinline]] void PuntiNelPiano(const Punti &p, Single offX, Single offY, TPointF &retro, TPointF &fronte)
{
    const Single retroY = static_cast<Single>(p.RetroY + offY);
    const Single fronteY = static_cast<Single>(p.FrontY + offY);
    retro.X = static_cast<Single>(p.RetroX + offX);
    retro.Y = static_cast<Single>(1.0e6 - retroY);
    fronte.X = static_cast<Single>(p.FrontX + offX);
    fronte.Y = static_cast<Single>(1.0e6 - fronteY);
}

// Heading and corners of every vehicle of the block, and the smallest corner y.
void CalcolaRettangoli(Blocco &blocco, Single offX, Single offY)
{
    Real minimoY = 1.0e9;
    for (size_t i = 0; i < blocco.Veicoli->size(); ++i) {
        Veicolo &v = *(*blocco.Veicoli)[i].V;
        TPointF retro, fronte;
        PuntiNelPiano(blocco.Estremi[i], offX, offY, retro, fronte);
        v.VeicoloDisegno_Angolo =
            NormaAngolo(Carica_da_SSAM::DirezioneVettore(retro.X, retro.Y, fronte.X, fronte.Y));
        const Carica_da_SSAM::Scostamento d = Carica_da_SSAM::CalcolaScostamento(
            retro.X, retro.Y, fronte.X, fronte.Y, 0.5 * v.Larghezza);
        auto &s = v.VeicoloDisegno_Vettore_Spigoli;
        s[0].X = static_cast<Single>(retro.X + d.X);
        s[0].Y = static_cast<Single>(retro.Y + d.Y);
        CalcolaSpigoliDelVeicolo(s[0], v.VeicoloDisegno_Angolo, v.Lunghezza, v.Larghezza, s[1],
                                 s[2], s[3]);
        for (const TPointF &c : s)
            if (c.Y < minimoY) minimoY = c.Y;
    }
    blocco.MinimoY = minimoY;
    std::vector<Punti>().swap(blocco.Estremi);
}

// The lowest corner of the dataset goes to y = 20. Out of line for the reason given at
// PuntiNelPiano: the bounding box must see the stored single-precision values.
[[gnu::noinline]] void SpostaSpigoli(std::array<TPointF, 4> &spigoli, Real minimoY)
{
    for (TPointF &c : spigoli)
        c.Y = static_cast<Single>(c.Y - minimoY + 20.0);
}

void CompletaVeicolo(Veicolo &v, const void *minimoY)
{
    SpostaSpigoli(v.VeicoloDisegno_Vettore_Spigoli, *static_cast<const Real *>(minimoY));
    CalcolaIngombro(v.VeicoloDisegno_Vettore_Spigoli, v.VeicoloDisegno_Spigolo_Max,
                    v.VeicoloDisegno_Spigolo_Min);
}

} // namespace

DatiArchivio LeggiFileSSAM(const QByteArray &dati, const QString &percorso)
{
    ControllaUtf8(dati, percorso);
    LettoreRighe righe(dati);
    const char *b = nullptr, *e = nullptr;
    for (int i = 0; i < RigheIntestazione; ++i)
        if (!righe.Prossima(b, e))
            Rifiuta(percorso, 0, QStringLiteral("il file ha meno di %1 righe di intestazione")
                                     .arg(RigheIntestazione));

    // The records are read in blocks on a few threads; the first fault in file order wins.
    const auto parti = DividiInBlocchi(righe.Posizione(), dati.constData() + dati.size());
    std::vector<std::vector<Voce>> voci(parti.size());
    std::vector<Blocco> blocchi(parti.size());
    for (size_t k = 0; k < parti.size(); ++k) {
        blocchi[k].Inizio = parti[k].first;
        blocchi[k].Fine = parti[k].second;
        blocchi[k].Veicoli = &voci[k];
    }
    {
        std::vector<rtl::ProduttoreOggetti<Veicolo>> produttori(NumeroFili(blocchi.size()));
        EseguiInParallelo(blocchi.size(), [&](size_t k, size_t filo) {
            LeggiRecord(blocchi[k], produttori[filo]);
        });
    }

    int primaRiga = righe.Numero();
    bool tempoVisto = false;
    std::vector<RecordTempo> tempi;
    size_t veicoli = 0;
    Single minX = 1.0e9f, minY = 1.0e9f;
    for (const Blocco &x : blocchi) {
        if (!tempoVisto && x.SenzaTempo > 0 &&
            !(x.Esito.Errore && x.Esito.Errore->Riga < x.SenzaTempo))
            Rifiuta(percorso, primaRiga + x.SenzaTempo,
                    QStringLiteral("veicolo prima del primo istante di tempo"));
        const int rigaPrecedente = primaRiga;
        ControllaBlocco(x.Esito, primaRiga, percorso);
        tempoVisto = tempoVisto || !x.Tempi.empty();
        for (const RecordTempo &t : x.Tempi)
            tempi.push_back({t.Tempo, veicoli + t.PrimoVeicolo, rigaPrecedente + t.Riga});
        veicoli += x.Veicoli->size();
        if (x.MinX < minX) minX = x.MinX;
        if (x.MinY < minY) minY = x.MinY;
    }
    const Single offX = minX < 0 ? std::fabs(minX) : static_cast<Single>(10.0 - minX);
    const Single offY = std::fabs(minY);

    // Time step: the second time record minus the first.
    Real dt = -1.0;
    for (const RecordTempo &t : tempi) {
        if (dt < 0.0)
            dt = t.Tempo;
        else {
            dt = t.Tempo - dt;
            break;
        }
    }
    ControllaPasso(dt, percorso);
    const TempoLetto primoTempo{tempi.front().Tempo, tempi.front().Riga};
    TempoLetto tempoUltimo = primoTempo;
    for (const RecordTempo &t : tempi)
        PiuTardi(tempoUltimo, {t.Tempo, t.Riga});
    ControllaDurata(dt, primoTempo, tempoUltimo, percorso);

    EseguiInParallelo(blocchi.size(),
                      [&](size_t k, size_t) { CalcolaRettangoli(blocchi[k], offX, offY); });
    Real minimoY = 1.0e9;
    for (const Blocco &x : blocchi)
        if (x.MinimoY < minimoY) minimoY = x.MinimoY;

    CostruttoreArchivio archivio(dt, tempi.front().Tempo, percorso);
    std::vector<CostruttoreArchivio::Tratto> tratti;
    tratti.reserve(tempi.size());
    for (const RecordTempo &t : tempi) {
        archivio.Colloca(t.Tempo, t.Riga);
        // every line after a time record is a vehicle record, up to the next time record
        tratti.push_back({t.PrimoVeicolo, archivio.IstanteCorrente(), t.Riga + 1});
    }
    archivio.Riempi(voci, tratti, &CompletaVeicolo, &minimoY);
    DatiArchivio d = archivio.Completa();
    d.Traslato = true;
    return d;
}

QStringList TabellaConvertita(const std::vector<ListaVeicoli> &traiettorie)
{
    const QChar virgola = QLatin1Char(',');
    const QChar tab = QLatin1Char('\t');
    auto reale = [&](Real x) { return rtl::FloatToStr(x, virgola); };
    QStringList righe;
    righe << QStringLiteral("TABELLA RISULTATI TEMPORALI importata da SSAM")
          << QStringLiteral("istante\tidentificativo\tVelocit\u00E0\tVehicle_Corner_TopLeft_X\t"
                            "Vehicle_Corner_TopLeft_Y\tVehicle_Width\tVehicle_Height\t"
                            "Vehicle_RotationAngle\tVehicle_Corner_TopRight_X\t"
                            "Vehicle_Corner_TopRight_Y\tVehicle_Corner_BottomRight_X\t"
                            "Vehicle_Corner_BottomRight_Y\tVehicle_Corner_BottomLeft_X\t"
                            "Vehicle_Corner_BottomLeft_Y")
          << QStringLiteral("[s]\t[]\t[km/h]\t[m]\t[m]\t[m]\t[m]\t[\u00B0]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]");
    for (const ListaVeicoli &istante : traiettorie)
        for (int j = 0; j < istante.Count(); ++j) {
            const Veicolo &v = *istante.Oggetto(j);
            const auto &s = v.VeicoloDisegno_Vettore_Spigoli;
            QString r = reale(v.istante) + tab + rtl::IntToStr(v.identificativo) + tab +
                        reale(v.Velocita) + tab + reale(s[0].X) + tab + reale(s[0].Y) + tab +
                        reale(v.VeicoloDisegno_Lunghezza) + tab +
                        reale(v.VeicoloDisegno_Larghezza) + tab + reale(v.VeicoloDisegno_Angolo);
            for (int i = 1; i < 4; ++i)
                r += tab + reale(s[static_cast<size_t>(i)].X) + tab + reale(s[static_cast<size_t>(i)].Y);
            righe << r;
        }
    return righe;
}

} // namespace CostruzioneArchivio
