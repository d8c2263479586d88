// A whole single analysis of a small queue, compared byte for byte with reference files
// written by an independent implementation.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include "../engine/Analisi_Supporto.h"
#include "app/Lumeroth.h"
#include "app/MenuGE.h"
#include "import/Carica_da_VESPARO.h"
#include "maps/Aree_di_Energia_Totale.h"

namespace {

// Reads the whole file; a failed open is recorded as a non-fatal failure naming the path, and the
// empty result then makes the comparison fail with a visible difference.
QByteArray Leggi(const QString &percorso)
{
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return f.readAll();
}

// The run time differs on every run, so the text after "Tempo impiegato:\t" is cut up to, but not
// including, the next newline; the line stays as an empty line, so line counts still match, e.g.
// "a\nTempo impiegato:\t0,12\nb" becomes "a\n\nb".
QByteArray SenzaTempo(QByteArray testo)
{
    const int i = testo.indexOf("Tempo impiegato:\t");
    if (i >= 0)
        testo.remove(i, testo.indexOf('\n', i) - i);
    return testo;
}

class AnalisiCoda : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows must exist before MenuGEN is used; TearDown deletes them in reverse order of
        // creation.
        finestre = Lumeroth::CreaFinestre();
        const QString dati = QStringLiteral(TEST_DATA_DIR "/analisi/");
        // The dataset is loaded from a copy in the temporary folder, so the reference folder is
        // only ever read.
        QFile::copy(dati + "coda/coda.txt", cartella.filePath("coda.txt"));
        MenuGEN->CaricaTraiettorieVESPARO(cartella.filePath("coda.txt"));
        // The options are typed as a user would type them; the distraction time 3 matches the " 3"
        // in the reference file names.
        MenuGEN->TempoDistrazione_TXT->setText("3");
        MenuGEN->Angolo_TXT->setText("15");
        MenuGEN->LimiteEnergiaMinima_TXT->setText("0");
        MenuGEN->LatoArea_TXT->setText("5");
        MenuGEN->scala_TXT->setText("2");
        MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
        MenuGEN->AnalisiAree_CHK->setChecked(true);
    }
    void TearDown() override
    {
        // Reverse order of creation, then the globals are set to null so no later test reaches a
        // deleted window.
        for (auto it = finestre.rbegin(); it != finestre.rend(); ++it)
            delete *it;
        MenuGEN = nullptr;
        AreeDiEnergiaTotale = nullptr;
    }
    std::vector<QWidget *> finestre;
    QTemporaryDir cartella;
    const QString attesi = QStringLiteral(TEST_DATA_DIR "/analisi/");
};

} // namespace

TEST_F(AnalisiCoda, ConsoleAndTableMatchTheReference)
{
    // ASSERT stops the test here if the load did not give all 40 instants, rather than comparing
    // an empty analysis.
    ASSERT_EQ(MenuGEN->Dati.Traiettorie.size(), 40u);
    MenuGEN->Analisi_singola_MENClick();
    MenuGEN->SalvaConsole(cartella.filePath("riepilogo.txt"));
    MenuGEN->SalvaTabellaCollisioni(cartella.filePath("tabella.txt"));
    // The timing line is stripped from both sides; the table has no timing line and is compared
    // unchanged.
    EXPECT_EQ(SenzaTempo(Leggi(cartella.filePath("riepilogo.txt"))).toStdString(),
              SenzaTempo(Leggi(attesi + "coda - riepilogo 3.txt")).toStdString());
    EXPECT_EQ(Leggi(cartella.filePath("tabella.txt")).toStdString(),
              Leggi(attesi + "coda - tabella 3.txt").toStdString());
}

TEST_F(AnalisiCoda, CollisionMarksMatchTheReference)
{
    ASSERT_EQ(MenuGEN->Dati.Traiettorie.size(), 40u);
    // The analysis is called directly with Dati, so the options go straight into Dati, with the
    // same values that SetUp typed into the fields.
    MenuGEN->Dati.scala = 2;
    MenuGEN->Dati.LimiteAngolo = 15;
    MenuGEN->Dati.LimiteEnergiaMinima = 0;
    AmbienteProva a;
    a.RicercheVere = true;
    MenuGE::AnalisiTriettorie(MenuGEN->Dati, a, 0);
    QStringList segni;
    // Each mark becomes one line: type, X, Y and the colour as "$" plus eight uppercase hex
    // digits, e.g. 0xFFA500 gives "$00FFA500".
    for (const Segno &s : a.Segni)
        segni << QString(s.sbandamento ? "sband" : "energia") + '\t' + rtl::FloatToStr(s.K.X) +
                     '\t' + rtl::FloatToStr(s.K.Y) + "\t$" +
                     QString("%1").arg(s.colore, 8, 16, QLatin1Char('0')).toUpper();
    QString atteso = QString::fromUtf8(Leggi(attesi + "coda - segni.txt"));
    // The reference file may start with a byte order mark and ends with a newline; both are
    // removed so the lines compare one to one.
    atteso.remove(QChar(0xFEFF));
    QStringList righe = atteso.split('\n');
    if (righe.last().isEmpty())
        righe.removeLast();
    EXPECT_EQ(segni.join('\n').toStdString(), righe.join('\n').toStdString());
}
