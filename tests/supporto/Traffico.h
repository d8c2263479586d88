#pragma once
// Generated motorway traffic for benchmarks and end-to-end checks: four lanes, lane changes,
// a slip road merging into the right lane, cars and trucks, and a network of guard-rail
// obstacles along both edges. The same size and seed always give the same data.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/Angoli.h"
#include "engine/Geometria.h"

namespace traffico {

// The first three lines of a generated trajectory table: title, column names, units.
inline constexpr const char *IntestazioneTabella =
    "TABELLA RISULTATI TEMPORALI - banco di prova\n"
    "istante\tidentificativo\tModello\tPeso\tVelocit\xC3\xA0\tVehicle_Corner_TopLeft_X\t"
    "Vehicle_Corner_TopLeft_Y\tVehicle_Width\tVehicle_Height\tVehicle_RotationAngle\t"
    "Vehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\tVehicle_Corner_BottomRight_X\t"
    "Vehicle_Corner_BottomRight_Y\tVehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y\tCorsia\n"
    "[s]\t[]\t[]\t[kg]\t[km/h]\t[m]\t[m]\t[m]\t[m]\t[\xC2\xB0]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\t[]\n";

struct Generatore {
    uint64_t stato;
    double U(double a, double b)
    {
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        return a + (b - a) * static_cast<double>(stato >> 11) * (1.0 / 9007199254740992.0);
    }
};

constexpr int Corsie = 4;
constexpr double LarghezzaCorsia = 3.5, PrimaCorsia = 20.0;  // y of lane 0's centre

struct Mobile {
    Integer id;
    double x, y, yMeta, kmh, L, W;
    bool inRampa;
};

inline double Lunghezza(int veicoli) { return veicoli * 16.0 / Corsie; }

// Rectangle of a vehicle from corner 0 (x0, y0), heading in degrees, length and width, with its box.
inline void Rettangolo(Veicolo &v, double x0, double y0, double angolo, double L, double W)
{
    v.VeicoloDisegno_Angolo = angolo;
    v.VeicoloDisegno_Lunghezza = L;
    v.VeicoloDisegno_Larghezza = W;
    auto &c = v.VeicoloDisegno_Vettore_Spigoli;
    c[0] = {static_cast<float>(x0), static_cast<float>(y0)};
    CalcolaSpigoliDelVeicolo(c[0], angolo, L, W, c[1], c[2], c[3]);
    TPointF mx = c[0], mn = c[0];
    for (const TPointF &p : c) {
        mx = {std::max(mx.X, p.X), std::max(mx.Y, p.Y)};
        mn = {std::min(mn.X, p.X), std::min(mn.Y, p.Y)};
    }
    v.VeicoloDisegno_Spigolo_Max = mx;
    v.VeicoloDisegno_Spigolo_Min = mn;
}

// Rectangle of a vehicle whose front centre is (x, y), heading in degrees, with its box.
inline void Disegna(Veicolo &v, double x, double y, double angolo, double L, double W)
{
    const double r = angolo / RadiantiInGradi;
    // corner 0: rear, on the side the width is measured from (heading minus 90 degrees)
    Rettangolo(v, x - L * std::cos(r) - W / 2 * std::sin(r), y - L * std::sin(r) + W / 2 * std::cos(r),
               angolo, L, W);
}

// Where the stretch lies in the work area: its length along the carriageway (0: 16 m per vehicle
// over the four lanes) and the turn of its axis from the x axis, in degrees (positive: towards
// larger y). A turned stretch is moved so that every coordinate stays positive.
struct Tracciato {
    double Lunghezza = 0;
    double Angolo = 0;

    double Strada(int veicoli) const { return Lunghezza > 0 ? Lunghezza : traffico::Lunghezza(veicoli); }
    // From the carriageway's frame (x along it, y across as in the straight stretch) to the work area's.
    double Spostamento() const { return 40 * std::sin(Angolo / RadiantiInGradi) + 10; }
    void Posa(double x, double y, double &px, double &py) const
    {
        if (Angolo == 0) {
            px = x;
            py = y;
            return;
        }
        const double r = Angolo / RadiantiInGradi;
        px = x * std::cos(r) - y * std::sin(r) + Spostamento();
        py = x * std::sin(r) + y * std::cos(r);
    }
};

// About `veicoli` vehicles per instant over `istanti` instants `passo` seconds apart.
inline void GeneraTraffico(StatoMenuGE &s, int veicoli, int istanti, double passo, uint64_t seme = 1,
                           const Tracciato &tracciato = {})
{
    Generatore g{seme * 2654435761u + 17};
    const double strada = tracciato.Strada(veicoli);
    // the slip road runs 20 m outside the last lane and merges into it
    const double ultimaCorsia = PrimaCorsia + (Corsie - 1) * LarghezzaCorsia;
    const double inizioRampa = strada * 0.2, fineRampa = strada * 0.35, yRampa = ultimaCorsia + 20;
    std::vector<Mobile> m;
    Integer prossimo = 1;
    auto nuovo = [&](double x, bool rampa) {
        const int corsia = static_cast<int>(g.U(0, Corsie));
        const bool camion = g.U(0, 1) < (corsia == Corsie - 1 ? 0.35 : 0.1);
        const double y = rampa ? ultimaCorsia + 20 : PrimaCorsia + corsia * LarghezzaCorsia;
        const double kmh = rampa ? 70 : (camion ? g.U(75, 85) : 85 + 10 * corsia + g.U(-3, 3));
        m.push_back({prossimo++, x, y, y, kmh, camion ? g.U(12, 16.5) : g.U(3.8, 5), camion ? 2.5 : 1.8, rampa});
    };
    for (int i = 0; i < veicoli; ++i)
        nuovo(g.U(0, strada), false);
    s.Traiettorie.clear();
    s.Traiettorie.resize(static_cast<size_t>(istanti));
    for (int k = 0; k < istanti; ++k) {
        ListaVeicoli &lista = s.Traiettorie[static_cast<size_t>(k)];
        lista.Reserve(static_cast<int>(m.size()));
        for (Mobile &v : m) {
            const double vx = v.kmh / 3.6;
            double vy = 0;
            if (v.inRampa) {
                vy = v.x < inizioRampa ? 0 : -(yRampa - ultimaCorsia) / (fineRampa - inizioRampa) * vx;
            } else if (std::abs(v.yMeta - v.y) > 0.05) {
                vy = v.yMeta > v.y ? 1.0 : -1.0;
            } else if (g.U(0, 1) < 0.03 * passo) {
                const int corsia = static_cast<int>(std::lround((v.y - PrimaCorsia) / LarghezzaCorsia));
                const int meta = std::clamp(corsia + (g.U(0, 1) < 0.5 ? -1 : 1), 0, Corsie - 1);
                v.yMeta = PrimaCorsia + meta * LarghezzaCorsia;
            }
            double angolo = std::atan2(vy, vx) * RadiantiInGradi;
            if (angolo < 0)
                angolo += 360;
            auto p = std::make_unique<Veicolo>();
            p->identificativo = v.id;
            p->istante = k * passo;
            p->Velocita = v.kmh;
            double px = 0, py = 0;
            tracciato.Posa(v.x, v.y, px, py);
            Disegna(*p, px, py, std::fmod(angolo + tracciato.Angolo + 360, 360), v.L, v.W);
            const double area = v.L * v.W;
            p->Peso = v.L < 7 ? area * 1.5 * 100 : area * 4 * 360;
            lista.AddObject(QString::number(v.id), std::move(p));
            v.x += vx * passo;
            v.y += vy * passo;
            if (v.inRampa && v.x >= fineRampa) {
                v.inRampa = false;
                v.y = v.yMeta = ultimaCorsia;
            }
        }
        // vehicles leaving the stretch are replaced at its start; now and then one comes by the slip road
        for (size_t i = 0; i < m.size(); ++i)
            if (m[i].x > strada) {
                m[i] = m.back();
                m.pop_back();
                nuovo(g.U(0, 10), g.U(0, 1) < 0.1);
            }
    }
    s.AreaLavoroX = strada + 10;
    s.AreaLavoroY = yRampa + 20;
    if (tracciato.Angolo != 0) {
        double x = 0, y = 0;
        tracciato.Posa(strada, yRampa, x, y);
        s.AreaLavoroX = x + 10;
        s.AreaLavoroY = y + 20;
    }
}

// Guard rails of 4 m along both edges of the carriageway: about 500 obstacles for 250 vehicles.
inline void GeneraRete(StatoMenuGE &s, int veicoli)
{
    const double strada = Lunghezza(veicoli);
    const float sopra = static_cast<float>(PrimaCorsia - LarghezzaCorsia / 2 - 1.5);
    const float sotto = static_cast<float>(PrimaCorsia + (Corsie - 0.5) * LarghezzaCorsia + 1.5);
    Integer n = 0;
    for (const float y : {sopra, sotto})
        for (double x = 0; x + 4 <= strada; x += 4) {
            auto o = std::make_unique<Ostacolo>();
            o->Tipo = n % 3 == 0 ? QStringLiteral("elastico") : QStringLiteral("rigido");
            const float x0 = static_cast<float>(x), x1 = static_cast<float>(x + 4);
            o->OstacoloDisegno_Vettore_Spigoli = {TPointF{x0, y}, TPointF{x1, y}, TPointF{x1, y + 0.3f},
                                                  TPointF{x0, y + 0.3f}};
            o->OstacoloDisegno_Spigolo_Min = {x0, y};
            o->OstacoloDisegno_Spigolo_Max = {x1, y + 0.3f};
            s.Ostacoli.AddObject(QString::number(n++), std::move(o));
        }
}

// The network of a stretch as a network file's lines: an arc every `arco` metres of each lane and of
// the slip road, and guard rails `barriera` metres long along both edges (every third elastic),
// numbers with the decimal comma.
inline QStringList ReteTracciato(int veicoli, const Tracciato &tracciato, double arco, double barriera)
{
    const double strada = tracciato.Strada(veicoli);
    QStringList righe{QStringLiteral("rete del banco di prova")};
    auto numero = [](double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); };
    auto quadrilatero = [&](double x0, double x1, double y0, double y1) {
        QString r;
        const double x[4] = {x0, x1, x1, x0}, y[4] = {y0, y0, y1, y1};
        for (int c = 0; c < 4; ++c) {
            double px = 0, py = 0;
            tracciato.Posa(x[c], y[c], px, py);
            r += QLatin1Char('\t') + numero(px) + QLatin1Char('\t') + numero(py);
        }
        return r;
    };
    const double ultimaCorsia = PrimaCorsia + (Corsie - 1) * LarghezzaCorsia;
    for (int corsia = 0; corsia <= Corsie; ++corsia) {
        const bool rampa = corsia == Corsie;   // the slip road, on its own stretch only
        const double y = rampa ? ultimaCorsia + 20 : PrimaCorsia + corsia * LarghezzaCorsia;
        const double a = rampa ? strada * 0.35 : strada;
        for (double x = 0; x < a; x += arco)
            righe << QStringLiteral("arco") +
                         quadrilatero(x, std::min(x + arco, a), y - LarghezzaCorsia / 2, y + LarghezzaCorsia / 2);
    }
    const double sopra = PrimaCorsia - LarghezzaCorsia / 2 - 1.5;
    const double sotto = PrimaCorsia + (Corsie - 0.5) * LarghezzaCorsia + 1.5;
    int n = 0;
    for (const double y : {sopra, sotto})
        for (double x = 0; x + barriera <= strada; x += barriera, ++n)
            righe << (n % 3 == 0 ? QStringLiteral("elastico") : QStringLiteral("rigido")) +
                         quadrilatero(x, x + barriera, y, y + 0.3) + QLatin1Char('\t') + numero(tracciato.Angolo);
    return righe;
}

} // namespace traffico
