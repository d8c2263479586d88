// Save commands aimed where nothing can be written: the error reaches the user as one
// message through the application object, and the folder is left exactly as it was.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include "../maps/Ambiente.h"
#include "app/Lumeroth.h"
#include "windows/Frequenz.h"

namespace {

// Every file under the folder with its bytes.
std::map<std::string, std::string> Contenuto(const QString &cartella)
{
    // Keyed by the full path that QDirIterator returns; hidden files are included so that no file
    // left behind by a save goes unseen.
    std::map<std::string, std::string> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // An unreadable file is still recorded under a marker, so its appearance alone changes the
        // map.
        file[f.fileName().toStdString()] = f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<unreadable>";
    }
    return file;
}

// Writes the bytes to a new or truncated file; fixtures and tests use it to plant the files that a
// save must not touch.
void Scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

class SalvataggiFalliti : public ::testing::Test {
protected:
    // Every dialog is answered with the current Risposta, so a command's target is chosen by
    // setting Risposta before calling it.
    void SetUp() override
    {
        ASSERT_TRUE(Radice.isValid());
        ambiente::PreparaFinestre();
        rtl::ImpostaGestoreDialogo([this](rtl::RichiestaDialogo &r) {
            r.FileName = Risposta;
            return true;
        });
        // The save dialog object is created only if the main window does not have one yet.
        if (!MenuGEN->DialogoSalva)
            MenuGEN->DialogoSalva = new rtl::TDialogoFile(true);
        // A 20 by 10 work area with its grids and a drawn total-energy map gives the map saves
        // something to write.
        MenuGEN->Dati.AreaLavoroX = 20;
        MenuGEN->Dati.AreaLavoroY = 10;
        griglie::FormaGriglie(MenuGEN->Dati, 2, 1, 10);
        AreeDiEnergiaTotale->DisegnaAreeEnergiaTotale();
        // A console text and a 40 by 20 red picture give the summary and picture saves content.
        MenuGEN->Console_TXT->setPlainText("riepilogo");
        MenuGEN->Disegno_IMG->SetWidth(40);
        MenuGEN->Disegno_IMG->SetHeight(20);
        MenuGEN->Disegno_IMG->Bitmap = QImage(40, 20, QImage::Format_ARGB32_Premultiplied);
        MenuGEN->Disegno_IMG->Bitmap.fill(Qt::red);

        // A frequency window with a table, bands and a pyramid, so every save has content.
        Frequenze = std::make_unique<TFrequenze>(*MenuGEN);
        Frequenze->Piramide_IMG->SetWidth(120);
        Frequenze->Piramide_IMG->SetHeight(90);
        const QString tabella = Radice.filePath("occorrenze.txt");
        // The occurrence table file is read through the open dialog, which answers with its path.
        Scrivi(tabella, "Energia\tOccorrenze\n30000\t1\n2500\t4\n600000\t5\n");
        Risposta = tabella;
        Frequenze->Apri_BTNClick();
        Frequenze->SoglieBase_BNTClick();
        Frequenze->Analisi_BTNClick();
        // The table file is removed and the messages are cleared, so each test starts with an
        // empty folder and counts only its own messages.
        QFile::remove(tabella);
        ambiente::Messaggi().clear();
    }
    void TearDown() override
    {
        // The handlers installed in SetUp capture this fixture, so they are reset before it is
        // destroyed.
        rtl::ImpostaGestoreDialogo(nullptr);
        rtl::ImpostaGestoreMessaggio(nullptr);
    }

    // A save command of the application, aimed at a folder: through the save dialog, or
    // through the dataset folder for the map windows (they write into its "Tabelle").
    struct Comando {
        const char *nome;
        // The callable receives the fixture so it can set Risposta or reach Frequenze before
        // starting the command.
        std::function<void(SalvataggiFalliti &, const QString &cartella)> esegui;
        // Used only by the read-only test, which plants an existing file at this path before the
        // save.
        QString bersaglio;   // the file the command writes, relative to the folder
    };
    static std::vector<Comando> Comandi()
    {
        // The list covers the three results saves of the main window, the three frequency saves
        // and the two map-window saves.
        return {
            {"summary",
             [](SalvataggiFalliti &t, const QString &c) {
                 t.Risposta = c + "/riepilogo.txt";
                 MenuGEN->SalvaRisultati_MENClick();
             },
             "riepilogo.txt"},
            {"collision picture",
             [](SalvataggiFalliti &t, const QString &c) {
                 t.Risposta = c + "/collisioni.png";
                 MenuGEN->SalvaImmagini_MENClick();
             },
             "collisioni.png"},
            {"collision table",
             [](SalvataggiFalliti &t, const QString &c) {
                 t.Risposta = c + "/tabella.txt";
                 MenuGEN->SalvaTabellaCollisioniSingole_MENClick();
             },
             "tabella.txt"},
            {"frequency table",
             [](SalvataggiFalliti &t, const QString &c) {
                 t.Risposta = c + "/Bande.txt";
                 t.Frequenze->Salva_Tabella_MEMClick();
             },
             "Bande.txt"},
            {"frequency pictures",
             [](SalvataggiFalliti &t, const QString &c) {
                 // Answered with Grafico.png, yet the planted file is "Grafico piramide.png": that
                 // is the name the read-only test expects this command to write.
                 t.Risposta = c + "/Grafico.png";
                 t.Frequenze->Salva_Grafici_MEMClick();
             },
             "Grafico piramide.png"},
            {"frequency all",
             [](SalvataggiFalliti &t, const QString &c) {
                 t.Risposta = c + "/Grafico.png";
                 t.Frequenze->Salva_Tutto_MEMClick();
             },
             "Grafico piramide.png"},
            {"map tables",
             [](SalvataggiFalliti &, const QString &c) {
                 // Map windows ask nothing: they write into Tabelle under the dataset folder, so
                 // the folder is set on the data instead of through Risposta.
                 MenuGEN->Dati.CartellaDelFile = c;
                 AreeDiEnergiaTotale->Salva_Matrici->trigger();
             },
             "Tabelle/Aree energia totale Veicolo-Veicolo 3  L.0.txt"},
            {"map pictures",
             [](SalvataggiFalliti &, const QString &c) {
                 MenuGEN->Dati.CartellaDelFile = c;
                 AreeDiEnergiaTotale->Salva_Immagini->trigger();
             },
             "Tabelle/Aree energia totale Veicolo-Veicolo 3  L.0.png"},
        };
    }

    // Runs the command as the event loop delivers it; true when it ended with an error
    // that the user saw as exactly one message naming the folder.
    bool FallisceConUnMessaggio(const Comando &c, const QString &cartella)
    {
        ambiente::Messaggi().clear();
        // ConsegnaProtetta turns an exception that escapes the command into a message and returns
        // false.
        const bool riuscito = TApplicazione::ConsegnaProtetta([&] {
            c.esegui(*this, cartella);
            return true;
        });
        // Exactly one message: a failure reported twice, or not at all, fails the test.
        EXPECT_EQ(ambiente::Messaggi().size(), 1) << c.nome << ": " << ambiente::Messaggi().join(" | ").toStdString();
        if (ambiente::Messaggi().size() == 1) {
            // The message must name the folder the save was aimed at, so the user can tell where
            // it failed.
            EXPECT_TRUE(ambiente::Messaggi()[0].contains(cartella))
                << c.nome << ": " << ambiente::Messaggi()[0].toStdString();
        }
        // True when the command failed.
        return !riuscito;
    }

    QTemporaryDir Radice;
    QString Risposta;
    std::unique_ptr<TFrequenze> Frequenze;
};

TEST_F(SalvataggiFalliti, MissingFolderOrAFileInPlaceOfTheFolderGiveOneMessageAndWriteNothing)
{
    // "documento" is a plain file that the second case treats as a folder.
    Scrivi(Radice.filePath("documento"), "testo");
    // The snapshot taken before any command; after each failure the tree must equal it byte for
    // byte.
    const auto prima = Contenuto(Radice.path());
    for (const Comando &c : Comandi())
        for (const QString &cartella : {Radice.filePath("manca"), Radice.filePath("documento")}) {
            EXPECT_TRUE(FallisceConUnMessaggio(c, cartella)) << c.nome;
            EXPECT_EQ(Contenuto(Radice.path()), prima) << c.nome << " into " << cartella.toStdString();
            // Contenuto sees files only, so this also catches an empty folder, or any other new
            // entry, created by a failed save.
            EXPECT_EQ(QDir(Radice.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{"documento"}) << c.nome;
        }
}

// The .dat extension has no image writer, so the picture save fails even though the folder is
// writable.
TEST_F(SalvataggiFalliti, PictureInAFormatNoWriterKnowsKeepsTheExistingFile)
{
    const QString percorso = Radice.filePath("collisioni.dat");
    Scrivi(percorso, "risultato precedente");
    Risposta = percorso;
    EXPECT_FALSE(TApplicazione::ConsegnaProtetta([] {
        MenuGEN->SalvaImmagini_MENClick();
        return true;
    }));
    EXPECT_EQ(ambiente::Messaggi().size(), 1);
    // The folder still holds only the old file with its old bytes: nothing new was created, not
    // even a stray file beside it.
    EXPECT_EQ(Contenuto(Radice.path()), (std::map<std::string, std::string>{{percorso.toStdString(), "risultato precedente"}}));
}

TEST_F(SalvataggiFalliti, ReadOnlyFolderKeepsTheExistingFileOfTheSameName)
{
    // The superuser ignores permission bits, so the failure the test needs cannot happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser from writing";
    for (const Comando &c : Comandi()) {
        // Each command gets its own folder, named after it, so files from one case cannot affect
        // another.
        const QString cartella = Radice.filePath(QString::fromLatin1(c.nome));
        const QString esistente = cartella + "/" + c.bersaglio;
        // mkpath creates the folder that holds the target, which is Tabelle inside the case folder
        // for the map commands.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(esistente).path()));
        Scrivi(esistente, "risultato precedente");
        const auto prima = Contenuto(cartella);
        // Only the folder that holds the target loses its write permission; the planted file keeps
        // its own permissions.
        QFile::Permissions lettura = QFile::ReadOwner | QFile::ExeOwner;
        QFile::setPermissions(QFileInfo(esistente).path(), lettura);
        EXPECT_TRUE(FallisceConUnMessaggio(c, cartella)) << c.nome;
        // Write permission is given back before comparing, so a failed expectation still leaves a
        // tree that QTemporaryDir can delete.
        QFile::setPermissions(QFileInfo(esistente).path(), lettura | QFile::WriteOwner);
        EXPECT_EQ(Contenuto(cartella), prima) << c.nome;
    }
}

} // namespace
