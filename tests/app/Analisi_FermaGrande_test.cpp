// "Stop analysis" on a large dataset: the run ends at the next progress mark, the summary
// covers only the instants done and says where the run was stopped.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"

TEST(AnalisiFermaGrande, StopEndsTheRunAtTheNextMarkAndTheSummaryCoversTheInstantsDone)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    ScriviFile(cartella.filePath("lunga.txt"), TabellaGrande(3000, 20));

    FinestreDiProva finestre;
    finestre.ApriVESPARO(cartella.filePath("lunga.txt"));
    ASSERT_EQ(MenuGEN->Dati.Traiettorie.size(), 3000u) << finestre.Messaggi.join('\n').toStdString();

    // The user checks "Stop analysis" while the third mark (instant 22) lets events run.
    QObject::connect(MenuGEN->barra, &QProgressBar::valueChanged, MenuGEN, [](int valore) {
        if (valore == 22)
            MenuGEN->FermaAnalisi_CHK->setChecked(true);
    });
    QElapsedTimer orologio;
    orologio.start();
    MenuGEN->Analisi_singola_MENClick();
    EXPECT_LT(orologio.elapsed(), 20000);

    // Instants 2 ... 22 done: 21 instants x 20 x 20 vehicles x 6 steps.
    const QString console = MenuGEN->Console_TXT->toPlainText();
    EXPECT_TRUE(console.contains("Coppie analizzate: \t\t50400\n")) << console.toStdString();
    // The run says where it was stopped, last, and the bar stays there.
    EXPECT_TRUE(console.endsWith(
        "\nTraiettorie:\tlunga\nAnalisi interrotta dall'utente all'istante 22 di 3000"))
        << console.toStdString();
    EXPECT_EQ(MenuGEN->barra->maximum(), 2997);
    EXPECT_EQ(MenuGEN->barra->value(), 22);
}
