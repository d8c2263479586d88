// "Multiple dataset analysis" driven through the real windows over small datasets.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "engine/MappaAree_Valori.h"
#include "rtl/Errori.h"

namespace {

const QString Coda = QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/due/coda.txt");
const QString Breve = QStringLiteral(TEST_DATA_DIR "/multipla/breve.csv");

const QStringList Disegni = {"Collisioni - Legenda 3 L.0.png", "Collisioni 3 L.0.png",
                             "Tipi sbandamenti - Legenda 3 L.0.png", "Tipi sbandamenti 3 L.0.png"};
const QStringList Occorrenze = {"Occorrenze - Distrazione 3 L.0.txt",
                                "Occorrenze - Energia 3 L.0.txt",
                                "Occorrenze - Gravita 3 L.0.txt"};

class AnalisiMultipla : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Lavoro.isValid());
        QObject::connect(MenuGEN->Console_TXT, &QPlainTextEdit::textChanged, MenuGEN, [this] {
            Storia << MenuGEN->Console_TXT->document()->lastBlock().text();
        });
    }

    // Copies of one dataset under the given names, the first opened from the Main menu.
    void Prepara(const QString &sorgente, const QStringList &nomi)
    {
        for (const QString &n : nomi)
            ASSERT_TRUE(QFile::copy(sorgente, Lavoro.filePath(n)));
        if (sorgente.endsWith(".csv"))
            Finestre.ApriSSAM(Lavoro.filePath(nomi[0]));
        else
            Finestre.ApriVESPARO(Lavoro.filePath(nomi[0]));
        ASSERT_FALSE(MenuGEN->Dati.Traiettorie.empty()) << Finestre.Messaggi.join('\n').toStdString();
        Finestre.ImpostaLista(nomi);
    }
    // Three copies of the queue, every output on: tables, occurrence tables, maps.
    void PreparaTreConOgniUscita()
    {
        Prepara(Coda, {"run1.txt", "run2.txt", "run3.txt"});
        MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
        MenuGEN->ValutaOccorrenze_CHK->setChecked(true);
        MenuGEN->AnalisiAree_CHK->setChecked(true);
    }
    // Names in a folder of the work area, sorted and joined, maps left out.
    std::string Contenuto(const QString &cartella, const QString &filtro = QString())
    {
        QStringList nomi = QDir(Lavoro.filePath(cartella))
                               .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        nomi.removeIf([](const QString &n) { return n.startsWith("Aree "); });
        return Elenco(nomi.filter(filtro));
    }
    static std::string Elenco(QStringList nomi)
    {
        nomi.sort();
        return nomi.join(" | ").toStdString();
    }
    QStringList Righe(const QString &percorso)
    {
        return QString::fromUtf8(LeggiFile(Lavoro.filePath(percorso)).mid(3)).split('\n');
    }

    // Runs the command and gives what it wrote beside the datasets, each file with its
    // content (summaries without their elapsed time); then removes it, so that the next run
    // starts from the datasets alone.
    std::map<QString, QByteArray> Esegui()
    {
        MenuGEN->Analisi_multipla_MENClick();
        std::map<QString, QByteArray> scritti;
        for (const QString &cartella : QDir(Lavoro.path()).entryList({"Tabelle*"}, QDir::Dirs)) {
            for (const QString &nome : FileSotto(Lavoro.filePath(cartella), QString())) {
                const QByteArray testo = LeggiFile(Lavoro.filePath(cartella + '/' + nome));
                scritti[cartella + '/' + nome] = nome.startsWith("Valori medi ") ? SenzaTempo(testo) : testo;
            }
            QDir(Lavoro.filePath(cartella)).removeRecursively();
        }
        return scritti;
    }
    static QStringList Chiavi(const std::map<QString, QByteArray> &m)
    {
        QStringList k;
        for (const auto &voce : m)
            k << voce.first;
        return k;
    }

    // The console's lines as they were written, also those cleared later; it outlives the
    // windows, which may still write while they close.
    QStringList Storia;
    QTemporaryDir Lavoro;
    FinestreDiProva Finestre;
};

} // namespace

TEST_F(AnalisiMultipla, TogetherWithDefaultOptionsWritesSummaryAndDrawingsOnly)
{
    Prepara(Coda, {"run1.txt"});
    if (HasFatalFailure())
        return;
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_EQ(Contenuto("Tabelle"), Elenco(QStringList(Disegni) << "Valori medi 3 L.0.txt"));
    const QByteArray riepilogo = LeggiFile(Lavoro.filePath("Tabelle/Valori medi 3 L.0.txt"));
    EXPECT_TRUE(riepilogo.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(riepilogo.endsWith("\nFile analizati:\t1"));   // no line feed after the last
    EXPECT_TRUE(MenuGEN->Dati.AnalisiMultipla);
    EXPECT_FALSE(AreeDiEnergiaTotale->isVisible());
}

TEST_F(AnalisiMultipla, TogetherOverThreeDatasetsWritesOneSummaryAndATablePerDataset)
{
    PreparaTreConOgniUscita();
    if (HasFatalFailure())
        return;
    MenuGEN->FermaAnalisi_CHK->setChecked(true);
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_FALSE(MenuGEN->FermaAnalisi_CHK->isChecked());
    EXPECT_EQ(Contenuto("Tabelle", ".txt"),
              Elenco(QStringList(Occorrenze) << "Valori medi 3 L.0.txt" << "run1 - tabella 3 L.0.txt"
                                             << "run2 - tabella 3 L.0.txt"
                                             << "run3 - tabella 3 L.0.txt"));
    EXPECT_EQ(Righe("Tabelle/Valori medi 3 L.0.txt").last(), "File analizati:\t3");
    EXPECT_EQ(Righe("Tabelle/run2 - tabella 3 L.0.txt").last(), "");   // line feed after the last
    EXPECT_TRUE(AreeDiEnergiaTotale->isVisible());
}

TEST_F(AnalisiMultipla, IndividuallyEachDatasetGetsItsOwnFolderWithItsOccurrenceTables)
{
    Prepara(Coda, {"run1.txt", "a.b.txt"});
    if (HasFatalFailure())
        return;
    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(true);
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    MenuGEN->ValutaOccorrenze_CHK->setChecked(true);
    MenuGEN->Dati.AnalisiMultipla = true;
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_FALSE(MenuGEN->Dati.AnalisiMultipla);
    EXPECT_EQ(Contenuto(""), Elenco({"Tabelle a.b", "Tabelle run1", "a.b.txt", "run1.txt"}));
    for (const QString &nome : {QStringLiteral("run1"), QStringLiteral("a.b")}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(Contenuto("Tabelle " + nome),
                  Elenco(QStringList(Disegni) << Occorrenze << "Valori medi 3 L.0.txt"
                                              << nome + " - tabella 3 L.0.txt"));
        EXPECT_TRUE(LeggiFile(Lavoro.filePath("Tabelle " + nome + "/Valori medi 3 L.0.txt"))
                        .endsWith("Traiettorie:\t" + nome.toUtf8()));
    }
    EXPECT_FALSE(AreeDiEnergiaTotale->isVisible());
}

TEST_F(AnalisiMultipla, EmptyListTogetherCreatesResultsFolderIndividuallyWritesNothing)
{
    Prepara(Coda, {"run1.txt"});
    if (HasFatalFailure())
        return;
    Finestre.ImpostaLista({});
    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(true);
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_EQ(Contenuto(""), "run1.txt");

    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(false);
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_EQ(Contenuto("Tabelle"), Elenco(QStringList(Disegni) << "Valori medi 3 L.0.txt"));
}

TEST_F(AnalisiMultipla, RunWalksTheListAsItStoodAtTheStart)
{
    // The loaders refill the list with the folder's "*.txt" names at every load; the run
    // must still analyse the two listed ".dat" datasets.
    Prepara(Coda, {"c.txt", "a.dat", "b.dat"});
    if (HasFatalFailure())
        return;
    Finestre.ImpostaLista({"b.dat", "a.dat"});
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_EQ(Contenuto("Tabelle", ".txt"),
              Elenco({"Valori medi 3 L.0.txt", "a - tabella 3 L.0.txt", "b - tabella 3 L.0.txt"}));
    EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "a");
}

TEST_F(AnalisiMultipla, MalformedOptionEndsTheCommandAndMenusComeBack)
{
    Prepara(Coda, {"run1.txt"});
    if (HasFatalFailure())
        return;
    MenuGEN->LimiteEnergiaMinima_TXT->setText("x");
    EXPECT_THROW(MenuGEN->Analisi_multipla_MENClick(), rtl::ErroreConversione);
    EXPECT_FALSE(MenuGEN->Dati.AnalisiMultipla); // refused before the mode is set
    EXPECT_TRUE(MenuGEN->MenuAnalisi->menuAction()->isEnabled());
    EXPECT_EQ(Contenuto("Tabelle"), "");
}

TEST_F(AnalisiMultipla, SsamConversionIsOfferedOnlyIndividuallyAndMayBeCancelled)
{
    Prepara(Breve, {"s1.csv", "s2.csv"});
    if (HasFatalFailure())
        return;
    int richieste = 0;
    bool menuAttivi = true;
    Finestre.AllaRichiestaSalva = [&](const rtl::RichiestaDialogo &) {
        ++richieste;
        menuAttivi = menuAttivi && MenuGEN->MenuAnalisi->menuAction()->isEnabled();
    };
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_EQ(richieste, 0);

    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(true);
    MenuGEN->Analisi_multipla_MENClick();   // every offer cancelled: no answers queued
    EXPECT_EQ(richieste, 2);
    EXPECT_FALSE(menuAttivi);
    EXPECT_TRUE(MenuGEN->MenuAnalisi->menuAction()->isEnabled());
    for (const char *cartella : {"Tabelle s1", "Tabelle s2"})
        EXPECT_NE(Contenuto(cartella).find("Valori medi 3 L.0.txt"), std::string::npos) << cartella;
}

TEST_F(AnalisiMultipla, AnEntryThatCannotBeLoadedIsLeftOutAndTheRunGoesOn)
{
    // Each kind of input: two datasets and a stray file of the same extension, which the run
    // must leave out wherever it stands in the list, in both modes, with the results of the two
    // datasets alone.
    struct Tipo {
        QString sorgente, estensione;
        QByteArray estraneo;   // the stray file; empty: a summary saved with "Save results"
        QString motivo;        // the start of the reason it is refused for
    };
    const Tipo tipi[] = {
        {Coda, ".txt", {}, "mancano le colonne: istante, identificativo, "},
        {Breve, ".csv", "Rilievo;Note\n", "il file ha meno di 15 righe di intestazione"},
    };
    for (const Tipo &tipo : tipi) {
        SCOPED_TRACE(tipo.estensione.toStdString());
        const QString uno = "uno" + tipo.estensione, due = "due" + tipo.estensione;
        const QString estraneo = "uno - riepilogo 3" + tipo.estensione;
        Prepara(tipo.sorgente, {uno, due});
        if (HasFatalFailure())
            return;
        MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
        for (bool singolarmente : {false, true}) {
            SCOPED_TRACE(singolarmente ? "individually" : "together");
            MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(singolarmente);
            Finestre.ImpostaLista({uno, due});
            const std::map<QString, QByteArray> riferimento = Esegui();
            ASSERT_FALSE(riferimento.empty());
            if (tipo.estraneo.isEmpty())
                MenuGEN->SalvaConsole(Lavoro.filePath(estraneo));
            else
                ScriviFile(Lavoro.filePath(estraneo), tipo.estraneo);
            const QStringList liste[] = {{estraneo, uno, due}, {uno, estraneo, due}, {uno, due, estraneo}};
            for (const QStringList &lista : liste) {
                SCOPED_TRACE(lista.join(", ").toStdString());
                Finestre.Messaggi.clear();
                Finestre.ImpostaLista(lista);
                Storia.clear();
                std::map<QString, QByteArray> atteso = riferimento;
                std::map<QString, QByteArray> scritto = Esegui();

                // A console line naming the file and the first line of its reason; one
                // message at the end naming it with the same reason.
                const QString prefisso = "File non caricato, saltato:\t" + estraneo + "\t";
                QStringList saltati = Storia.filter(prefisso);
                saltati.removeDuplicates();
                ASSERT_EQ(saltati.size(), 1) << Storia.join('\n').toStdString();
                const QString motivo = saltati[0].mid(prefisso.size());
                EXPECT_TRUE(motivo.startsWith(tipo.motivo)) << motivo.toStdString();
                ASSERT_EQ(Finestre.Messaggi.size(), 1) << Finestre.Messaggi.join('\n').toStdString();
                EXPECT_TRUE(Finestre.Messaggi[0].startsWith("File dell'elenco non caricati"));
                EXPECT_TRUE(Finestre.Messaggi[0].endsWith("\r\n" + estraneo + ": " + motivo));
                EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "due");
                // Together, the summary counts and averages the two datasets and names the
                // file left out before the count.
                if (!singolarmente) {
                    QByteArray &riepilogo = atteso["Tabelle/Valori medi 3 L.0.txt"];
                    riepilogo.insert(riepilogo.lastIndexOf('\n') + 1, saltati[0].toUtf8() + '\n');
                }
                EXPECT_EQ(Elenco(Chiavi(scritto)), Elenco(Chiavi(atteso)));
                for (const auto &[nome, contenuto] : atteso)
                    EXPECT_TRUE(scritto[nome] == contenuto) << nome.toStdString() << "\n"
                                                            << scritto[nome].toStdString();
            }
            QFile::remove(Lavoro.filePath(estraneo));
        }
    }
}

TEST_F(AnalisiMultipla, AListOfWhichNothingLoadsWritesNothingAndSaysSo)
{
    Prepara(Coda, {"run1.txt"});
    if (HasFatalFailure())
        return;
    ScriviFile(Lavoro.filePath("note.txt"), "Rilievo del traffico: appunti\n");
    Finestre.ImpostaLista({"note.txt", "manca.txt"});
    for (bool singolarmente : {false, true}) {
        SCOPED_TRACE(singolarmente ? "individually" : "together");
        Finestre.Messaggi.clear();
        MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(singolarmente);
        MenuGEN->Analisi_multipla_MENClick();
        EXPECT_EQ(Contenuto(""), Elenco({"note.txt", "run1.txt"}));
        ASSERT_EQ(Finestre.Messaggi.size(), 1);
        const QStringList righe = Finestre.Messaggi[0].split("\r\n");
        ASSERT_EQ(righe.size(), 3);
        EXPECT_TRUE(righe[0].startsWith("Nessun file dell'elenco è stato caricato"));
        EXPECT_TRUE(righe[1].startsWith("note.txt: ")) << righe[1].toStdString();
        EXPECT_TRUE(righe[2].startsWith("manca.txt: ")) << righe[2].toStdString();
        EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "run1");
        EXPECT_TRUE(MenuGEN->MenuAnalisi->menuAction()->isEnabled());
    }
}

TEST_F(AnalisiMultipla, StopEndsTheRunAndSaysWhichDatasetsWereLeftOut)
{
    // 60 instants of 4 vehicles: 52 examined instants of 16 pairs x 6 steps when not stopped.
    const QStringList nomi = {"run1.txt", "run2.txt", "run3.txt"};
    for (const QString &n : nomi)
        ScriviFile(Lavoro.filePath(n), TabellaGrande(60, 4));
    ScriviFile(Lavoro.filePath("note.txt"), "Rilievo del traffico: appunti\n");
    Finestre.ApriVESPARO(Lavoro.filePath(nomi[0]));
    ASSERT_EQ(MenuGEN->Dati.Traiettorie.size(), 60u) << Finestre.Messaggi.join('\n').toStdString();
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(false);
    // The user ticks "Stop analysis" at the second mark (instant 12) of one dataset's analysis.
    QString fermato;
    QObject::connect(MenuGEN->barra, &QProgressBar::valueChanged, MenuGEN, [&](int valore) {
        if (valore == 12 && MenuGEN->Dati.NomeDelFile == fermato)
            MenuGEN->FermaAnalisi_CHK->setChecked(true);
    });
    const QString interrotta = "Analisi interrotta dall'utente all'istante 12 di 60 ";
    const QString fuori = "File non caricato, saltato:\tnote.txt\t";

    struct Caso {
        QStringList lista;
        bool singolarmente;
        QString fermato, riepilogo;
        QStringList cartelle;   // what the run leaves beside the datasets
        QStringList tabelle;    // table files in the summary's folder
        QString coppie;         // the pairs line of the summary
        QStringList coda;       // the summary's last lines; the skipped file's ends in its reason
        int messaggi;
    };
    const Caso casi[] = {
        // Together: run1 whole and run2 up to instant 12, averaged over the two.
        {nomi, false, "run2", "Tabelle/Valori medi 3 L.0.txt", {"Tabelle"},
         {"run1 - tabella 3 L.0.txt", "run2 - tabella 3 L.0.txt"},
         "Coppie analizzate: \t\t" + QString::number((52 + 11) * 96 / 2),
         {"Traiettorie:\trun2", interrotta + "del file 2 di 3: il file 3 non è stato analizzato",
          "File analizati:\t2"}, 0},
        {nomi, true, "run1", "Tabelle run1/Valori medi 3 L.0.txt", {"Tabelle run1"},
         {"run1 - tabella 3 L.0.txt"},
         "Coppie analizzate: \t\t" + QString::number(11 * 96),
         {"Traiettorie:\trun1", interrotta + "del file 1 di 3: i file da 2 a 3 non sono stati analizzati"},
         0},
        // A file left out before the stop is among those not analysed, and is not counted.
        {{"run1.txt", "note.txt", "run2.txt", "run3.txt"}, false, "run2",
         "Tabelle/Valori medi 3 L.0.txt", {"Tabelle"},
         {"run1 - tabella 3 L.0.txt", "run2 - tabella 3 L.0.txt"},
         "Coppie analizzate: \t\t" + QString::number((52 + 11) * 96 / 2),
         {"Traiettorie:\trun2", interrotta + "del file 3 di 4: i file 2 e 4 non sono stati analizzati",
          fuori, "File analizati:\t2"}, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lista.join(", ").toStdString() + (c.singolarmente ? " individually" : " together"));
        fermato = c.fermato;
        Finestre.Messaggi.clear();
        Finestre.ImpostaLista(c.lista);
        MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(c.singolarmente);
        MenuGEN->Analisi_multipla_MENClick();

        EXPECT_EQ(MenuGEN->Dati.NomeDelFile, c.fermato) << "no later dataset is loaded";
        EXPECT_EQ(Contenuto("", "Tabelle"), Elenco(c.cartelle));
        const QString cartella = QFileInfo(c.riepilogo).path();
        EXPECT_EQ(Contenuto(cartella, " - tabella "), Elenco(c.tabelle));
        EXPECT_EQ(Contenuto(cartella, ".png"), Elenco(Disegni));
        QStringList righe = Righe(c.riepilogo);
        EXPECT_TRUE(righe.contains(c.coppie)) << righe.join('\n').toStdString();
        righe = righe.mid(righe.size() - c.coda.size());
        for (QString &r : righe)
            if (r.startsWith(fuori))
                r.truncate(fuori.size());
        EXPECT_EQ(righe, c.coda);
        EXPECT_EQ(Finestre.Messaggi.size(), c.messaggi);
        // the bar ends where the run stopped, whatever the saves after it did with it
        EXPECT_EQ(MenuGEN->barra->value(), 12);
        EXPECT_EQ(MenuGEN->barra->maximum(), 60 - 3);
        for (const QString &d : QDir(Lavoro.path()).entryList({"Tabelle*"}, QDir::Dirs))
            QDir(Lavoro.filePath(d)).removeRecursively();
    }
}

TEST_F(AnalisiMultipla, StopWhileTheTimeFieldIsBeingEditedEndsNormally)
{
    // The option fields stay editable while the run goes: the user clears the distraction time
    // and stops. The end of the command does not read the field again.
    for (const char *nome : {"run1.txt", "run2.txt"})
        ScriviFile(Lavoro.filePath(nome), TabellaGrande(60, 4));
    Finestre.ApriVESPARO(Lavoro.filePath("run1.txt"));
    Finestre.ImpostaLista({"run1.txt", "run2.txt"});
    QObject::connect(MenuGEN->barra, &QProgressBar::valueChanged, MenuGEN, [](int valore) {
        if (valore == 12 && !MenuGEN->FermaAnalisi_CHK->isChecked()) {
            MenuGEN->TempoDistrazione_TXT->clear();
            MenuGEN->FermaAnalisi_CHK->setChecked(true);
        }
    });
    for (bool singolarmente : {false, true}) {
        SCOPED_TRACE(singolarmente ? "individually" : "together");
        MenuGEN->TempoDistrazione_TXT->setText("3");
        MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(singolarmente);
        Esegui();
        EXPECT_EQ(MenuGEN->Dati.NomeDelFile, "run1");
        EXPECT_EQ(MenuGEN->barra->value(), 12);
        EXPECT_EQ(MenuGEN->barra->maximum(), 60 - 3);
    }
    MenuGEN->TempoDistrazione_TXT->setText("3");
}

TEST_F(AnalisiMultipla, KeysTypedIntoAnOptionDuringTheRunChangeNothingOfIt)
{
    // The user types "10" into the distraction time while a run of three datasets started with
    // 3 goes on, or clears it. The option bar is disabled meanwhile: every file of the run
    // carries 3, every text equals what an undisturbed run writes, and the field is given back
    // as it was.
    PreparaTreConOgniUscita();
    if (HasFatalFailure())
        return;
    QLineEdit *campo = MenuGEN->TempoDistrazione_TXT;
    QString tasti;
    bool daDigitare = false;
    const QMetaObject::Connection digita =
        QObject::connect(MenuGEN->barra, &QProgressBar::valueChanged, MenuGEN, [&] {
            if (!daDigitare)
                return;
            daDigitare = false;
            QTest::mouseClick(campo, Qt::LeftButton);
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            if (tasti.isEmpty())
                QTest::keyClick(campo, Qt::Key_Backspace);
            else
                QTest::keyClicks(campo, tasti);
        });
    for (bool singolarmente : {false, true}) {
        SCOPED_TRACE(singolarmente ? "individually" : "together");
        MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(singolarmente);
        const std::map<QString, QByteArray> atteso = Esegui();
        // summary, drawings, occurrences, tables and maps: per dataset, or once and a table each
        ASSERT_EQ(atteso.size(), singolarmente ? 3 * 81u : 83u) << Elenco(Chiavi(atteso));
        for (const QString &nome : Chiavi(atteso))
            EXPECT_TRUE(QRegularExpression(" 3 +L\\.0\\.(txt|png)$").match(nome).hasMatch()) << nome.toStdString();
        for (const char *digitato : {"10", ""}) {
            SCOPED_TRACE(std::string("typed: \"") + digitato + "\"");
            tasti = QString::fromLatin1(digitato);
            daDigitare = true;
            const std::map<QString, QByteArray> scritti = Esegui();
            EXPECT_FALSE(daDigitare) << "no key typed during the run";
            EXPECT_EQ(Elenco(Chiavi(scritti)), Elenco(Chiavi(atteso)));
            // the texts to the byte: summary, tables, occurrences, map tables
            QStringList diversi;
            for (const auto &[nome, contenuto] : scritti)
                if (nome.endsWith(".txt") && atteso.count(nome) && atteso.at(nome) != contenuto)
                    diversi << nome;
            EXPECT_EQ(Elenco(diversi), "");
            EXPECT_EQ(Finestre.Messaggi, QStringList());
            EXPECT_EQ(campo->text(), "3");
            EXPECT_TRUE(campo->isEnabled());
        }
    }
    QObject::disconnect(digita);
}

TEST_F(AnalisiMultipla, SummaryCountsTheDatasetsOfTheRunWhateverTheLoadsListAfterwards)
{
    // Opening a network makes "*.txt" the pattern of the list that every load refills: during the
    // run below the list names no dataset, yet the summary covers and divides by the three.
    CopiaCartella(QStringLiteral(TEST_DATA_DIR "/acceptance/inputs/incrocio_T/rete"), Lavoro.filePath("rete"));
    const QString rete = Lavoro.filePath("rete/incrocio_T_rete.txt");
    for (const char *nome : {"s1.csv", "s2.csv", "s3.csv"})
        ASSERT_TRUE(QFile::copy(Breve, Lavoro.filePath(nome)));
    Finestre.ApriRete(rete);
    Finestre.ApriSSAM(Lavoro.filePath("s1.csv"));
    ASSERT_EQ(MenuGEN->Lista_File_LST->count(), 3);
    const QString riepilogo = Lavoro.filePath("Tabelle/Valori medi 3 L.0.txt");

    MenuGEN->Analisi_multipla_MENClick();   // the loads list the same three names
    const QByteArray atteso = SenzaTempo(LeggiFile(riepilogo));
    ASSERT_TRUE(atteso.contains("Coppie analizzate")) << atteso.toStdString();
    ASSERT_TRUE(atteso.endsWith("\nFile analizati:\t3"));

    Finestre.ApriRete(rete);
    MenuGEN->Analisi_multipla_MENClick();
    EXPECT_EQ(MenuGEN->Lista_File_LST->count(), 0);
    EXPECT_EQ(SenzaTempo(LeggiFile(riepilogo)).toStdString(), atteso.toStdString());
}

TEST(AnalisiMultiplaSenzaDati, WithNoDatasetLoadedOneMessageAndNothingWritten)
{
    FinestreDiProva finestre;
    const bool radice = QFileInfo::exists("/Tabelle");   // where the results would go
    for (bool singolarmente : {false, true}) {
        SCOPED_TRACE(singolarmente ? "individually" : "together");
        finestre.Messaggi.clear();
        MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(singolarmente);
        MenuGEN->Analisi_multipla_MENClick();
        EXPECT_EQ(finestre.Messaggi, QStringList{MappaAree::MessaggioNessunDataset});
        EXPECT_EQ(QFileInfo::exists("/Tabelle"), radice);
        EXPECT_EQ(MenuGEN->Console_TXT->toPlainText(), "");
        EXPECT_TRUE(MenuGEN->MenuAnalisi->menuAction()->isEnabled());
    }
}
