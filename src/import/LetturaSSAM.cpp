/*
 * Parses an SSAM trajectory text into a complete store. After 15 header lines, a line with one
 * field opens a time instant and a line with at least 12 fields is a vehicle of the latest
 * instant. A first pass reads every vehicle and the lowest point coordinates. The time step and
 * duration are then checked. A second pass turns each back and front point into four corners in
 * the work-area frame. A third pass shifts the corners so the lowest sits at 20 and hands the
 * vehicles, instant by instant, to CostruttoreArchivio. TabellaConvertita writes a store back out
 * as a trajectory table.
 */
#include <cmath>
#include "Carica_da_SSAM.h"
#include "LetturaFile.h"
#include "app/engine/Geometria.h"
#include "rtl/Numeri.h"

namespace CostruzioneArchivio {

namespace {

constexpr int RigheIntestazione = 15;
// Fields a vehicle line needs; only fields 1 to 12 are read, and any further fields are ignored.
constexpr size_t CampiVeicolo = 12;

struct Punti {
    Real FrontX, FrontY, RetroX, RetroY;
};

struct RecordTempo {
    Real Tempo;
    // Index where this instant's vehicles begin; the next record's index ends them.
    size_t PrimoVeicolo;   // vehicles from this index on follow the time record
};

// Field numbers are 1-based, as in the message, and the caller has already checked the count. A
// field that is not a number with a decimal point refuses the whole file.
Real Reale(const std::vector<Campo> &campi, int numero, const QString &percorso, int riga)
{
    Real v = 0;
    const Campo &c = campi[static_cast<size_t>(numero - 1)];
    if (!LeggiReale(c, '.', v))
        Rifiuta(percorso, riga,
                QStringLiteral("campo %1: numero non valido \"%2\"").arg(numero).arg(c.Testo()));
    return v;
}

Integer Intero(const std::vector<Campo> &campi, int numero, const QString &percorso, int riga)
{
    Integer v = 0;
    const Campo &c = campi[static_cast<size_t>(numero - 1)];
    if (!LeggiIntero(c, v))
        Rifiuta(percorso, riga,
                QStringLiteral("campo %1: numero intero non valido \"%2\"").arg(numero).arg(c.Testo()));
    return v;
}

} // namespace

DatiArchivio LeggiFileSSAM(const QByteArray &dati, const QString &percorso)
{
    LettoreRighe righe(dati);
    const char *b = nullptr, *e = nullptr;
    // The header lines are skipped unread; a file that ends inside them is refused.
    for (int i = 0; i < RigheIntestazione; ++i)
        if (!righe.Prossima(b, e))
            Rifiuta(percorso, 0, QStringLiteral("il file ha meno di %1 righe di intestazione")
                                     .arg(RigheIntestazione));

    static const QString nessuno = QStringLiteral("none");
    std::vector<Campo> campi;
    campi.reserve(16);
    Testi testi;
    std::vector<RecordTempo> tempi;
    std::vector<std::pair<QString, std::unique_ptr<Veicolo>>> veicoli;
    std::vector<Punti> punti;
    // Capacity guessed at about 70 bytes a line; it only spares reallocations.
    veicoli.reserve(static_cast<size_t>(dati.size() / 70 + 16));
    punti.reserve(veicoli.capacity());
    // Starts far above any expected coordinate, so the first vehicle sets both minima.
    Single minX = 1.0e9f, minY = 1.0e9f;

    while (righe.Prossima(b, e)) {
        const int n = righe.Numero();
        DividiCampi(b, e, ',', false, campi);
        // One field is a time record, checked before the empty case; it stores the count of
        // vehicles read so far as the start of its instant.
        if (campi.size() == 1) {
            tempi.push_back({Reale(campi, 1, percorso, n), veicoli.size()});
            continue;
        }
        if (campi.empty())
            Rifiuta(percorso, n, QStringLiteral("riga vuota"));
        if (campi.size() < CampiVeicolo)
            Rifiuta(percorso, n, QStringLiteral("la riga ha %1 campi, un veicolo ne richiede %2")
                                     .arg(campi.size()).arg(CampiVeicolo));
        // Every vehicle must follow some time record so it has an instant to join.
        if (tempi.empty())
            Rifiuta(percorso, n, QStringLiteral("veicolo prima del primo istante di tempo"));

        auto v = std::make_unique<Veicolo>();
        v->istante = Reale(campi, 1, percorso, n);
        v->identificativo = Intero(campi, 2, percorso, n);
        v->Corsia = Intero(campi, 4, percorso, n);
        const Punti p{Reale(campi, 5, percorso, n), Reale(campi, 6, percorso, n),
                      Reale(campi, 7, percorso, n), Reale(campi, 8, percorso, n)};
        v->Lunghezza = Reale(campi, 9, percorso, n);
        v->Larghezza = Reale(campi, 10, percorso, n);
        v->Velocita = Reale(campi, 11, percorso, n);
        v->Accelerazione = Reale(campi, 12, percorso, n);
        // SSAM gives no driver or model, so both take the shared "none" text.
        v->Guidatore = nessuno;
        v->Modello = nessuno;
        // The drawn size is the physical size.
        v->VeicoloDisegno_Lunghezza = v->Lunghezza;
        v->VeicoloDisegno_Larghezza = v->Larghezza;
        StimaPeso(*v);
        if (p.FrontX < minX) minX = static_cast<Single>(p.FrontX);
        if (p.RetroX < minX) minX = static_cast<Single>(p.RetroX);
        if (p.FrontY < minY) minY = static_cast<Single>(p.FrontY);
        if (p.RetroY < minY) minY = static_cast<Single>(p.RetroY);
        punti.push_back(p);
        veicoli.emplace_back(testi.Di(campi[1]), std::move(v));
    }
    // Offsets that make every point non-negative: a lowest x of -3 shifts by 3 to land at 0, while
    // a lowest x of 4 shifts by 6 to land at 10; y always shifts by the absolute value of its
    // minimum.
    const Single offX = minX < 0 ? std::fabs(minX) : static_cast<Single>(10.0 - minX);
    const Single offY = std::fabs(minY);

    // Time step: the second time record minus the first.
    Real dt = -1.0;
    // Records at 2.0 and 2.1 give dt=0.1; dt stays -1 when there is no record at all.
    for (const RecordTempo &t : tempi) {
        if (dt < 0.0)
            dt = t.Tempo;
        else {
            dt = t.Tempo - dt;
            break;
        }
    }
    ControllaPasso(dt, percorso);
    // The last instant is the latest by PiuTardi over all records, not simply the final record.
    Real ultimo = tempi.front().Tempo;
    for (const RecordTempo &t : tempi)
        ultimo = PiuTardi(ultimo, t.Tempo);
    ControllaDurata(dt, tempi.front().Tempo, ultimo, percorso);

    // Rectangles in the work-area frame: y reversed by subtraction from 1e6.
    StatoMenuGE geometria;
    Real minimoY = 1.0e9;
    for (size_t i = 0; i < veicoli.size(); ++i) {
        Veicolo &v = *veicoli[i].second;
        const Punti &p = punti[i];
        TPointF retro, fronte;
        // Points are shifted by the offsets and then mirrored, so a larger input y becomes a
        // smaller frame y.
        retro.X = static_cast<Single>(p.RetroX + offX);
        retro.Y = static_cast<Single>(1.0e6 - (p.RetroY + offY));
        fronte.X = static_cast<Single>(p.FrontX + offX);
        fronte.Y = static_cast<Single>(1.0e6 - (p.FrontY + offY));
        // The drawing angle is the direction from the back point to the front point.
        v.VeicoloDisegno_Angolo =
            NormalizzaAngolo(Carica_da_SSAM::DirezioneVettore(retro.X, retro.Y, fronte.X, fronte.Y));
        Carica_da_SSAM::ScostamentoX = Carica_da_SSAM::ScostamentoY = 0;
        // s[0] is the back point moved half the width across the vehicle's axis. From it, the
        // angle and the size, the helper derives the other three corners.
        Carica_da_SSAM::CalcolaScostamentoCoordinate(retro.X, retro.Y, fronte.X, fronte.Y,
                                                     0.5 * v.Larghezza);
        auto &s = v.VeicoloDisegno_Vettore_Spigoli;
        s[0].X = static_cast<Single>(retro.X + Carica_da_SSAM::ScostamentoX);
        s[0].Y = static_cast<Single>(retro.Y + Carica_da_SSAM::ScostamentoY);
        ValutaSpigoliDelVeicolo(geometria, s[0], v.VeicoloDisegno_Angolo, v.Lunghezza,
                                v.Larghezza);
        s[1] = geometria.AltoDestro;
        s[2] = geometria.BassoDestro;
        s[3] = geometria.BassoSinistro;
        // Lowest y over every corner of every vehicle, used by the third pass.
        for (const TPointF &c : s)
            if (c.Y < minimoY) minimoY = c.Y;
    }
    // Releases the point storage before the store is built.
    punti = {};

    // The store starts at the first record's time and steps by dt.
    CostruttoreArchivio archivio(dt, tempi.front().Tempo);
    size_t prossimo = 0;
    for (size_t k = 0; k < tempi.size(); ++k) {
        archivio.Colloca(tempi[k].Tempo);
        // Vehicles from this record's start index up to the next record's start belong to this
        // instant: records starting at 0 and 3, with 5 vehicles, give vehicles 0..2 and 3..4.
        const size_t fine = k + 1 < tempi.size() ? tempi[k + 1].PrimoVeicolo : veicoli.size();
        for (; prossimo < fine; ++prossimo) {
            Veicolo &v = *veicoli[prossimo].second;
            for (TPointF &c : v.VeicoloDisegno_Vettore_Spigoli)
                c.Y = static_cast<Single>(c.Y - minimoY + 20.0);
            // Ingombro sees the corners already shifted into their final place.
            archivio.Ingombro(v);
            // The key is the vehicle's identifier field as text.
            archivio.Aggiungi(veicoli[prossimo].first, std::move(veicoli[prossimo].second));
        }
    }
    return archivio.Completa();
}

// Three header lines (title, column names, units), then one tab-separated line per vehicle with
// decimal commas. Its column names are among those LeggiTabellaTraiettorie recognises.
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
            // Corners 1 to 3 come after the angle, x before y, in the order the header lists them.
            for (int i = 1; i < 4; ++i)
                r += tab + reale(s[static_cast<size_t>(i)].X) + tab + reale(s[static_cast<size_t>(i)].Y);
            righe << r;
        }
    return righe;
}

} // namespace CostruzioneArchivio
