// The whole analysis run with the plain scans one call after another and with the indexed
// searches on all cores: everything a run writes or shows must be the same, bit for bit.
#include <gtest/gtest.h>
#include "Analisi_Supporto.h"
#include "Ricerca_DatiCasuali.h"
#include "Traffico.h"
#include "engine/RicercaParallela.h"

namespace {

// What a run leaves: console, table rows, marks, accumulators and grids.
struct Esito {
    QStringList console;
    MenuGE::RigheTabella tabella;
    std::vector<Segno> segni;
    std::vector<int> marche;
    std::vector<std::vector<Single>> serie;
    std::vector<int64_t> contatori;
    GrigliaReale aree[5];
    GrigliaIntera numero;
};

// With nascostaFinoA > 0 the table is hidden until that mark, then shown.
Esito Esegui(bool piana, int veicoli, double passo, bool rete, bool ferma, size_t nascostaFinoA = 0)
{
    ModelloProva m;
    traffico::GeneraTraffico(m.s, veicoli, 45, passo, 7);
    if (rete)
        traffico::GeneraRete(m.s, veicoli);
    AmbienteProva a;
    a.RicercheVere = true;
    // "Stop analysis" ticked at the second mark, as a click handled there would
    if (ferma)
        a.AllaMarca = [&] { a.Ferma = a.Marche.size() == 2; };
    a.NonMostrare = nascostaFinoA > 0;
    if (nascostaFinoA > 0)
        a.AllaMarca = [&] { a.NonMostrare = a.Marche.size() < nascostaFinoA; };
    OrologioFermo orologio;
    m.s.RicercaPiana = piana;
    MenuGE::AnalisiTriettorie(m.s, a, 0);
    const ContestoAnalisi &s = m.s;
    return {a.Console, a.Tabella, a.Segni, a.Marche,
            {s.EnergFR, s.EnergSX, s.EnergDX, s.DistrFR, s.DistrSX, s.DistrDX, s.GravFR, s.GravSX,
             s.GravDX, s.EnergES, s.EnergCO, s.ProbabilitaMorti_SenzaCinture,
             s.ProbabilitaMorti_ConCinture, s.ProbabilitaFeriti_SenzaCinture,
             s.ProbabilitaFeriti_ConCinture, s.EnergieOstacoliElastici, s.EnergieOstacoliRigidi,
             s.DurateOstacoliElastici, s.DurateOstacoliRigidi},
            {s.CollFr, s.CollSX, s.CollDX, s.Coppie, s.NumeroCollisioniOstacoliElastici,
             s.NumeroCollisioniOstacoliRigidi},
            {s.AreeCollisioni, s.AreeEnergia_Max, s.AreeVettVelocita, s.AreeMorti, s.AreeFeriti},
            s.NumeroCollisioni};
}

template <class T>
bool StessiBitVettore(const std::vector<T> &x, const std::vector<T> &y)
{
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
}

void Confronta(const Esito &x, const Esito &y)
{
    EXPECT_EQ(x.console, y.console);
    EXPECT_TRUE(x.tabella == y.tabella);
    ASSERT_EQ(x.segni.size(), y.segni.size());
    for (size_t i = 0; i < x.segni.size(); ++i)
        ASSERT_TRUE(x.segni[i].sbandamento == y.segni[i].sbandamento &&
                    dati_casuali::StessiBit(x.segni[i].K, y.segni[i].K) &&
                    x.segni[i].colore == y.segni[i].colore) << i;
    EXPECT_EQ(x.marche, y.marche);
    for (size_t i = 0; i < x.serie.size(); ++i)
        EXPECT_TRUE(StessiBitVettore(x.serie[i], y.serie[i])) << "series " << i;
    EXPECT_EQ(x.contatori, y.contatori);
    for (int g = 0; g < 5; ++g)
        for (size_t r = 0; r < x.aree[g].size(); ++r)
            ASSERT_TRUE(StessiBitVettore(x.aree[g][r], y.aree[g][r])) << "grid " << g << " row " << r;
    for (size_t r = 0; r < x.numero.size(); ++r)
        ASSERT_TRUE(StessiBitVettore(x.numero[r], y.numero[r]));
}

} // namespace

TEST(AnalisiParallelaComePiana, LaRicercaParallelaDaLaStessaAnalisiDellaScansionePiana)
{
    struct Caso {
        int veicoli;
        double passo;
        bool rete, ferma;
    };
    for (const Caso &c : {Caso{60, 0.5, true, false}, Caso{60, 0.1, false, false},
                          Caso{40, 0.5, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.veicoli << " vehicles, step " << c.passo);
        const Esito piana = Esegui(true, c.veicoli, c.passo, c.rete, c.ferma);
        const Esito parallela = Esegui(false, c.veicoli, c.passo, c.rete, c.ferma);
        // the traffic must give hits of every kind
        EXPECT_GT(piana.tabella.size(), 50u);
        if (c.rete) {
            EXPECT_GT(piana.contatori[4] + piana.contatori[5], 10);
        }
        Confronta(piana, parallela);
    }
}

// A run driven from outside the window may show the table after hiding it: row 0 then holds the
// last texts each group of columns got while hidden, and the later rows follow as usual.
TEST(AnalisiParallelaComePiana, TabellaMostrataDopoEssereStataNascosta)
{
    const Esito mostrata = Esegui(true, 40, 0.5, true, false);
    for (bool piana : {true, false}) {
        SCOPED_TRACE(piana ? "plain" : "parallel");
        const Esito x = Esegui(piana, 40, 0.5, true, false, 3);
        ASSERT_GE(x.tabella.size(), 2u);
        const size_t nascoste = mostrata.tabella.size() - (x.tabella.size() - 1);
        ASSERT_GT(nascoste, 1u);
        MenuGE::RigaTabella zero;
        for (size_t r = 0; r < nascoste; ++r)
            for (size_t c = 0; c < zero.size(); ++c)
                if (!mostrata.tabella[r][c].isEmpty())
                    zero[c] = mostrata.tabella[r][c];
        EXPECT_TRUE(x.tabella[0] == zero);
        EXPECT_TRUE(std::equal(x.tabella.begin() + 1, x.tabella.end(),
                               mostrata.tabella.begin() + static_cast<std::ptrdiff_t>(nascoste)));
        EXPECT_EQ(x.serie, mostrata.serie);
    }
}
