// "Multiple dataset analysis" through the real main window, offscreen, on a dense generated
// motorway as large as the scenes users draw: 600 instants at 0,5 s, about 230 vehicles an
// instant on a 2,7 km stretch turned by 14 degrees, so that the work area is about 2 600 m x 700 m,
// with a network of about 130 arcs and 190 guard rails over it, both written as files and opened
// as a user opens them. Runs with every output off, with only the single-collision table shown,
// and with every output on (table, dangerous areas, frequencies), at drawing scales 2 (the
// default) and 4; each configuration in its own child process so that its peak memory is its
// own. Prints the map size drawn, the times and peaks, the ratio of all outputs to none at each
// scale and the peak memory the shown table adds per row.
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
#include <cstdio>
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
    QTemporaryDir lavoro;
    ScriviTabella(lavoro.path() + "/autostrada.txt");
    QDir(lavoro.path()).mkdir("rete");
    rtl::SalvaRighe(lavoro.path() + "/rete/autostrada_rete.txt", traffico::ReteTracciato(Veicoli, Strada, 90, 28.5));
    const Config configurazioni[] = {{"outputs off", false, false, false, "2"},
                                     {"table shown only", true, false, false, "2"},
                                     {"every output on", true, true, true, "2"},
                                     {"outputs off", false, false, false, "4"},
                                     {"every output on", true, true, true, "4"}};
    constexpr int N = sizeof configurazioni / sizeof configurazioni[0];
    // --solo=K runs configuration K alone (for a profiler)
    int solo = -1;
    for (int i = 1; i < argc; ++i)
        if (std::sscanf(argv[i], "--solo=%d", &solo) == 1)
            break;
    Esito esiti[N];
    for (int k = 0; k < N; ++k) {
        if (solo >= 0 && k != solo)
            continue;
        int tubo[2];
        if (pipe(tubo) != 0)
            return 1;
        const pid_t figlio = fork();
        if (figlio == 0) {
            close(tubo[0]);
            const Esito e = Esegui(argc, argv, lavoro.path(), configurazioni[k]);
            if (write(tubo[1], &e, sizeof e) != sizeof e)
                _exit(1);
            _exit(0);
        }
        close(tubo[1]);
        if (read(tubo[0], &esiti[k], sizeof esiti[k]) != sizeof esiti[k])
            std::fprintf(stderr, "%s: no result\n", configurazioni[k].nome);
        close(tubo[0]);
        waitpid(figlio, nullptr, 0);
        std::printf("scale %s  %-18s %7.2f s  peak %7.1f MB  table rows %ld", configurazioni[k].scala,
                    configurazioni[k].nome, esiti[k].secondi, esiti[k].piccoMB, esiti[k].righe);
        if (configurazioni[k].aree)
            std::printf("  maps %d x %d px", esiti[k].larghezzaMappa, esiti[k].altezzaMappa);
        std::printf("\n");
    }
    if (solo >= 0)
        return 0;
    std::printf("every output on / outputs off, scale 2: %.2f x\n", esiti[2].secondi / esiti[0].secondi);
    std::printf("every output on / outputs off, scale 4: %.2f x\n", esiti[4].secondi / esiti[3].secondi);
    if (esiti[1].righe > 0) {
        std::printf("peak memory the shown table adds: %.0f bytes per row\n",
                    (esiti[1].piccoMB - esiti[0].piccoMB) * 1024 * 1024 / esiti[1].righe);
        std::printf("the table's rows hold %.0f bytes per row\n", esiti[1].byteStore / esiti[1].righe);
    }
    return 0;
}
