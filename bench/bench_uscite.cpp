// "Multiple dataset analysis" through the real main window, offscreen, on a dense generated
// motorway as large as the scenes users draw: 600 instants at 0,5 s, about 230 vehicles an
// instant on a 2,7 km stretch turned by 14 degrees, so that the work area is about 2 600 m x 700 m,
// with a network of about 130 arcs and 190 guard rails over it, both written as files and opened
// as a user opens them. No configuration has every output off: a multiple analysis always writes
// the run's summary and the two collision drawings with their legends (the drawings' check boxes
// are hidden and always checked). Seven configurations: at drawing scale 2 (the default) only
// those fixed outputs, the single-collision table too (shown, and written per dataset), and all
// outputs (the table, dangerous areas, frequencies); at scales 4 and 8 the fixed outputs and all
// outputs. Each configuration runs three times, each run in a child process of its own so that
// its peak memory is its own, the configurations taking turns (all seven, then all seven again,
// then a third time) so that a change in the machine's load falls on all of them alike.
// Prints, per configuration, the median of the three times (the command alone, from its start
// to its return) with the three times, and the largest of the three peaks (resident set, the
// whole process); the map size drawn; for each configuration with the table, two ratios against
// the fixed outputs at the same scale: its median time divided by that median time, and its
// largest peak divided by that largest peak, so a ratio is what the outputs a user can choose
// add, not all outputs against none; and the bytes per row the shown table's packed rows hold
// (rtl::TabellaImpaccata::MemoriaUsata). The process peak cannot give the table's memory: it is
// reached before the table is filled. The load average before and after.
// --solo=K runs configuration K once, for a profiler; --cartella=DIR works in DIR and leaves
// the files there, to compare them across builds.
// Run with QT_QPA_PLATFORM=offscreen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Traffico.h"
#include "app/Lumeroth.h"
#include "app/MenuGE.h"
#include "componenti/GrigliaTesti.h"
#include "componenti/TImage.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"

namespace {

constexpr int Istanti = 600, Veicoli = 230;
constexpr double Passo = 0.5;
const traffico::Tracciato Strada{2668, 13.9};

void ScriviTabella(const QString &percorso)
{
    StatoMenuGE s;
    traffico::GeneraTraffico(s, Veicoli, Istanti, Passo, 3, Strada);
    QByteArray t = traffico::IntestazioneTabella;
    char riga[512];
    for (const ListaVeicoli &l : s.Traiettorie)
        for (Integer v = 0; v < l.Count(); ++v) {
            const Veicolo &x = *l.Objects(v);
            const auto &c = x.VeicoloDisegno_Vettore_Spigoli;
            const int n = std::snprintf(
                riga, sizeof riga, "%.1f\t%d\tauto\t%.0f\t%.2f\t%.3f\t%.3f\t%.2f\t%.2f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t1\n",
                x.istante, x.identificativo, x.Peso, x.Velocita, c[0].X, c[0].Y, x.VeicoloDisegno_Lunghezza,
                x.VeicoloDisegno_Larghezza, x.VeicoloDisegno_Angolo, c[1].X, c[1].Y, c[2].X, c[2].Y, c[3].X, c[3].Y);
            for (int i = 0; i < n; ++i)
                if (riga[i] == '.') riga[i] = ',';
            t.append(riga, n);
        }
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(t) != t.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(percorso));
}

struct Esito {
    double secondi = 0, piccoMB = 0;
    long righe = 0;
    double byteStore = 0;   // bytes the table's packed rows hold
    int larghezzaMappa = 0, altezzaMappa = 0;
};

struct Config {
    const char *nome;
    bool tabella, aree, frequenze;
    const char *scala;
};

// One configuration in this process: the dataset and the network opened from the Main menu,
// options, the command.
Esito Esegui(int argc, char **argv, const QString &cartella, const Config &c)
{
    TApplicazione app(argc, argv);
    rtl::ImpostaGestoreAttesa([](int) {});
    rtl::ImpostaGestoreMessaggio([](const QString &m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    QString apri;
    rtl::ImpostaGestoreDialogo([&](rtl::RichiestaDialogo &r) {
        if (r.Salva || apri.isEmpty())
            return false;
        r.FileName = apri;
        apri.clear();
        return true;
    });
    const auto finestre = Lumeroth::CreaFinestre();
    MenuGEN->scala_TXT->setText(QString::fromLatin1(c.scala));
    apri = cartella + "/autostrada.txt";
    MenuGEN->CaricaTraiettorie_VESPARO_MENClick();
    apri = cartella + "/rete/autostrada_rete.txt";
    MenuGEN->Carica_Ostacoli_MENClick();
    MenuGEN->Lista_File_LST->clear();
    MenuGEN->Lista_File_LST->addItem("autostrada.txt");
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(!c.tabella);
    MenuGEN->AnalisiAree_CHK->setChecked(c.aree);
    MenuGEN->ValutaOccorrenze_CHK->setChecked(c.frequenze);
    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(false);
    QElapsedTimer t;
    t.start();
    MenuGEN->Analisi_multipla_MENClick();
    Esito e;
    e.secondi = t.nsecsElapsed() / 1e9;
    e.righe = MenuGEN->Tabella_TXT->rowCount();
    e.byteStore = static_cast<double>(MenuGEN->Tabella_TXT->Righe().MemoriaUsata());
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    e.piccoMB = u.ru_maxrss / 1024.0;
    const QSize mappa = AreeDiEnergiaTotale->Disegno_IMG[0]->Bitmap.size();
    e.larghezzaMappa = mappa.width();
    e.altezzaMappa = mappa.height();
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temporanea;
    QString cartella = temporanea.path();
    int solo = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cartella=", 11) == 0)
            cartella = QString::fromLocal8Bit(argv[i] + 11);
        std::sscanf(argv[i], "--solo=%d", &solo);
    }
    QDir().mkpath(cartella);
    ScriviTabella(cartella + "/autostrada.txt");
    QDir(cartella).mkdir("rete");
    rtl::SalvaRighe(cartella + "/rete/autostrada_rete.txt", traffico::ReteTracciato(Veicoli, Strada, 90, 28.5));
    // Without the table, only the outputs a user cannot turn off: the ratios' reference.
    const Config configurazioni[] = {{"fixed outputs", false, false, false, "2"},
                                     {"fixed + table", true, false, false, "2"},
                                     {"all outputs", true, true, true, "2"},
                                     {"fixed outputs", false, false, false, "4"},
                                     {"all outputs", true, true, true, "4"},
                                     {"fixed outputs", false, false, false, "8"},
                                     {"all outputs", true, true, true, "8"}};
    constexpr int N = sizeof configurazioni / sizeof configurazioni[0];
    const int volte = solo >= 0 ? 1 : 3;
    auto carico = [] {
        double l[3] = {0, 0, 0};
        return getloadavg(l, 3) == 3 ? l[0] : -1.0;
    };
    std::printf(
        "fixed outputs: what a multiple analysis always writes, the summary and the two collision\n"
        "  drawings with their legends (their check boxes are hidden and always checked)\n");
    std::printf("load average (1 min) before: %.2f\n", carico());
    std::vector<Esito> esiti[N];
    for (int volta = 0; volta < volte; ++volta)
        for (int k = 0; k < N; ++k) {
            if (solo >= 0 && k != solo)
                continue;
            int tubo[2];
            if (pipe(tubo) != 0)
                return 1;
            const pid_t figlio = fork();
            if (figlio == 0) {
                close(tubo[0]);
                const Esito e = Esegui(argc, argv, cartella, configurazioni[k]);
                if (write(tubo[1], &e, sizeof e) != sizeof e)
                    _exit(1);
                _exit(0);
            }
            close(tubo[1]);
            Esito e;
            if (read(tubo[0], &e, sizeof e) == sizeof e)
                esiti[k].push_back(e);
            else
                std::fprintf(stderr, "%s at scale %s: no result\n", configurazioni[k].nome, configurazioni[k].scala);
            close(tubo[0]);
            waitpid(figlio, nullptr, 0);
        }

    // Median time, largest peak.
    struct Sintesi {
        double secondi = 0, piccoMB = 0;
    };
    Sintesi sintesi[N];
    for (int k = 0; k < N; ++k) {
        if (esiti[k].empty())
            continue;
        std::vector<double> tempi;
        for (const Esito &e : esiti[k]) {
            tempi.push_back(e.secondi);
            sintesi[k].piccoMB = std::max(sintesi[k].piccoMB, e.piccoMB);
        }
        std::vector<double> ordinati = tempi;
        std::sort(ordinati.begin(), ordinati.end());
        sintesi[k].secondi = ordinati[ordinati.size() / 2];
        const Esito &e = esiti[k].front();
        std::printf("scale %s  %-18s median %6.2f s (", configurazioni[k].scala, configurazioni[k].nome,
                    sintesi[k].secondi);
        for (size_t i = 0; i < tempi.size(); ++i)
            std::printf("%s%.2f", i ? " " : "", tempi[i]);
        std::printf(")  largest peak %7.1f MB  table rows %ld", sintesi[k].piccoMB, e.righe);
        if (configurazioni[k].aree)
            std::printf("  maps %d x %d px", e.larghezzaMappa, e.altezzaMappa);
        std::printf("\n");
    }
    std::printf("load average (1 min) after: %.2f\n", carico());
    if (solo >= 0)
        return 0;
    std::printf("against the outputs a user cannot turn off (fixed outputs) at the same scale:\n");
    for (int k = 0; k < N; ++k) {
        const Config &c = configurazioni[k];
        if (!c.tabella || esiti[k].empty())
            continue;
        for (int fisse = 0; fisse < N; ++fisse)
            if (!configurazioni[fisse].tabella &&
                std::strcmp(configurazioni[fisse].scala, c.scala) == 0 && !esiti[fisse].empty())
                std::printf("  %s / fixed outputs, scale %s: time %.2f x (median / median), peak %.2f x "
                            "(largest / largest)\n",
                            c.nome, c.scala, sintesi[k].secondi / sintesi[fisse].secondi,
                            sintesi[k].piccoMB / sintesi[fisse].piccoMB);
    }
    if (!esiti[1].empty() && esiti[1].front().righe > 0) {
        const Esito &e = esiti[1].front();
        std::printf("the shown table's packed rows hold %.0f bytes per row (%.1f MB for %ld rows)\n",
                    e.byteStore / e.righe, e.byteStore / (1024 * 1024), e.righe);
    }
    return 0;
}
