// The pictures of a multiple analysis are encoded and written on worker threads: every file
// must hold the pixels the same pictures give when saved one after another, and a failure must
// reach the command as the save itself would have thrown it.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"
#include "componenti/TImage.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "rtl/Errori.h"
#include "rtl/FileTesto.h"
#include "rtl/SalvataggiInParallelo.h"

// Runs a multiple analysis with area analysis on, then saves the same pictures again one after
// another into "Tabelle uno". Each file the command wrote in "Tabelle" must decode to the same
// pixels as its counterpart.
TEST(ImmaginiParallele, SamePixelsAsSavedOneAfterAnother)
{
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    FinestreDiProva finestre;
    // ApriIncrocioT opens the dataset under the work folder and returns the dataset folder; both
    // "Tabelle" and "Tabelle uno" are built from it.
    const QString cartella = ApriIncrocioT(lavoro.path(), finestre);
    // Table hidden, area analysis on, frequencies off and datasets analysed together: the command
    // then writes the four main pictures and the map pictures, and nothing else with a .png
    // extension.
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(true);
    MenuGEN->AnalisiAree_CHK->setChecked(true);
    MenuGEN->ValutaOccorrenze_CHK->setChecked(false);
    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(false);
    MenuGEN->Analisi_multipla_MENClick();

    // The same pictures saved one after another, outside the command.
    const QString uno = cartella + "/Tabelle uno";
    QDir().mkpath(uno);
    const std::pair<const char *, TImage *> disegni[] = {
        {"Tipi sbandamenti ", MenuGEN->Sbandamenti_IMG}, {"Tipi sbandamenti - Legenda ", MenuGEN->LegendaTipi_IMG},
        {"Collisioni ", MenuGEN->Disegno_IMG}, {"Collisioni - Legenda ", MenuGEN->LegendaCollisioni_IMG}};
    // The name suffix has to match the names the command gives its own pictures, otherwise the
    // listing comparison below fails before any pixel is checked.
    for (const auto &[nome, img] : disegni)
        rtl::SalvaImmaginePngOra(uno + "/" + nome + "3 L.0.png", img->Bitmap);
    const std::vector<TMappaAree *> mappe = {AreeDiEnergiaTotale, AreeDiEnergiaMedia, AreeDiEnergiaMax,
                                             AreeDiCollisione, AreeDiVettoreVelocitaTotale,
                                             AreeDiVettoreVelocitaMedia, AreeDiMorti, AreeDiFeriti};
    // Each map window writes its pictures under the "uno" name; the expected count below allows
    // six files per window.
    for (TMappaAree *f : mappe)
        f->SalvaImmagini("uno");

    const QStringList png = QDir(uno).entryList({"*.png"}, QDir::Files, QDir::Name);
    // 4 main pictures plus 6 for each of the 8 map windows gives 52 files.
    EXPECT_EQ(png.size(), 4 + 8 * 6);
    // Both listings are sorted by name, so equal lists mean the same set of files, not only the
    // same count.
    EXPECT_EQ(QDir(cartella + "/Tabelle").entryList({"*.png"}, QDir::Files, QDir::Name), png);
    for (const QString &nome : png) {
        SCOPED_TRACE(nome.toStdString());
        const QImage a(cartella + "/Tabelle/" + nome), b(uno + "/" + nome);
        // A picture missing from "Tabelle" stops this file's checks, since comparing a null image
        // would only add noise.
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.size(), b.size());
        // Both sides are converted to ARGB32 so that only the pixels are compared, not the format
        // each decode happens to return.
        EXPECT_TRUE(a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32));
    }
}

// Queued saves must all run even when some of them fail, and closing the SalvataggiInParallelo
// scope must rethrow the error of the failing save queued first.
TEST(ImmaginiParallele, EveryFileWrittenAndTheFirstFailureThrownOnClosing)
{
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    QImage img(300, 200, QImage::Format_ARGB32);
    // The fill has partial alpha, so a save that lost or premultiplied the alpha would fail the
    // pixel check at the end.
    img.fill(0x80FF0000u);
    const QString manca = lavoro.filePath("manca/b.png");
    std::string atteso;
    try {
        // The same failing save done synchronously gives the exact message the closing must
        // rethrow.
        rtl::SalvaImmaginePngOra(manca, img);
    } catch (const rtl::ErroreFile &e) {
        atteso = e.message().toStdString();
    }
    ASSERT_FALSE(atteso.empty());

    bool chiuso = false;
    try {
        {
            // Saves made while this object lives are queued; its destruction at the closing brace
            // is where the test expects the throw.
            rtl::SalvataggiInParallelo salvataggi;
            rtl::SalvaImmaginePng(lavoro.filePath("a.png"), img);
            // Two saves into folders that do not exist: "manca" is queued before "nessuna", and
            // the test expects the message of "manca".
            rtl::SalvaImmaginePng(manca, img);
            rtl::SalvaImmaginePng(lavoro.filePath("nessuna/c.png"), img);
            // Twenty saves queued after the failures check that an earlier error does not cancel
            // the rest.
            for (int i = 0; i < 20; ++i)
                rtl::SalvaImmaginePng(lavoro.filePath(QString("d%1.png").arg(i)), img);
        }
        // Reached only when closing the scope threw nothing.
        chiuso = true;
    } catch (const rtl::ErroreFile &e) {
        EXPECT_EQ(e.message().toStdString(), atteso);
    }
    EXPECT_FALSE(chiuso) << "closing did not throw";
    // The save queued before the failures is complete and holds the original pixels.
    EXPECT_EQ(QImage(lavoro.filePath("a.png")).convertToFormat(QImage::Format_ARGB32), img);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(QFile::exists(lavoro.filePath(QString("d%1.png").arg(i)))) << i;
}
