// While a command lets window events run (an analysis, a multiple analysis, a table save):
// what the other windows still offer, and what a close asked for meanwhile does.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "maps/Aree_di_Feriti.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "windows/Animazion.h"
#include "windows/Frequenz.h"

namespace {

class ComandoInCorso : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Lavoro.isValid());
        ApriDueCode(Lavoro.path(), Finestre);
        MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    }

    // The three commands, each as a user starts it.
    struct Comando {
        const char *nome;
        std::function<void()> esegui;
    };
    std::vector<Comando> Comandi()
    {
        return {
            {"single analysis", [] { MenuGEN->Analisi_singola_MENClick(); }},
            {"multiple analysis", [] { MenuGEN->Analisi_multipla_MENClick(); }},
            {"table save", [this] {
                 Finestre.RisposteSalva = {Lavoro.filePath("tabella.txt")};
                 MenuGEN->SalvaTabellaCollisioniSingole_MENClick();
             }},
        };
    }

    // The window closed at the command's first progress mark; ultimaRiga is the console's last
    // line as the stopped command leaves it.
    void ChiudiDurante(const Comando &c, const char *ultimaRiga);

    QTemporaryDir Lavoro;
    FinestreDiProva Finestre;
};

// Runs azione at the command's first event point: posted now, it is delivered by the first
// processing of events, which happens only inside the command.
void AlPrimoPuntoDiEventi(std::function<void()> azione)
{
    QMetaObject::invokeMethod(MenuGEN, std::move(azione), Qt::QueuedConnection);
}

// The commands of every window that read or draw the data and are available now, and the
// option fields that can be edited.
QStringList ComandiDisponibili()
{
    QStringList disponibili;
    const QWidget *const campi[] = {MenuGEN->TempoDistrazione_TXT, MenuGEN->scala_TXT,
                                    MenuGEN->LatoArea_TXT,         MenuGEN->LimiteEnergiaMinima_TXT,
                                    MenuGEN->ArrotondaOccorrenze_LST, MenuGEN->Angolo_TXT};
    for (const QWidget *campo : campi)
        if (campo->isEnabled())
            disponibili << "Option " + campo->accessibleName();
    for (QAction *menu : MenuGEN->menuBar()->actions())
        if (menu->isEnabled())
            disponibili << menu->text();
    for (QPushButton *b : Animazione->findChildren<QPushButton *>())
        if (b->isEnabled())
            disponibili << "Animation " + b->text();
    TMappaAree *const mappe[] = {AreeDiEnergiaTotale, AreeDiEnergiaMedia, AreeDiEnergiaMax,
                                 AreeDiCollisione, AreeDiVettoreVelocitaTotale,
                                 AreeDiVettoreVelocitaMedia, AreeDiMorti, AreeDiFeriti};
    for (TMappaAree *m : mappe)
        for (QAction *a : m->PopupMenu1->actions())
            if (a->isEnabled())
                disponibili << m->windowTitle() + " " + a->text();
    for (QPushButton *b : {Frequenze->Apri_BTN, Frequenze->Analisi_BTN})
        if (b->isEnabled())
            disponibili << "Frequenze " + b->text();
    return disponibili;
}

void ComandoInCorso::ChiudiDurante(const Comando &c, const char *ultimaRiga)
{
    MenuGEN->show();
    AlPrimoPuntoDiEventi([] { MenuGEN->close(); });
    c.esegui();

    // Stopped as "Stop analysis" stops it, its results complete, nothing freed under it.
    EXPECT_TRUE(MenuGEN->FermaAnalisi_CHK->isChecked());
    EXPECT_EQ(MenuGEN->Console_TXT->toPlainText().split('\n').last(), ultimaRiga);
    EXPECT_TRUE(MenuGEN->isVisible());
    EXPECT_FALSE(MenuGEN->Dati.Traiettorie.empty());

    EXPECT_TRUE(MenuGEN->TempoDistrazione_TXT->isEnabled());

    QCoreApplication::processEvents();
    EXPECT_FALSE(MenuGEN->isVisible());
    EXPECT_TRUE(MenuGEN->Dati.Traiettorie.empty());
}

} // namespace

TEST_F(ComandoInCorso, OtherWindowsCommandsOnTheDataAreUnavailableUntilItReturns)
{
    if (HasFatalFailure())
        return;
    Animazione->show();
    const QStringList tutti = ComandiDisponibili();
    ASSERT_EQ(tutti.size(), 6 + 5 + 7 + 16 + 2);
    for (const Comando &c : Comandi()) {
        SCOPED_TRACE(c.nome);
        QStringList durante = tutti;
        QString istante;
        bool raggiunto = false, ferma = false;
        AlPrimoPuntoDiEventi([&] {
            raggiunto = true;
            durante = ComandiDisponibili();
            ferma = MenuGEN->FermaAnalisi_CHK->isEnabled();
            // "forward" pressed now would clear the collision drawing and draw vehicles on it.
            QTest::mouseClick(Animazione->avanti_BTN, Qt::LeftButton);
            istante = Animazione->istante_TXT->text();
        });
        c.esegui();
        ASSERT_TRUE(raggiunto);
        EXPECT_EQ(durante, QStringList());
        EXPECT_TRUE(ferma) << "Stop analysis answers";
        EXPECT_EQ(istante, "0");
        EXPECT_EQ(ComandiDisponibili(), tutti);
    }
}

TEST_F(ComandoInCorso, CloseDuringASingleAnalysisStopsItAndClosesOnceItHasReturned)
{
    if (HasFatalFailure())
        return;
    ChiudiDurante(Comandi()[0], "Analisi interrotta dall'utente all'istante 2 di 40");
}

TEST_F(ComandoInCorso, CloseDuringAMultipleAnalysisStopsItAndClosesOnceItHasReturned)
{
    if (HasFatalFailure())
        return;
    // Stopped at run1's first progress mark, the run writes run1's results and the summary,
    // and loads no further dataset.
    ChiudiDurante(Comandi()[1], "File analizati:\t1");
    EXPECT_TRUE(QFile::exists(Lavoro.filePath("Tabelle/Valori medi 3 L.0.txt")));
    EXPECT_TRUE(QFile::exists(Lavoro.filePath("Tabelle/run1 - tabella 3 L.0.txt")));
    EXPECT_FALSE(QFile::exists(Lavoro.filePath("Tabelle/run2 - tabella 3 L.0.txt")));
}

TEST_F(ComandoInCorso, OptionFieldsAreEditableAgainHoweverTheCommandEnds)
{
    if (HasFatalFailure())
        return;
    // Refused before it starts, failed on a file, stopped by the user.
    const QString cartella = Lavoro.filePath("Tabelle");
    const struct {
        const char *caso;
        std::function<void()> prepara;
        bool errore;
    } casi[] = {
        {"refused", [] { QTest::keyClick(MenuGEN->scala_TXT, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(MenuGEN->scala_TXT, "0"); }, true},
        {"failed", [&] { QTest::keyClick(MenuGEN->scala_TXT, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(MenuGEN->scala_TXT, "2");
                         QFile f(cartella);
                         ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }, true},
        {"stopped", [&] { QFile::remove(cartella);
                          AlPrimoPuntoDiEventi([] { QTest::mouseClick(MenuGEN->FermaAnalisi_CHK, Qt::LeftButton); }); }, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        const QString scala = MenuGEN->scala_TXT->text();
        bool errore = false;
        try {
            MenuGEN->Analisi_multipla_MENClick();
        } catch (const std::exception &) {
            errore = true;
        }
        EXPECT_EQ(errore, c.errore);
        EXPECT_TRUE(MenuGEN->scala_TXT->isEnabled());
        EXPECT_TRUE(MenuGEN->TempoDistrazione_TXT->isEnabled());
        EXPECT_EQ(MenuGEN->scala_TXT->text(), scala);
        EXPECT_EQ(MenuGEN->TempoDistrazione_TXT->text(), "3");
    }
}
