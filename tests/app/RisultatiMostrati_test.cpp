// The results on screen after an analysis: a refused option leaves them as they are, a map
// window opened later shows the maps of the run, and the saves name them after the dataset and
// the option texts they belong to.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/Lumeroth.h"
#include "app/MenuGE.h"
#include "componenti/GrigliaTesti.h"
#include "componenti/TImage.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/MappaAree.h"
#include <array>
#include <vector>

namespace {

class RisultatiMostrati : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Lavoro.isValid());
        ApriDueCode(Lavoro.path(), Finestre);
    }
    // Runs a menu command as the user does: an error it ends with is shown as a message.
    static void Esegui(QAction *comando)
    {
        TApplicazione::ConsegnaProtetta([comando] {
            comando->trigger();
            return true;
        });
    }

    QTemporaryDir Lavoro;
    FinestreDiProva Finestre;
};

// What the main window and the maps show.
struct Schermata {
    int righe;
    QString primaCella, console;
    QImage disegno, sbandamenti, mappa;
    bool ferma, multipla;

    static Schermata Ora()
    {
        return {MenuGEN->Tabella_TXT->rowCount(),
                MenuGEN->Tabella_TXT->Cella(0, 0),
                MenuGEN->Console_TXT->toPlainText(),
                MenuGEN->Disegno_IMG->Bitmap.copy(),
                MenuGEN->Sbandamenti_IMG->Bitmap.copy(),
                AreeDiEnergiaTotale->Mappa(MappaAree::TipoMappaArea::Totale)->Bitmap.copy(),
                MenuGEN->FermaAnalisi_CHK->isChecked(),
                MenuGEN->Dati.AnalisiMultipla};
    }
    void AncoraUguale() const
    {
        const Schermata ora = Ora();
        EXPECT_EQ(ora.righe, righe);
        EXPECT_EQ(ora.primaCella, primaCella);
        EXPECT_EQ(ora.console, console);
        EXPECT_TRUE(ora.disegno == disegno);
        EXPECT_TRUE(ora.sbandamenti == sbandamenti);
        EXPECT_TRUE(ora.mappa == mappa);
        EXPECT_EQ(ora.ferma, ferma);
        EXPECT_EQ(ora.multipla, multipla);
    }
};

} // namespace

TEST_F(RisultatiMostrati, RefusedOptionLeavesTheResultsOnScreenAsTheyWere)
{
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    MenuGEN->AnalisiAree_CHK->setChecked(true);
    MenuGEN->Analisi_singola_MENClick();
    ASSERT_GT(MenuGEN->Tabella_TXT->rowCount(), 0);
    // Ticked: a command that went on would clear it.
    MenuGEN->FermaAnalisi_CHK->setChecked(true);
    const Schermata prima = Schermata::Ora();

    struct Comando {
        const char *nome;
        QAction *azione;
        bool singolarmente;
    };
    const Comando comandi[] = {
        {"single", MenuGEN->Analisi_singola_MEN, false},
        {"multiple together", MenuGEN->Analisi_multipla_MEN, false},
        {"multiple individually", MenuGEN->Analisi_multipla_MEN, true},
    };
    struct Campo {
        QLineEdit *campo;
        const char *testo;
        QString didascalia;
        bool positivo;   // the field takes only numbers greater than 0
    };
    const Campo campi[] = {
        {MenuGEN->scala_TXT, "2.5", "Graphic drawing scale", true},
        {MenuGEN->LimiteEnergiaMinima_TXT, "2.5", "Min. energy threshold", false},
        {MenuGEN->Angolo_TXT, "2.5", "Angle", false},
        {MenuGEN->LatoArea_TXT, "2.5", "Grid size", true},
        {MenuGEN->TempoDistrazione_TXT, "2.5", "Maximum distraction time [s]", false},
        {MenuGEN->LatoArea_TXT, "0", "Grid size", true},
        {MenuGEN->scala_TXT, "0", "Graphic drawing scale", true},
        {MenuGEN->scala_TXT, "-1", "Graphic drawing scale", true},
        {MenuGEN->scala_TXT, "0,0", "Graphic drawing scale", true},
        {MenuGEN->scala_TXT, "-0", "Graphic drawing scale", true},
        {MenuGEN->scala_TXT, "1e-400", "Graphic drawing scale", true},   // no double above 0
        {MenuGEN->scala_TXT, "NaN", "Graphic drawing scale", true},
    };
    for (const Comando &c : comandi)
        for (const Campo &f : campi) {
            SCOPED_TRACE(std::string(c.nome) + ", " + f.didascalia.toStdString() + " " + f.testo);
            MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(c.singolarmente);
            const QString valido = f.campo->text();
            f.campo->setText(f.testo);
            Finestre.Messaggi.clear();
            Esegui(c.azione);
            f.campo->setText(valido);

            ASSERT_EQ(Finestre.Messaggi.size(), 1);
            const QString ammessi = f.positivo ? "a number greater than 0," : "a number";
            EXPECT_TRUE(Finestre.Messaggi[0].contains("\nField \"" + f.didascalia + "\": type " + ammessi +
                                                      " such as 2,5 (decimal separator \",\")."))
                << Finestre.Messaggi[0].toStdString();
            prima.AncoraUguale();
            EXPECT_EQ(QDir(Lavoro.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        }
}

TEST_F(RisultatiMostrati, SavesNameTheDatasetAndTheOptionTextsTheResultsWereAnalysedWith)
{
    QStringList proposti;
    Finestre.AllaRichiestaSalva = [&](const rtl::RichiestaDialogo &r) { proposti << r.FileName; };
    const auto proposte = [&] {
        proposti.clear();
        MenuGEN->SalvaRisultati_MEN->trigger();
        MenuGEN->SalvaImmagini_MEN->trigger();
        MenuGEN->SalvaTabellaCollisioniSingole_MEN->trigger();
        return proposti;
    };
    const auto nomi = [](const QString &dataset, const QString &tempo) {
        return QStringList{dataset + " - riepilogo " + tempo, dataset + " - collisioni " + tempo,
                           dataset + " - tabella " + tempo};
    };
    const QString tabelle = Lavoro.filePath("Tabelle");
    // The map windows' own saves, whose names carry the minimum energy too.
    const auto mappeSalvate = [&] {
        QDir(tabelle).removeRecursively();
        AreeDiEnergiaTotale->Salva_ImmaginiClick();
        AreeDiEnergiaTotale->Salva_MatriciClick();
        return QDir(tabelle).entryList(QDir::Files, QDir::Name);
    };

    // Before any analysis: the loaded dataset and the field as typed.
    MenuGEN->TempoDistrazione_TXT->setText("2,50");
    EXPECT_EQ(proposte(), nomi("run1", "2,50"));

    struct Caso {
        const char *comando;
        QAction *azione;
        QString analizzato, caricatoDopo;   // the multiple analysis ends on the last listed
    };
    const Caso casi[] = {
        {"single", MenuGEN->Analisi_singola_MEN, "run1", "run2"},
        {"multiple", MenuGEN->Analisi_multipla_MEN, "run2", "run1"},
    };
    MenuGEN->AnalisiAree_CHK->setChecked(true);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.comando);
        MenuGEN->TempoDistrazione_TXT->setText("3");
        MenuGEN->LimiteEnergiaMinima_TXT->setText("0");
        c.azione->trigger();
        Finestre.ApriVESPARO(Lavoro.filePath(c.caricatoDopo + ".txt"));
        ASSERT_EQ(MenuGEN->Dati.NomeDelFile, c.caricatoDopo);
        const QStringList mappe = mappeSalvate();
        ASSERT_EQ(mappe.size(), 9);
        for (const QString &nome : mappe)
            EXPECT_TRUE(nome.contains(" 3  L.0.")) << nome.toStdString();

        // Typed since, and then refused by a run: the names stay those of the results.
        MenuGEN->TempoDistrazione_TXT->setText("10");
        MenuGEN->LimiteEnergiaMinima_TXT->setText("100");
        EXPECT_EQ(proposte(), nomi(c.analizzato, "3"));
        EXPECT_EQ(mappeSalvate(), mappe);
        MenuGEN->TempoDistrazione_TXT->setText("2.5");
        Finestre.Messaggi.clear();
        Esegui(MenuGEN->Analisi_singola_MEN);
        ASSERT_EQ(Finestre.Messaggi.size(), 1);
        EXPECT_EQ(proposte(), nomi(c.analizzato, "3"));
        EXPECT_EQ(mappeSalvate(), mappe);
    }
}

TEST(MappeMostrate, WindowOpenedAfterTheRunShowsWhatTheRunDrew)
{
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    FinestreDiProva finestre;
    ApriIncrocioT(lavoro.path(), finestre);
    MenuGEN->AnalisiAree_CHK->setChecked(true);
    MenuGEN->Analisi_singola_MENClick();
    ASSERT_TRUE(AreeDiEnergiaTotale->isVisible());
    const QString scala = MenuGEN->scala_TXT->text();
    for (const MenuGE::FinestraMappa &voce : MenuGE::FinestreMappe) {
        TMappaAree *f = voce.Finestra();
        if (f == AreeDiEnergiaTotale)
            continue;
        SCOPED_TRACE(voce.TestoVoce);
        // Not shown, a window holds no picture of the run, only what it is made from.
        EXPECT_TRUE(f->Mappa(MappaAree::TipoMappaArea::Totale)->Bitmap.isNull());
        // An option edited since the run changes nothing in what the window shows.
        MenuGEN->scala_TXT->setText("1");
        (MenuGEN->*voce.Mostra)(nullptr);
        std::vector<QImage> mostrate;
        for (TImage *img : {f->Disegno_IMG[0], f->Disegno_IMG[1], f->Disegno_IMG[2], f->Legenda_IMG[0],
                            f->Legenda_IMG[1], f->Legenda_IMG[2]})
            mostrate.push_back(img->Bitmap.copy());
        f->hide();
        EXPECT_TRUE(f->Mappa(MappaAree::TipoMappaArea::Totale)->Bitmap.isNull()) << "closed, it gives them back";

        // What the window's own drawing routine draws at the end of the run.
        MenuGEN->scala_TXT->setText(scala);
        MappaAree::DisegnaFinestre(std::array<TMappaAree *, 1>{f});
        size_t k = 0;
        for (TImage *img : {f->Disegno_IMG[0], f->Disegno_IMG[1], f->Disegno_IMG[2], f->Legenda_IMG[0],
                            f->Legenda_IMG[1], f->Legenda_IMG[2]})
            EXPECT_TRUE(img->Bitmap == mostrate[k++]) << k;
        EXPECT_FALSE(mostrate[0].isNull());
    }
}
