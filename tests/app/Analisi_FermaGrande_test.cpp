// "Stop analysis" on a large dataset: the run ends at the next progress mark and the
// summary covers only the instants done.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"

namespace {

// Instants at 0.5 s, 20 vehicles in five lanes moving at 3.6 km/h.
QByteArray TabellaGrande(int istanti, int veicoli)
{
    QByteArray t = "TABELLA RISULTATI TEMPORALI - prova lunga\n"
                   "istante\tidentificativo\tVelocità\tVehicle_Corner_TopLeft_X\tVehicle_Corner_TopLeft_Y\t"
                   "Vehicle_Width\tVehicle_Height\tVehicle_RotationAngle\tVehicle_Corner_TopRight_X\t"
                   "Vehicle_Corner_TopRight_Y\tVehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\t"
                   "Vehicle_Corner_BottomLeft_X\tVehicle_Corner_BottomLeft_Y\n"
                   "[s]\t[]\t[km/h]\t[m]\t[m]\t[m]\t[m]\t[°]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\n";
    auto num = [](double v) { return QByteArray::number(v, 'f', 3).replace('.', ','); };
    for (int k = 0; k < istanti; ++k) {
        const double tempo = k * 0.5;
        for (int i = 1; i <= veicoli; ++i) {
            const double x = 10 + 12 * (i / 5) + tempo, y = 10 + 4 * (i % 5);
            t += num(tempo) + '\t' + QByteArray::number(i) + "\t3,6\t" + num(x) + '\t' + num(y) +
                 "\t4,5\t1,8\t0\t" + num(x + 4.5) + '\t' + num(y) + '\t' + num(x + 4.5) + '\t' +
                 num(y + 1.8) + '\t' + num(x) + '\t' + num(y + 1.8) + '\n';
        }
    }
    return t;
}

} // namespace

TEST(AnalisiFermaGrande, StopEndsTheRunAtTheNextMarkAndTheSummaryCoversTheInstantsDone)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QFile f(cartella.filePath("lunga.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TabellaGrande(3000, 20));
    f.close();

    FinestreDiProva finestre;
    finestre.ApriVESPARO(f.fileName());
    ASSERT_EQ(MenuGEN->Traiettorie.size(), 3000u) << finestre.Messaggi.join('\n').toStdString();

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
}
