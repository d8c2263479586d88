// The single-collision table as the main window shows and saves it after a multiple analysis:
// every cell, header and width, and the saved file, against the expected table of the dataset.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"
#include "componenti/GrigliaTesti.h"

TEST(TabellaCollisioni, ShownCellsAndSavedFileMatchTheExpectedTable)
{
    const QString atteso =
        QStringLiteral(TEST_DATA_DIR "/acceptance/expected/tabella_rete/incrocio_T - tabella 3 L.0.txt");
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    FinestreDiProva finestre;
    const QString cartella = ApriIncrocioT(lavoro.path(), finestre);
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    MenuGEN->AnalisiAree_CHK->setChecked(false);
    MenuGEN->ValutaOccorrenze_CHK->setChecked(false);
    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(false);
    MenuGEN->Analisi_multipla_MENClick();

    const QByteArray file = LeggiFile(atteso);
    ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF") && file.endsWith('\n'));
    const QStringList linee = QString::fromUtf8(file.mid(3).chopped(1)).split('\n');
    TGrigliaTesti *tabella = MenuGEN->Tabella_TXT;
    const QAbstractItemModel *modello = tabella->model();
    ASSERT_EQ(tabella->rowCount(), linee.size() - 1);
    ASSERT_EQ(modello->rowCount(), linee.size() - 1);
    const QStringList intestazioni = linee[0].split('\t');
    ASSERT_EQ(modello->columnCount(), 38);
    for (int c = 0; c < 38; ++c) {
        EXPECT_EQ(modello->headerData(c, Qt::Horizontal).toString(), intestazioni[c]);
        EXPECT_EQ(tabella->columnWidth(c), c == 0 || c == 4 || c == 10 || c == 16 ? 50 : c == 24 ? 42 : 40);
    }
    for (int r = 0; r + 1 < linee.size(); ++r) {
        const QStringList celle = linee[r + 1].split('\t');
        ASSERT_EQ(celle.size(), 38);
        for (int c = 0; c < 38; ++c) {
            EXPECT_EQ(tabella->Cella(r, c), celle[c]);
            EXPECT_EQ(modello->data(modello->index(r, c)).toString(), celle[c]);
        }
    }
    // The run wrote the table file from the same rows; the save command writes them again.
    EXPECT_EQ(LeggiFile(cartella + "/Tabelle/incrocio_T - tabella 3 L.0.txt"), file);
    const QString salvato = lavoro.filePath("salvata.txt");
    finestre.RisposteSalva = {salvato};
    MenuGEN->SalvaTabellaCollisioniSingole_MENClick();
    EXPECT_EQ(LeggiFile(salvato), file);

    // A run with the table hidden empties it and keeps the columns.
    tabella->setColumnWidth(3, 77);
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(true);
    MenuGEN->Analisi_singola_MENClick();
    EXPECT_EQ(tabella->rowCount(), 0);
    EXPECT_EQ(modello->columnCount(), 38);
    EXPECT_EQ(tabella->columnWidth(3), 77);
}
