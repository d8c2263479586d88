#include "IndiceSpaziale.h"
#include <algorithm>
#include <cmath>
#include "Analisi_Ostacoli.h"

namespace {
// A box spanning more cells than this is cheaper to test on every query than to file.
constexpr double CaselleMassime = 64;
// A box this many times the typical size is left out of the grid's extent and cell size.
constexpr double FattoreFuoriScala = 32;
// Two edges can be reported as meeting at a point up to sqrt(1e-5) m beyond each segment's
// ends (the tolerance of the segment test), so obstacle boxes are widened by more than twice that.
constexpr double MargineOstacoli = 0.01;

bool Valida(const Scatola &b)
{
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) &&
           std::isfinite(b.y1) && b.x0 <= b.x1 && b.y0 <= b.y1;
}

double Estensione(const Scatola &b) { return std::max(b.x1 - b.x0, b.y1 - b.y0); }
}

void GrigliaCaselle::Costruisci(std::span<const Scatola> scatole)
{
    elementi = static_cast<Integer>(scatole.size());
    sempre.clear();
    posizioni.clear();

    // Typical size: the median extent of the valid boxes.
    std::vector<double> estensioni;
    estensioni.reserve(scatole.size());
    for (const Scatola &b : scatole)
        if (Valida(b))
            estensioni.push_back(Estensione(b));
    double tipica = 0;
    if (!estensioni.empty()) {
        auto mezzo = estensioni.begin() + static_cast<std::ptrdiff_t>(estensioni.size() / 2);
        std::nth_element(estensioni.begin(), mezzo, estensioni.end());
        tipica = *mezzo;
    }
    const double limite = FattoreFuoriScala * std::max(tipica, 1.0);

    // Extent of the boxes that go into cells.
    std::vector<char> inGriglia(scatole.size(), 0);
    double bx0 = HUGE_VAL, by0 = HUGE_VAL, bx1 = -HUGE_VAL, by1 = -HUGE_VAL;
    Integer quante = 0;
    for (size_t i = 0; i < scatole.size(); ++i) {
        const Scatola &b = scatole[i];
        if (!Valida(b) || Estensione(b) > limite)
            continue;
        inGriglia[i] = 1;
        ++quante;
        bx0 = std::min(bx0, b.x0);
        by0 = std::min(by0, b.y0);
        bx1 = std::max(bx1, b.x1);
        by1 = std::max(by1, b.y1);
    }
    if (quante == 0) {
        bx0 = by0 = bx1 = by1 = 0;
    }
    ox = bx0;
    oy = by0;
    const double W = bx1 - bx0, H = by1 - by0;
    // Cells about the typical size, at most a few per filed box.
    const double massimo = 4.0 * quante + 64;
    double lato = std::max({tipica, 1e-3, std::sqrt(W * H / massimo)});
    while ((std::floor(W / lato) + 1) * (std::floor(H / lato) + 1) > massimo)
        lato *= 1.5;
    inverso = 1.0 / lato;
    nx = static_cast<Integer>(std::floor(W * inverso)) + 1;
    ny = static_cast<Integer>(std::floor(H * inverso)) + 1;

    // Two passes: count per cell, then fill, so each cell lists its items in increasing order.
    inizi.assign(static_cast<size_t>(nx) * ny + 1, 0);
    std::vector<Integer> c0(scatole.size()), c1(scatole.size()), r0(scatole.size()),
        r1(scatole.size());
    for (size_t i = 0; i < scatole.size(); ++i) {
        if (!inGriglia[i]) {
            sempre.push_back(static_cast<Integer>(i));
            continue;
        }
        const Scatola &b = scatole[i];
        c0[i] = Colonna(b.x0);
        c1[i] = Colonna(b.x1);
        r0[i] = Riga(b.y0);
        r1[i] = Riga(b.y1);
        if (double(c1[i] - c0[i] + 1) * (r1[i] - r0[i] + 1) > CaselleMassime) {
            inGriglia[i] = 0;
            sempre.push_back(static_cast<Integer>(i));
            continue;
        }
        for (Integer r = r0[i]; r <= r1[i]; ++r)
            for (Integer c = c0[i]; c <= c1[i]; ++c)
                ++inizi[static_cast<size_t>(r) * nx + c + 1];
    }
    for (size_t i = 1; i < inizi.size(); ++i)
        inizi[i] += inizi[i - 1];
    posizioni.resize(inizi.back());
    std::vector<uint32_t> libero(inizi.begin(), inizi.end() - 1);
    for (size_t i = 0; i < scatole.size(); ++i) {
        if (!inGriglia[i])
            continue;
        for (Integer r = r0[i]; r <= r1[i]; ++r)
            for (Integer c = c0[i]; c <= c1[i]; ++c)
                posizioni[libero[static_cast<size_t>(r) * nx + c]++] = static_cast<Integer>(i);
    }
    posizioni.shrink_to_fit();
}

// Cell of a coordinate, clamped to the grid. Monotonic in x, so two boxes that share a point
// share a cell.
Integer GrigliaCaselle::Colonna(double x) const
{
    const double c = std::floor((x - ox) * inverso);
    if (!(c > 0))
        return 0;
    return c >= nx - 1 ? nx - 1 : static_cast<Integer>(c);
}

Integer GrigliaCaselle::Riga(double y) const
{
    const double r = std::floor((y - oy) * inverso);
    if (!(r > 0))
        return 0;
    return r >= ny - 1 ? ny - 1 : static_cast<Integer>(r);
}

void GrigliaCaselle::Candidati(const Scatola &q, std::vector<Integer> &out, bool inOrdine) const
{
    const size_t primo = out.size();
    if (std::isnan(q.x0) || std::isnan(q.y0) || std::isnan(q.x1) || std::isnan(q.y1)) {
        for (Integer i = 0; i < elementi; ++i)
            out.push_back(i);
        return;
    }
    const double x0 = std::min(q.x0, q.x1), x1 = std::max(q.x0, q.x1);
    const double y0 = std::min(q.y0, q.y1), y1 = std::max(q.y0, q.y1);
    const Integer c0 = Colonna(x0), c1 = Colonna(x1), r0 = Riga(y0), r1 = Riga(y1);
    for (Integer r = r0; r <= r1; ++r) {
        const size_t riga = static_cast<size_t>(r) * nx;
        out.insert(out.end(), posizioni.begin() + inizi[riga + c0],
                   posizioni.begin() + inizi[riga + c1 + 1]);
    }
    out.insert(out.end(), sempre.begin(), sempre.end());
    // One cell alone is already in order; items filed in several cells come several times.
    if (inOrdine && (c0 != c1 || r0 != r1 || (!sempre.empty() && out.size() > primo + sempre.size()))) {
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(primo), out.end());
        out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(primo), out.end()), out.end());
    }
}

std::size_t GrigliaCaselle::Memoria() const
{
    return sizeof(*this) + inizi.capacity() * sizeof(uint32_t) +
           (posizioni.capacity() + sempre.capacity()) * sizeof(Integer);
}

IndiceVeicoli::IndiceVeicoli(const StatoMenuGE &stato)
    : RicercaSuStato(stato),
      griglie(std::make_unique<std::atomic<Istante *>[]>(stato.Traiettorie.size())),
      istanti(static_cast<Integer>(stato.Traiettorie.size()))
{
}

IndiceVeicoli::~IndiceVeicoli()
{
    for (Integer i = 0; i < istanti; ++i)
        delete griglie[static_cast<size_t>(i)].exchange(nullptr);
}

const GrigliaCaselle &IndiceVeicoli::Griglia(Integer k) const
{
    return DellIstante(k).griglia;
}

const IndiceVeicoli::Istante &IndiceVeicoli::DellIstante(Integer k) const
{
    std::atomic<Istante *> &g = griglie[static_cast<size_t>(k)];
    if (Istante *pronto = g.load(std::memory_order_acquire))
        return *pronto;
    std::lock_guard<std::mutex> blocco(costruzione[static_cast<size_t>(k) % Serrature]);
    if (Istante *pronto = g.load(std::memory_order_relaxed))
        return *pronto;
    const ListaVeicoli &lista = s.Traiettorie[static_cast<size_t>(k)];
    auto nuovo = std::make_unique<Istante>();
    std::vector<Scatola> scatole(static_cast<size_t>(lista.Count()));
    nuovo->sagome.resize(static_cast<size_t>(lista.Count()));
    for (Integer j = 0; j < lista.Count(); ++j) {
        const Veicolo &v = *lista.Oggetto(j);
        const TPointF &Min = v.VeicoloDisegno_Spigolo_Min, &Max = v.VeicoloDisegno_Spigolo_Max;
        scatole[j] = {Min.X, Min.Y, Max.X, Max.Y};
        nuovo->sagome[j] = {Min, Max, v.identificativo};
    }
    nuovo->griglia.Costruisci(scatole);
    g.store(nuovo.get(), std::memory_order_release);
    return *nuovo.release();
}

void IndiceVeicoli::Rilascia(Integer k)
{
    // from where the last call stopped: a long run releases each instant once
    for (; rilasciati < std::min(k, istanti); ++rilasciati)
        delete griglie[static_cast<size_t>(rilasciati)].exchange(nullptr);
}

std::size_t IndiceVeicoli::Memoria() const
{
    std::size_t m = static_cast<size_t>(istanti) * sizeof(griglie[0]);
    for (Integer i = 0; i < istanti; ++i)
        if (const Istante *g = griglie[static_cast<size_t>(i)].load())
            m += g->griglia.Memoria() + g->sagome.capacity() * sizeof(Sagoma);
    return m;
}

EsitoRicerca IndiceVeicoli::Cerca(Integer k, Integer identificativo, const SpigoliProiettati &S,
                                  LavoroRicerca &w) const
{
    // The plain scan's box pre-test compares S[4] and S[5] with each vehicle's stored box: every
    // vehicle it lets through has a box meeting the span of S[4] and S[5].
    const Scatola q{S[5].X, S[5].Y, S[4].X, S[4].Y};
    w.candidati.clear();
    const Istante &istante = DellIstante(k);
    istante.griglia.Candidati(q, w.candidati, false);
    // The first tests of ProvaVeicolo turn most candidates away without touching anything, so
    // they run first, on the boxes kept here; only the few left are put in list order.
    const auto via = std::remove_if(w.candidati.begin(), w.candidati.end(), [&](Integer j) {
        const Sagoma &g = istante.sagome[static_cast<size_t>(j)];
        return g.identificativo == identificativo || S[4].X < g.Min.X || S[5].X > g.Max.X ||
               S[4].Y < g.Min.Y || S[5].Y > g.Max.Y;
    });
    w.candidati.erase(via, w.candidati.end());
    std::sort(w.candidati.begin(), w.candidati.end());
    w.candidati.erase(std::unique(w.candidati.begin(), w.candidati.end()), w.candidati.end());
    const ListaVeicoli &lista = s.Traiettorie[static_cast<size_t>(k)];
    for (const Integer j : w.candidati)
        if (ProvaVeicolo(lista, j, identificativo, S, w.appunti))
            return {j, -1.0};
    return {};
}

IndiceOstacoli::IndiceOstacoli(const StatoMenuGE &stato) : RicercaSuStato(stato)
{
    std::vector<Scatola> scatole(static_cast<size_t>(s.Ostacoli.Count()));
    for (Integer o = 0; o < s.Ostacoli.Count(); ++o) {
        const auto &sp = s.Ostacoli.Oggetto(o)->OstacoloDisegno_Vettore_Spigoli;
        Scatola b{sp[0].X, sp[0].Y, sp[0].X, sp[0].Y};
        bool finita = true;
        for (const TPointF &p : sp) {
            finita = finita && std::isfinite(p.X) && std::isfinite(p.Y);
            b = {std::min<double>(b.x0, p.X), std::min<double>(b.y0, p.Y),
                 std::max<double>(b.x1, p.X), std::max<double>(b.y1, p.Y)};
        }
        // an obstacle with a corner that is not finite is tested by every query
        scatole[o] = finita ? Scatola{b.x0 - MargineOstacoli, b.y0 - MargineOstacoli,
                                      b.x1 + MargineOstacoli, b.y1 + MargineOstacoli}
                            : Scatola{NAN, NAN, NAN, NAN};
    }
    griglia.Costruisci(scatole);
}

EsitoRicerca IndiceOstacoli::Cerca(Integer, Integer, const SpigoliProiettati &S,
                                   LavoroRicerca &w) const
{
    Scatola q{S[0].X, S[0].Y, S[0].X, S[0].Y};
    bool finita = true;
    for (int i = 0; i < 4; ++i) {
        finita = finita && std::isfinite(S[i].X) && std::isfinite(S[i].Y);
        q = {std::min<double>(q.x0, S[i].X), std::min<double>(q.y0, S[i].Y),
             std::max<double>(q.x1, S[i].X), std::max<double>(q.y1, S[i].Y)};
    }
    if (!finita)
        q = {NAN, NAN, NAN, NAN};
    w.candidati.clear();
    griglia.Candidati(q, w.candidati);
    for (const Integer o : w.candidati) {
        const EsitoRicerca esito = Analisi_Ostacoli::ProvaOstacolo(s, o, S, w.appunti);
        if (esito.indice >= 0)
            return esito;
    }
    return {};
}
