// The closing stage of a run: the console summary, the run-wide arrays, the grid division,
// the maps and legends, the table fill and the closing lines.
#include <algorithm>
#include <cmath>
#include "MenuGE_Analisi.h"
#include "rtl/Numeri.h"

namespace MenuGE {

// Min and Max come from one minmax_element pass; the sum is kept in long double but rounded to
// Single before the mean, so the mean and the deviations both rest on that rounded sum. Example x
// = {1, 2, 3}, D = 2: sum 6, mean 2, squared deviations 1 + 0 + 1 = 2, Var 2 / 2 = 1, StDv 1,
// Totale 6 / 2 = 3. An empty array returns all zeros.
Statistiche CalcolaStatistiche(const std::vector<Single> &x, Integer D)
{
    Statistiche r;
    if (x.empty())
        return r;
    const auto [minimo, massimo] = std::minmax_element(x.begin(), x.end());
    r.Min = *minimo;
    r.Max = *massimo;
    long double somma = 0;
    for (Single e : x)
        somma += e;
    const Single S = static_cast<Single>(somma);
    const long double N = static_cast<long double>(x.size());
    r.Media = static_cast<Single>(S / N);
    const long double m = S / N;
    long double scarti = 0;
    for (Single e : x)
        scarti += (m - e) * (m - e);
    const Single T = static_cast<Single>(scarti);
    // One element has no sample variance: written as 0.
    if (x.size() > 1) {
        // Sample variance, divided by N - 1 rather than N.
        r.Var = static_cast<Single>(T / (N - 1));
        r.StDv = static_cast<Single>(sqrtl(r.Var));
    }
    // Totale is the whole sum spread over the D datasets of the run, so with D = 1 it is the plain
    // sum.
    r.Totale = static_cast<long double>(S) / D;
    return r;
}

QString RigaStatistiche(const QString &etichetta, const std::vector<Single> &x, Integer D,
                        Modelli modelli)
{
    // One row per Modelli value, in enum order P1, P2, P3. Its six patterns go in the order Min,
    // Media, Max, Var, StDv, Totale.
    static const char *const insiemi[3][6] = {
        {"0.0000", "0.00", "0.00", "0.000", "0.000", "0.000"},
        {"0.0000", "0.000", "0.000", "0.000", "0.000", "0.000"},
        {"0.0000", "0.0000", "0.000", "0.000", "0.000", "0.0"},
    };
    // The enum's value picks the row, so the order of Modelli and of these rows must stay in step.
    const char *const *p = insiemi[static_cast<int>(modelli)];
    const Statistiche st = CalcolaStatistiche(x, D);
    const long double valori[6] = {st.Min, st.Media, st.Max, st.Var, st.StDv, st.Totale};
    QString riga = etichetta;
    // Values are joined by tabs after the label. The callers' labels already end in a tab, which
    // lines each value up under the header's column.
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            riga += QLatin1Char('\t');
        riga += rtl::FormatFloat(QLatin1String(p[i]), valori[i]);
    }
    return riga;
}

// A TDateTime difference counts in days, so adding 1.0 adds 24 hours. Example: start 23:59, now
// 00:01 gives about -0.99861, plus 1 gives 0.00139, which is 2 minutes. A run of a full day or
// more is not told apart.
QString TempoTrascorso(rtl::TDateTime inizio, rtl::TDateTime ora)
{
    rtl::TDateTime trascorso = ora - inizio;
    if (trascorso < 0)
        trascorso += 1.0;
    return rtl::TimeToStr(trascorso);
}

namespace {

// Direction order front, left, right. Only the order of the values changes, so the statistics of
// the total do not depend on it.
std::vector<Single> Concatena(const std::vector<Single> &a, const std::vector<Single> &b,
                              const std::vector<Single> &c)
{
    std::vector<Single> r;
    r.reserve(a.size() + b.size() + c.size());
    r.insert(r.end(), a.begin(), a.end());
    r.insert(r.end(), b.begin(), b.end());
    r.insert(r.end(), c.begin(), c.end());
    return r;
}

// The quotient is a double: in extended precision an exact half such as 3 / 4000 = 0.075 is
// written 0.08, where the double just below it gives 0.07.
QString Percentuale(int64_t quanti, int64_t denominatore)
{
    // Example: 25 of 200 gives 2500 / 200 = 12.5, written "12.50".
    const int64_t cento = static_cast<int64_t>(100u * static_cast<uint64_t>(quanti));
    return rtl::FormatFloat(QStringLiteral("0.00"),
                            static_cast<Real>(cento) / static_cast<Real>(denominatore));
}

// Turns the sums of D datasets into per-dataset averages for each cell and each of the four kinds.
// The bounds also check the rows and columns actually held, so a grid never shaped by a reset is
// not read past its end. AreeEnergia_Max is left alone, because a maximum stays the largest one
// seen.
void DividiGriglie(ContestoAnalisi &s, Integer D)
{
    for (Integer i = 0; i <= s.NumFiliY && size_t(i) < s.AreeCollisioni.size(); ++i)
        for (Integer j = 0; j <= s.NumFiliX && size_t(j) < s.AreeCollisioni[i].size(); ++j)
            for (int k = 0; k < 4; ++k) {
                s.AreeCollisioni[i][j][k] = s.AreeCollisioni[i][j][k] / D;
                s.AreeVettVelocita[i][j][k] = s.AreeVettVelocita[i][j][k] / D;
                s.AreeMorti[i][j][k] = s.AreeMorti[i][j][k] / D;
                s.AreeFeriti[i][j][k] = s.AreeFeriti[i][j][k] / D;
                // Counts stay whole numbers: the average of a cell's count is rounded, for example
                // 7 hits over 2 datasets averages 3.5 before rounding.
                s.NumeroCollisioni[i][j][k] = static_cast<Integer>(
                    rtl::Round(static_cast<long double>(s.NumeroCollisioni[i][j][k]) / D));
            }
}

// Writes the console summary. Empty arrays give no line. The label texts carry LimiteAngolo with
// no decimals, so 30 gives "Angolo -30°:" and "Angolo +30°:".
void ScriviRapporto(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer D)
{
    const QString angolo = rtl::FormatFloat(QStringLiteral("0"), s.LimiteAngolo);
    const QString fronte = QStringLiteral("Angolo   0°:\t");
    const QString sinistra = QStringLiteral("Angolo -") + angolo + QStringLiteral("°:\t");
    const QString destra = QStringLiteral("Angolo +") + angolo + QStringLiteral("°:\t");
    const QString totale = QStringLiteral("Totale     :\t");
    auto statistica = [&](const QString &etichetta, const std::vector<Single> &x, Modelli m) {
        if (!x.empty())
            amb.ScriviConsole(RigaStatistiche(etichetta, x, D, m));
    };
    // Each block also stores the joined directions into the run-wide total it is given, such as
    // EnergTot. Only the energy block sets EnergiaMassimaDiCollisioneRilevata from the largest
    // total value.
    auto blocco = [&](const QString &intestazione, const std::vector<Single> &fr,
                      const std::vector<Single> &sx, const std::vector<Single> &dx,
                      std::vector<Single> &tot, Modelli mDirezioni, bool energia) {
        amb.ScriviConsole(intestazione);
        statistica(fronte, fr, mDirezioni);
        statistica(sinistra, sx, mDirezioni);
        statistica(destra, dx, mDirezioni);
        tot = Concatena(fr, sx, dx);
        statistica(totale, tot, Modelli::P2);
        if (energia && !tot.empty())
            s.EnergiaMassimaDiCollisioneRilevata = *std::max_element(tot.begin(), tot.end());
        amb.ScriviConsole(QString());
    };
    const QString intestazioneEnergia =
        QStringLiteral("Energia impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J=kg*m^2/s^2]");
    const QString intestazioneDurata =
        QStringLiteral("durata distrazion.\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[s]");

    blocco(intestazioneEnergia, s.EnergFR, s.EnergSX, s.EnergDX, s.EnergTot, Modelli::P1, true);
    blocco(intestazioneDurata, s.DistrFR, s.DistrSX, s.DistrDX, s.DistrTot, Modelli::P2, false);
    blocco(QStringLiteral("Gravita' impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J/s]"), s.GravFR,
           s.GravSX, s.GravDX, s.GravTot, Modelli::P2, false);

    amb.ScriviConsole(QStringLiteral("Energia impatto\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[J]"));
    statistica(QStringLiteral("Veicolo.Esame :  \t"), s.EnergES, Modelli::P2);
    statistica(QStringLiteral("Veicolo.Colliso:\t"), s.EnergCO, Modelli::P2);
    amb.ScriviConsole(QString());

    amb.ScriviConsole(
        QStringLiteral("Probabilita' [0.0-1.0]\tMin\tMedia\tMax\tVar\tStDv\tTotale\t[incidenti]"));
    statistica(QStringLiteral("Morti.SenzaCinture\t"), s.ProbabilitaMorti_SenzaCinture, Modelli::P3);
    statistica(QStringLiteral("Morti.ConCinture  \t"), s.ProbabilitaMorti_ConCinture, Modelli::P3);
    statistica(QStringLiteral("Feriti.SenzaCinture\t"), s.ProbabilitaFeriti_SenzaCinture, Modelli::P3);
    statistica(QStringLiteral("Feriti.ConCinture   \t"), s.ProbabilitaFeriti_ConCinture, Modelli::P3);
    amb.ScriviConsole(QString());

    // Integer division, so over D datasets the count of pairs is a whole per-dataset figure.
    amb.ScriviConsole(QStringLiteral("Coppie analizzate: \t\t") + rtl::IntToStr(s.Coppie / D));
    // Example: 30 front, 10 left and 10 right hits over 1000 pairs give C = 50, shown as 5.00% of
    // pairs. The front line shows 60.00% of collisions and 3.00% of pairs.
    const int64_t C = s.CollFr + s.CollSX + s.CollDX;
    // With no collisions the direction lines are skipped, which also keeps C from being a zero
    // denominator there.
    if (C != 0) {
        amb.ScriviConsole(QStringLiteral("Collisioni:\t") + rtl::IntToStr(C / D) +
                          QStringLiteral("\t:\t\t%\t") + Percentuale(C, s.Coppie));
        const std::pair<const QString *, int64_t> righe[3] = {
            {&fronte, s.CollFr}, {&sinistra, s.CollSX}, {&destra, s.CollDX}};
        for (const auto &[etichetta, quanti] : righe)
            amb.ScriviConsole(*etichetta + rtl::IntToStr(quanti / D) + QStringLiteral("\t:\t") +
                              Percentuale(quanti, C) + QStringLiteral("\t%\t") +
                              Percentuale(quanti, s.Coppie));
    } else {
        amb.ScriviConsole(QStringLiteral("Collisioni:\t0"));
    }
    amb.ScriviConsole(QString());

    const QString elastici = QStringLiteral("Elastici :\t"), rigidi = QStringLiteral("Rigidi :\t");
    amb.ScriviConsole(intestazioneEnergia);
    statistica(elastici, s.EnergieOstacoliElastici, Modelli::P2);
    statistica(rigidi, s.EnergieOstacoliRigidi, Modelli::P2);
    amb.ScriviConsole(QString());
    amb.ScriviConsole(intestazioneDurata);
    statistica(elastici, s.DurateOstacoliElastici, Modelli::P2);
    statistica(rigidi, s.DurateOstacoliRigidi, Modelli::P2);
    amb.ScriviConsole(QString());
    amb.ScriviConsole(QStringLiteral("Collisioni con ostacoli"));
    // Obstacle hit counts are written as gathered, with no division by D, unlike the pair and
    // vehicle-collision counts.
    amb.ScriviConsole(elastici + rtl::IntToStr(s.NumeroCollisioniOstacoliElastici));
    amb.ScriviConsole(rigidi + rtl::IntToStr(s.NumeroCollisioniOstacoliRigidi));
}

// The rows are handed over whole: showing them takes no time per row, so no progress runs.
void RiempiTabella(TAmbienteAnalisi &amb, rtl::TabellaImpaccata righe)
{
    // The bar runs from 0 to the last row, then is set full once the rows are shown.
    const int n = static_cast<int>(righe.Righe());
    amb.ImpostaValoreBarra(0);
    amb.ImpostaMassimoBarra(n - 1);
    amb.MostraTabella(std::move(righe));
    amb.ImpostaValoreBarra(amb.MassimoBarra());
}

// The report over D datasets, the grids averaged over them, the maps and the legends.
void ScriviRapportoCompleto(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer D)
{
    // Grids are divided only for D greater than 1 and before the maps are drawn, so the maps show
    // per-dataset averages. Each legend is drawn only when its drawing option is set.
    ScriviRapporto(s, amb, D);
    if (amb.AnalisiAree()) {
        if (D != 1)
            DividiGriglie(s, D);
        amb.DisegnaMappe();
    }
    if (amb.DisegnaSbandamenti())
        amb.DisegnaLegendaTipi();
    if (amb.DisegnaEnergia())
        amb.DisegnaLegendaEnergie();
}

// "il file 3 non è stato analizzato", "i file 1 e da 3 a 4 non sono stati analizzati": the
// places in ascending order, consecutive ones as one stretch.
QString FraseNonAnalizzati(const std::vector<int> &posti)
{
    // Needs a non-empty list in ascending order. The caller checks that it is not empty. Example
    // {2, 3, 5, 7} gives the stretches "da 2 a 3", "5" and "7", which read "i file da 2 a 3, 5 e 7
    // non sono stati analizzati".
    if (posti.size() == 1)
        return QStringLiteral("il file ") + rtl::IntToStr(posti[0]) +
               QStringLiteral(" non è stato analizzato");
    QStringList tratti;
    for (size_t i = 0; i < posti.size();) {
        size_t j = i;
        // Grows the stretch while the next place follows the last by one.
        while (j + 1 < posti.size() && posti[j + 1] == posti[j] + 1)
            ++j;
        tratti << (j == i ? rtl::IntToStr(posti[i])
                          : QStringLiteral("da ") + rtl::IntToStr(posti[i]) + QStringLiteral(" a ") +
                                rtl::IntToStr(posti[j]));
        // Goes on after the stretch just written, so each place is used once.
        i = j + 1;
    }
    const QString ultimo = tratti.takeLast();
    const QString elenco = tratti.isEmpty() ? ultimo
                                            : tratti.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    return QStringLiteral("i file ") + elenco + QStringLiteral(" non sono stati analizzati");
}

// Elapsed time and dataset, then where a stopped run ended and, in a multiple analysis, what
// it left out.
void ScriviChiusura(const ContestoAnalisi &s, TAmbienteAnalisi &amb)
{
    amb.ScriviConsole(QString());
    amb.ScriviConsole(QStringLiteral("Tempo impiegato:\t") + TempoTrascorso(s.TiniSim, rtl::Time()));
    amb.ScriviConsole(QString());
    amb.ScriviConsole(QStringLiteral("Traiettorie:\t") + s.NomeDelFile);
    // IstanteFermata stays negative unless the run loop recorded the instant of a user stop. A
    // stop set by the driver itself does not record one, so only the elapsed time and the dataset
    // are written.
    if (s.IstanteFermata < 0)
        return;
    QString riga = QStringLiteral("Analisi interrotta dall'utente all'istante ") +
                   rtl::IntToStr(s.IstanteFermata) + QStringLiteral(" di ") +
                   rtl::IntToStr(static_cast<int64_t>(s.Traiettorie.size()));
    // A position in the file list is given only during a multiple analysis, and the list of
    // left-out places only when there are some.
    if (const std::optional<PostoNellaCorsa> posto = amb.Posto()) {
        riga += QStringLiteral(" del file ") + rtl::IntToStr(posto->File) + QStringLiteral(" di ") +
                rtl::IntToStr(posto->Di);
        if (!posto->NonAnalizzati.empty())
            riga += QStringLiteral(": ") + FraseNonAnalizzati(posto->NonAnalizzati);
    }
    amb.ScriviConsole(riga);
}

} // namespace

// Fills the bar, clears the console, then writes the report with D = 1. In a multiple analysis of
// all datasets together the report is left for ScriviRiepilogoDellaCorsa once the last dataset is
// known. The table is filled only when shown: row 0's held-back texts are written first, then the
// rows are moved out to the table.
void ScriviRiepilogo(ContestoAnalisi &s, TAmbienteAnalisi &amb, TabellaCollisioni tabella)
{
    amb.ImpostaValoreBarra(amb.MassimoBarra());
    amb.PulisciConsole();
    if (!(s.AnalisiMultipla && !amb.AnalizzaFileSingolarmente()))
        ScriviRapportoCompleto(s, amb, 1);
    if (!amb.NonMostrareLaTabella()) {
        CompletaTabella(s, tabella);
        RiempiTabella(amb, std::move(tabella.Righe));
    }
    ScriviChiusura(s, amb);
}

// The same closing stage over D datasets, but with no table step, so the table stays the last
// dataset's.
void ScriviRiepilogoDellaCorsa(ContestoAnalisi &s, TAmbienteAnalisi &amb, Integer D)
{
    amb.ImpostaValoreBarra(amb.MassimoBarra());
    amb.PulisciConsole();
    ScriviRapportoCompleto(s, amb, D);
    ScriviChiusura(s, amb);
}

} // namespace MenuGE
