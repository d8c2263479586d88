// Values that fall on a tie between two precisions, driven through the open commands and
// "Single dataset analysis": each case is built so that the double (or single) result and the
// extended (or double) one lie on the two sides of a rounding.
#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"
#include "componenti/GrigliaTesti.h"

namespace {

const QString Dati = QStringLiteral(TEST_DATA_DIR "/precisione/");

struct Caso {
    const char *nome;
    const char *traiettorie;    // under tests/data/precisione; .csv is opened as SSAM
    const char *rete;           // network opened after it, or nullptr
    const char *tempo;          // "Maximum distraction time [s]" as typed
    std::vector<QString> righe; // console lines the summary must hold
    int righeTabella;           // rows of the single-collision table
    const char *convertita;     // a line the SSAM conversion must hold, or nullptr
};

const Caso Casi[] = {
    // Steps of 0,2 s: car 1 is examined at 0,4 s from its place at 0,2 s, a step of exactly
    // 0.2 (0.4 is twice 0.2 in binary). 1.5 / 0.2 is 7.49999999999999958 exactly, which rounds
    // to the double 7.5 (an extended keeps it below the half): n = Round(7.5) = 8, so the
    // eighth step (1,6 s, 16 m at 10 m/s) meets the standing car and the wall 15 m ahead of its
    // front, at 1,8 s. One vehicle collision; N = 8 (the middle step, 1.2 - 1.0, is just below
    // 0.2) gives 8 x (2 x 2 + 1 x 1) = 40 pairs over instants 2 and 3: 100 / 40 = 2,50 %.
    {"steps_0.2_time_1.5", "passo_02.txt", "rete.txt", "1,5",
     {"Coppie analizzate: \t\t40", "Collisioni:\t1\t:\t\t%\t2,50", "Rigidi :\t1"}, 1, nullptr},
    // Steps of 0,3 s, examined at 0,6 s from 0,3 s (0.6 is twice 0.3): 0.75 / 0.3 is
    // 2.50000000000000009, a double 2.5, so n = 2 steps of 3 m; the car and the wall that
    // 9 m of travel would reach are beyond them.
    {"steps_0.3_time_0.75", "passo_03.txt", "rete.txt", "0,75",
     {"Collisioni:\t0", "Rigidi :\t0"}, 0, nullptr},
    // 20 entries at the one examined instant and N = 10 give 4000 pairs; the car hits the wide
    // vehicle ahead straight on and in both drifts: 100 x 3 / 4000 = 0.075, whose double lies
    // just below the half, so the percentage reads 0,07.
    {"pairs_4000", "coppie_4000.txt", nullptr, "5",
     {"Coppie analizzate: \t\t4000", "Collisioni:\t3\t:\t\t%\t0,07"}, 1, nullptr},
    // SSAM points: car 1 at y 300.03126, whose single is 300.03125, so 1e6 minus it is
    // 999699.96875, a tie that goes to the even 999700; minus the lowest corner 999599 (car 3,
    // 999600 - 1) plus 20 its corners lie at 122 and 120, on the edge of car 2 standing in the
    // next lane (y 298: 124 and 122). Projected 10 m straight on, it meets it edge to edge; the
    // right drift hits it too: 1 of 2 collisions, 96 pairs.
    {"ssam_single_tie", "fianco.csv", nullptr, "3",
     {"Angolo   0°:\t1\t:\t50,00\t%\t1,04"}, 1,
     "0\t1\t36\t10\t122\t4\t2\t0\t14\t122\t14\t120\t10\t120"},
};

} // namespace

TEST(Precisione, TiesBetweenTwoPrecisionsFallOnTheSideOfTheStoredOne)
{
    for (const Caso &c : Casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir lavoro;
        ASSERT_TRUE(lavoro.isValid());
        FinestreDiProva finestre;
        const QString convertita = lavoro.filePath(QStringLiteral("convertita.txt"));
        if (QString(c.traiettorie).endsWith(QLatin1String(".csv"))) {
            finestre.RisposteSalva = {convertita};
            finestre.ApriSSAM(Dati + c.traiettorie);
        } else {
            finestre.ApriVESPARO(Dati + c.traiettorie);
        }
        if (c.rete)
            finestre.ApriRete(Dati + c.rete);
        ASSERT_TRUE(finestre.Messaggi.isEmpty()) << finestre.Messaggi.join('\n').toStdString();
        MenuGEN->TempoDistrazione_TXT->setText(c.tempo);
        MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);

        MenuGEN->Analisi_singola_MENClick();

        const QStringList console = MenuGEN->Console_TXT->toPlainText().split('\n');
        for (const QString &riga : c.righe)
            EXPECT_TRUE(console.contains(riga))
                << riga.toStdString() << "\n" << console.join('\n').toStdString();
        EXPECT_EQ(MenuGEN->Tabella_TXT->rowCount(), c.righeTabella);
        if (c.convertita) {
            const QList<QByteArray> righe = LeggiFile(convertita).split('\n');
            EXPECT_TRUE(righe.contains(QByteArray(c.convertita)))
                << c.convertita << "\n" << LeggiFile(convertita).left(600).toStdString();
        }
    }
}
