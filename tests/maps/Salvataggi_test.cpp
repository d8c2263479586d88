// Pictures and cell tables of the map windows: folders, names, bytes, failures.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include "Ambiente.h"
#include "rtl/Errori.h"

using M = MappaAree::TipoMappaArea;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing table fails
// only its byte comparison and the test goes on.
QByteArray Leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test starts from freshly prepared windows, a dataset folder in a new temporary directory,
// and a 20 by 10 work area already shaped into grids, so that every save has somewhere to write.
class Salvataggi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ambiente::PreparaFinestre();
        // The temporary directory must exist before its path becomes the dataset folder, or every
        // save below would aim at an invalid location.
        ASSERT_TRUE(cartella.isValid());
        MenuGEN->Dati.CartellaDelFile = cartella.path();
        MenuGEN->Dati.AreaLavoroX = 20;
        MenuGEN->Dati.AreaLavoroY = 10;
        // With this 20 by 10 area and the arguments 2, 1, 10, the tables come out with column
        // headers 0, 10, 20 and row headers 0, 10, as the expected bytes in
        // TableBytesWithByteOrderMarkAndLineFeeds show.
        griglie::FormaGriglie(MenuGEN->Dati, 2, 1, 10);
    }
    // Lists only the regular files of a subfolder, sorted by name; a subfolder that does not exist
    // gives an empty list.
    QStringList File(const QString &sotto) const
    {
        return QDir(cartella.path() + "/" + sotto).entryList(QDir::Files, QDir::Name);
    }
    // QTemporaryDir removes the folder and everything written into it when the fixture is
    // destroyed.
    QTemporaryDir cartella;
};

// Three energy kinds each give a picture, a legend picture and a table, which makes nine files in
// name order inside Tabelle.
TEST_F(Salvataggi, NineFilesOfAWindowIntoTabelleNamedWithTheOptionTexts)
{
    AreeDiEnergiaTotale->DisegnaAreeEnergiaTotale();
    AreeDiEnergiaTotale->Salva_Immagini->trigger();   // the pop-up items
    AreeDiEnergiaTotale->Salva_Matrici->trigger();
    const QStringList attesi{
        "Aree energia totale Totale 3  L.0.png", "Aree energia totale Totale 3  L.0.txt",
        "Aree energia totale Totale Legenda 3  L.0.png",
        "Aree energia totale Veicolo-Ostacolo 3  L.0.png", "Aree energia totale Veicolo-Ostacolo 3  L.0.txt",
        "Aree energia totale Veicolo-Ostacolo Legenda 3  L.0.png",
        "Aree energia totale Veicolo-Veicolo 3  L.0.png", "Aree energia totale Veicolo-Veicolo 3  L.0.txt",
        "Aree energia totale Veicolo-Veicolo Legenda 3  L.0.png"};
    EXPECT_EQ(File("Tabelle"), attesi);
    const QString base = cartella.path() + "/Tabelle/Aree energia totale Veicolo-Ostacolo ";
    // QImageReader reads the size from the file header without decoding the whole picture.
    EXPECT_EQ(QImageReader(base + "3  L.0.png").size(), QSize(40, 20)) << "drawn pixel size";
    EXPECT_EQ(QImageReader(base + "Legenda 3  L.0.png").size(), QSize(260, 230));
    // A successful save shows no message.
    EXPECT_TRUE(ambiente::Messaggi().isEmpty());
}

TEST_F(Salvataggi, TableBytesWithByteOrderMarkAndLineFeeds)
{
    // Index 0 feeds Veicolo-Veicolo and index 3 feeds Veicolo-Ostacolo in the expected tables:
    // 100/1 = 100 and 900/3 = 300, and the total is (100+900)/(1+3) = 250, all at row 0, column
    // 10.
    MenuGEN->Dati.AreeCollisioni[0][1] = {100, 0, 0, 900};
    MenuGEN->Dati.NumeroCollisioni[0][1] = {1, 0, 0, 3};
    MenuGEN->Dati.NumeroCollisioni[1][2] = {2, 0, 0, 0};
    // An empty suffix writes into the plain Tabelle folder.
    AreeDiEnergiaMedia->SalvaMatrici(QString());
    AreeDiCollisione->SalvaMatrici(QString());
    const QString t = cartella.path() + "/Tabelle/";
    // Values are written with a comma and one decimal, the header lists the column starts, each
    // row begins with its row start, and every line ends with a lone line feed.
    EXPECT_EQ(Leggi(t + "Aree energia media Veicolo-Veicolo 3  L.0.txt"),
              "\xEF\xBB\xBFVehicleVehicle\t0\t10\t20\n0\t0,0\t100,0\t0,0\n10\t0,0\t0,0\t0,0\n");
    EXPECT_EQ(Leggi(t + "Aree energia media Veicolo-Ostacolo 3  L.0.txt"),
              "\xEF\xBB\xBFVehicleObject\t0\t10\t20\n0\t0,0\t300,0\t0,0\n10\t0,0\t0,0\t0,0\n");
    EXPECT_EQ(Leggi(t + "Aree energia media Totale 3  L.0.txt"),
              "\xEF\xBB\xBFTotal\t0\t10\t20\n0\t0,0\t250,0\t0,0\n10\t0,0\t0,0\t0,0\n");
    // The collision table holds counts: 1 at row 0, column 10, and the 2 from cell [1][2] at row
    // 10, column 20.
    EXPECT_EQ(Leggi(t + "Aree collisioni Veicolo-Veicolo 3  L.0.txt"),
              "\xEF\xBB\xBFVehicleVehicle\t0\t10\t20\n0\t0,0\t1,0\t0,0\n10\t0,0\t0,0\t2,0\n");
}

TEST_F(Salvataggi, DatasetFolderCreatedByTheFirstRoutineAndReusedByTheOther)
{
    AreeDiFeriti->DisegnaAreeFeriti();
    // The suffix is added to the folder name after a space; the first call makes the folder and
    // the second call finds it already there.
    AreeDiFeriti->SalvaMatrici("coda");
    AreeDiFeriti->SalvaImmagini("coda");
    EXPECT_EQ(File("Tabelle coda").size(), 9);
    // With a suffix, the plain Tabelle folder is never made.
    EXPECT_FALSE(QDir(cartella.path() + "/Tabelle").exists());

    // an existing folder is reused and a file of the same name replaced
    const QString nome = cartella.path() + "/Tabelle coda/Aree Feriti Totale 3  L.0.txt";
    QFile vecchio(nome);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    // This text is longer than the new table, so any leftover tail would still contain "vecchio"
    // after the rewrite.
    vecchio.write("vecchio contenuto piu' lungo della tabella nuova, che lo deve sostituire del tutto\n");
    vecchio.close();
    AreeDiFeriti->SalvaMatrici("coda");
    EXPECT_TRUE(Leggi(nome).startsWith("\xEF\xBB\xBFTotal\t0\t10\t20\n"));
    EXPECT_FALSE(Leggi(nome).contains("vecchio"));
    // The count stays at nine, because the rewrite replaces the file instead of adding a second
    // one.
    EXPECT_EQ(File("Tabelle coda").size(), 9);
}

TEST_F(Salvataggi, FailuresRaiseAndWriteNothingFurther)
{
    AreeDiMorti->DisegnaAreeMorti();
    MenuGEN->Dati.CartellaDelFile = cartella.path() + "/manca"; // the parent must exist
    EXPECT_THROW(AreeDiMorti->SalvaMatrici(QString()), rtl::ErroreFile);
    EXPECT_THROW(AreeDiMorti->SalvaImmagini(QString()), rtl::ErroreFile);
    // Neither failing call may create the missing folder.
    EXPECT_FALSE(QDir(cartella.path() + "/manca").exists());

    MenuGEN->Dati.CartellaDelFile = cartella.path();
    MenuGEN->TempoDistrazione_TXT->setText("3/4");   // points into a folder that does not exist
    EXPECT_THROW(AreeDiMorti->SalvaMatrici(QString()), rtl::ErroreFile);
    // No table may be left behind; the list is empty whether or not Tabelle itself exists.
    EXPECT_TRUE(File("Tabelle").isEmpty());
}

TEST_F(Salvataggi, WithNoDatasetLoadedAMessageAndNoFile)
{
    // An analysis without a dataset shapes the grids, but there is no folder beside a dataset.
    AreeDiEnergiaTotale->DisegnaAreeEnergiaTotale();
    MenuGEN->Dati.CartellaDelFile.clear();
    // Records beforehand whether the folder is there, so the test checks only that the saves leave
    // that state unchanged.
    const bool radice = QFileInfo::exists("/Tabelle");   // where the results would go
    AreeDiEnergiaTotale->Salva_Immagini->trigger();
    AreeDiEnergiaTotale->Salva_Matrici->trigger();
    // Each of the two triggers shows the message once.
    EXPECT_EQ(ambiente::Messaggi(), QStringList(2, MappaAree::MessaggioNessunDataset));
    EXPECT_EQ(QFileInfo::exists("/Tabelle"), radice);
}

TEST_F(Salvataggi, BeforeAnyAnalysisAMessageAndNoFile)
{
    // Preparing again drops the grids that SetUp shaped.
    ambiente::PreparaFinestre();   // no grids, no dataset folder
    MenuGEN->Dati.CartellaDelFile = cartella.path();
    AreeDiEnergiaMax->Salva_MatriciClick();
    AreeDiEnergiaMax->Salva_ImmaginiClick();
    EXPECT_EQ(ambiente::Messaggi(), QStringList(2, MappaAree::MessaggioNessunaAnalisi));
    EXPECT_FALSE(QDir(cartella.path() + "/Tabelle").exists());

    // shaped grids but pictures never drawn: tables are written, pictures are not
    ambiente::Messaggi().clear();
    // The grids are shaped again, but the new window below never draws its pictures.
    griglie::FormaGriglie(MenuGEN->Dati, 0, 0);
    auto *mai = new TAreeDiEnergiaMax(*MenuGEN);
    mai->SalvaMatrici(QString());
    mai->SalvaImmagini(QString());
    delete mai;
    // The three tables are written, and the pictures call only shows its single message.
    EXPECT_EQ(File("Tabelle").size(), 3);
    EXPECT_EQ(ambiente::Messaggi().size(), 1);
}

} // namespace
