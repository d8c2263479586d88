/*
 * Computes what the area maps show: each cell's value from the state's per-kind grids under a
 * chosen statistic, the value range split into ten colour classes, legend and table texts, and
 * result folder and file names. ValoreCella feeds CalcolaIntervallo, the cell classes and
 * ScriviRigheTabella. PrimoTipo and UltimoTipo pick the kinds a map sums. GriglieFormate checks
 * the grid shape these lookups index.
 */
#include "MappaAree_Valori.h"
#include <QDir>
#include <QFileInfo>
#include "rtl/Errori.h"
#include "rtl/Interfaccia.h"
#include "rtl/Numeri.h"

namespace MappaAree {

// The energy classes' colours; the lowest class, with nothing to show, is transparent.
const std::array<Cardinal, 10> ScalaColoriAree = [] {
    std::array<Cardinal, 10> colori = ColoriClassiEnergia;
    colori[0] = 0x00000000;
    return colori;
}();

const QString MessaggioNessunaAnalisi = QStringLiteral(
    "Devi completare almeno una analisi\r\nYou must complete at least one analysis");
const QString MessaggioNessunDataset = QStringLiteral("Devi caricare prima un insieme di dati");

// Any value other than the two named, Totale included, gives "Totale".
QString NomeMappa(TipoMappaArea m)
{
    switch (m) {
    case TipoMappaArea::VeicoloVeicolo: return QStringLiteral("VeicoloVeicolo");
    case TipoMappaArea::VeicoloOstacolo: return QStringLiteral("VeicoloOstacolo");
    case TipoMappaArea::Totale: break;
    }
    return QStringLiteral("Totale");
}

// Kinds a map covers: vehicle-vehicle 0 to 2, vehicle-obstacle 3 alone, total 0 to 3.
Integer PrimoTipo(TipoMappaArea m) { return m == TipoMappaArea::VeicoloOstacolo ? 3 : 0; }
Integer UltimoTipo(TipoMappaArea m) { return m == TipoMappaArea::VeicoloVeicolo ? 2 : 3; }

namespace {

// 32-bit sum of the counts over the map's kinds, wrapping as the system's integers do.
Integer ContaCella(const StatoMenuGE &s, TipoMappaArea m, Integer j, Integer i)
{
    const auto &cella = s.NumeroCollisioni[j][i];
    uint32_t n = 0;
    for (Integer k = PrimoTipo(m); k <= UltimoTipo(m); ++k)
        n += static_cast<uint32_t>(cella[k]);
    return static_cast<Integer>(n);
}

Real SommaCella(const std::array<Real, 4> &cella, TipoMappaArea m)
{
    Real v = 0;
    for (Integer k = PrimoTipo(m); k <= UltimoTipo(m); ++k)
        v += cella[k];
    return v;
}

} // namespace

// st.Griglia points to a member grid of s, read at row j and column i, while counts always come
// from NumeroCollisioni; a Tipo outside the four cases gives 0.
Real ValoreCella(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m, Integer j, Integer i)
{
    switch (st.Tipo) {
    case TipoStatisticaArea::Somma:
        return SommaCella((s.*st.Griglia)[j][i], m);
    case TipoStatisticaArea::Numero:
        return static_cast<Real>(ContaCella(s, m, j, i));
    case TipoStatisticaArea::Media: {
        // A count of zero, or one wrapped negative, gives 0 instead of a division.
        const Integer n = ContaCella(s, m, j, i);
        // the quotient of the sums, not the mean of the per-kind averages
        return n > 0 ? SommaCella((s.*st.Griglia)[j][i], m) / n : 0.0;
    }
    case TipoStatisticaArea::Massimo: {
        const auto &cella = (s.*st.Griglia)[j][i];
        Real v = cella[PrimoTipo(m)];
        for (Integer k = PrimoTipo(m) + 1; k <= UltimoTipo(m); ++k)
            if (cella[k] > v)
                v = cella[k];
        return v;
    }
    }
    return 0;
}

IntervalloValori CalcolaIntervallo(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m)
{
    IntervalloValori r;
    // Starting at 1e9 and 0, Minimo never rises above 1e9 and Massimo never falls below 0; NaN
    // cells fail both tests. Example: cells from 2 to 52 give Minimo 2 and Passo 5.
    r.Minimo = 1000000000.0;
    r.Massimo = 0;
    for (Integer j = 0; j <= s.NumFiliY; ++j)
        for (Integer i = 0; i <= s.NumFiliX; ++i) {
            const Real v = ValoreCella(s, st, m, j, i);
            if (v < r.Minimo)
                r.Minimo = v;
            if (v > r.Massimo)
                r.Massimo = v;
        }
    r.Passo = (r.Massimo - r.Minimo) / 10;
    return r;
}

Integer ClasseColore(Real v, Real minimo, Real passo)
{
    // Classes 0 to 8 are half-open steps of passo from minimo: with minimo 2 and passo 5, 14 falls
    // in class 2 (12 to 17) and 52 in class 9. With passo 0, every cell at or above minimo gets
    // class 9.
    for (Integer k = 0; k <= 8; ++k)
        if (k * passo + minimo <= v && v < (k + 1) * passo + minimo)
            return k;
    if (v >= 9 * passo + minimo)
        return 9;
    return 0;   // not a number: left transparent
}

QString TestoRigaLegenda(Integer k, Real minimo, Real passo)
{
    return rtl::FormatFloat(QStringLiteral(",0.0"), k * passo + minimo) + QStringLiteral(" <= E < ")
           + rtl::FormatFloat(QStringLiteral(",0.0"), (k + 1) * passo + minimo);
}

QStringList TestiLegendaEnergie(const std::vector<Real> &soglie)
{
    auto numero = [](Real v) { return rtl::FormatFloat(QStringLiteral(",0"), v); };
    const QString tra = QStringLiteral(" <= E < ");
    QStringList testi;
    // soglie needs at least nine entries or at throws; the first row starts at 0 and the tenth is
    // open above soglie[8].
    testi << numero(0) + tra + numero(soglie.at(0));
    for (size_t k = 1; k <= 8; ++k)
        testi << numero(soglie.at(k - 1)) + tra + numero(soglie.at(k));
    testi << QStringLiteral("E >= ") + numero(soglie.at(8));
    return testi;
}

QStringList TestiLegendaTipi(const QString &angolo)
{
    return {QStringLiteral("Collision at   0° (Front)"),
            QStringLiteral("Collision at -") + angolo + QStringLiteral("° (Left)"),
            QStringLiteral("Collision at +") + angolo + QStringLiteral("° (Right)")};
}

void ScriviRigheTabella(const StatoMenuGE &s, const StatisticaArea &st, TipoMappaArea m,
                        const std::function<void(const QString &)> &scrivi)
{
    // Indexed by the enum's value, so VeicoloVeicolo, VeicoloOstacolo and Totale must be 0, 1 and
    // 2, as NomeFile also needs.
    static const char *const titoli[] = {"VehicleVehicle", "VehicleObject", "Total"};
    const QString tab = QStringLiteral("\t");
    QString riga = QLatin1String(titoli[static_cast<int>(m)]);
    // The header row gives each column's x, i·LatoArea; each later row starts with its y,
    // j·LatoArea.
    for (Integer i = 0; i <= s.NumFiliX; ++i)
        riga += tab + rtl::FormatFloat(QStringLiteral("0"), i * s.LatoArea);
    scrivi(riga);
    // Most cells of a map hold what their left neighbour holds (nothing, often): its text is
    // used again rather than formatted anew.
    Real precedente = 0;
    QString testo = rtl::FormatFloat(QStringLiteral("0.0"), precedente);
    for (Integer j = 0; j <= s.NumFiliY; ++j) {
        riga = rtl::FormatFloat(QStringLiteral("0"), j * s.LatoArea);
        for (Integer i = 0; i <= s.NumFiliX; ++i) {
            const Real v = ValoreCella(s, st, m, j, i);
            // Only a value that rtl::BitUguali finds different from the previous one is formatted
            // again; the cached text carries over from row to row and starts as the text of 0.
            if (!rtl::BitUguali(v, precedente)) {
                precedente = v;
                testo = rtl::FormatFloat(QStringLiteral("0.0"), v);
            }
            riga += tab + testo;
        }
        scrivi(riga);
    }
}

bool GriglieFormate(const StatoMenuGE &s)
{
    // Each of the six grids must have NumFiliY + 1 rows of NumFiliX + 1 cells, the ranges that
    // ValoreCella and the drawing loops index.
    if (s.NumFiliX < 0 || s.NumFiliY < 0)
        return false;
    const size_t righe = static_cast<size_t>(s.NumFiliY) + 1;
    const size_t colonne = static_cast<size_t>(s.NumFiliX) + 1;
    auto formata = [&](const auto &g) {
        if (g.size() != righe)
            return false;
        for (const auto &riga : g)
            if (riga.size() != colonne)
                return false;
        return true;
    };
    return formata(s.AreeCollisioni) && formata(s.AreeEnergia_Max) && formata(s.AreeVettVelocita)
           && formata(s.AreeMorti) && formata(s.AreeFeriti) && formata(s.NumeroCollisioni);
}

bool DatasetCaricato(const StatoMenuGE &s)
{
    // A non-empty folder of the file counts as a loaded dataset; otherwise the user is shown a
    // message and false is returned.
    if (!s.CartellaDelFile.isEmpty())
        return true;
    rtl::ShowMessage(MessaggioNessunDataset);
    return false;
}

std::vector<QSizeF> ImmaginiDellaScala(const StatoMenuGE &g, Real s, bool analisi, int finestreIntere)
{
    const QSizeF disegno(static_cast<float>(g.AreaLavoroX * s), static_cast<float>(g.AreaLavoroY * s));
    const double ls = 0.5 * s;
    // Sizes of the pictures at scale s: two drawings, then with analisi two legends at half scale,
    // then with whole windows one background plus a drawing and map legend per window per map.
    // Example: two windows and three maps give 17.
    std::vector<QSizeF> r{disegno, disegno};
    if (analisi)
        r.insert(r.end(), {LegendaEnergie.Controllo(ls), LegendaTipi.Controllo(ls)});
    if (analisi && finestreIntere > 0) {
        r.push_back(disegno);   // the background every map is made from
        for (int i = 0; i < finestreIntere * static_cast<int>(Mappe.size()); ++i)
            r.insert(r.end(), {disegno, LegendaMappa.Controllo(ls)});
    }
    return r;
}

QString CartellaRisultati(const QString &cartellaDelFile, const QString &sottoCartella)
{
    if (sottoCartella.isEmpty())
        return cartellaDelFile + QStringLiteral("/Tabelle");
    return cartellaDelFile + QStringLiteral("/Tabelle ") + sottoCartella;
}

void PreparaCartella(const QString &cartella)
{
    // QDir::mkdir makes only the last level and fails where a non-folder holds the name, which
    // throws.
    if (QFileInfo(cartella).isDir())   // follows a link to a folder
        return;
    if (!QDir().mkdir(cartella))
        throw rtl::ErroreFile(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(cartella));
}

QString NomeFile(const QString &prefisso, TipoMappaArea m, bool legenda, const QString &tempo,
                 const QString &limite, const QString &estensione)
{
    static const char *const parti[] = {"Veicolo-Veicolo ", "Veicolo-Ostacolo ", "Totale "};
    QString nome = prefisso + QLatin1String(parti[static_cast<int>(m)]);
    if (legenda)
        nome += QStringLiteral("Legenda ");
    // The time and " L." end up two spaces apart: prefix "Mappa ", Totale, no legend, tempo "10",
    // limite "5" and ".png" give "Mappa Totale 10  L.5.png".
    return nome + tempo + QStringLiteral(" ") + QStringLiteral(" L.") + limite + estensione;
}

} // namespace MappaAree
