// Five multiple analyses over a T-junction and a queue, compared file by file with what an
// independent implementation wrote for the same inputs and options.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include "AnalisiMultipla_Supporto.h"
#include "app/MenuGE.h"

namespace {

// Inputs are under inputs/ and reference results under expected/.
const QString Dati = QStringLiteral(TEST_DATA_DIR "/acceptance");

// One acceptance run. The six option texts are typed into the options as they stand, and the four
// flags set the checkboxes of the same names.
struct Esecuzione {
    const char *nome;           // folder under expected/
    const char *ingresso;       // folder under inputs/
    const char *traiettorie;    // file opened from the Main menu
    bool ssam;
    const char *rete;           // network file, or nullptr
    const char *tempo, *angolo, *limite, *lato, *arrotonda, *scala;
    bool nonMostrareTabella, aree, occorrenze, singolarmente;
};

// Lets gtest print a run by its name.
void PrintTo(const Esecuzione &e, std::ostream *os) { *os << e.nome; }

const Esecuzione Esecuzioni[] = {
    {"tabella_rete", "incrocio_T", "incrocio_T.txt", false, "rete/incrocio_T_rete.txt",
     "3", "15", "0", "5", "1000", "2", false, true, true, false},
    {"tabella_opzioni", "incrocio_T", "incrocio_T.txt", false, "rete/incrocio_T_rete.txt",
     "2", "10", "1000", "10", "10", "2", false, true, true, false},
    {"ssam", "incrocio_T_ssam", "incrocio_T.csv", true, nullptr,
     "3", "15", "0", "5", "1000", "2", true, true, true, false},
    {"due_insieme", "due", "coda.txt", false, nullptr,
     "3", "15", "0", "5", "1000", "2", false, false, true, false},
    {"due_singolarmente", "due", "coda.txt", false, nullptr,
     "3", "15", "0", "5", "1000", "2", false, true, true, true},
};

// The SSAM run saves its conversion to the work folder's root under this name, and it is compared
// with the expected file of the same name.
const QString ConvertitoNome = QStringLiteral("incrocio_T_convertito.txt");

// Empty when the texts match; otherwise the first differing line.
std::string Differenza(const QByteArray &atteso, const QByteArray &scritto)
{
    const QList<QByteArray> a = atteso.split('\n'), s = scritto.split('\n');
    for (qsizetype k = 0; k < std::max(a.size(), s.size()); ++k) {
        const QByteArray ra = k < a.size() ? a[k] : "<none>";
        const QByteArray rs = k < s.size() ? s[k] : "<none>";
        if (ra != rs)
            return "line " + std::to_string(k + 1) + "\n  expected: " + ra.toStdString() +
                   "\n  written:  " + rs.toStdString();
    }
    return std::string();
}

void ConfrontaFile(const QString &atteso, const QString &scritto)
{
    SCOPED_TRACE(scritto.toStdString());
    QByteArray a = LeggiFile(atteso), s = LeggiFile(scritto);
    // A missing or empty output fails this file without comparing it.
    ASSERT_FALSE(s.isEmpty()) << "not written";
    // Files whose names contain "Valori medi " go through SenzaTempo on both sides before they are
    // compared.
    if (atteso.contains(QLatin1String("Valori medi "))) {
        a = SenzaTempo(a);
        s = SenzaTempo(s);
    }
    EXPECT_EQ(Differenza(a, s), "");
}

class Accettazione : public ::testing::TestWithParam<Esecuzione> {};

} // namespace

TEST_P(Accettazione, WritesTheExpectedFiles)
{
    const Esecuzione &e = GetParam();
    // The inputs are copied into a temporary folder, so outputs never reach the data folder. They
    // are also listed so the outputs can be told apart from them later.
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    const QString cartella = lavoro.filePath(e.ingresso);
    CopiaCartella(Dati + "/inputs/" + e.ingresso, cartella);
    const QStringList ingressi = FileSotto(cartella, QString());

    FinestreDiProva finestre;
    const QString convertito = lavoro.filePath(ConvertitoNome);
    if (e.ssam) {
        // The save dialog opened by the SSAM conversion is answered with the path of the converted
        // file.
        finestre.RisposteSalva = {convertito};
        finestre.ApriSSAM(cartella + "/" + e.traiettorie);
    } else {
        finestre.ApriVESPARO(cartella + "/" + e.traiettorie);
    }
    // If nothing loaded, the test stops and shows the messages collected from the windows.
    ASSERT_FALSE(MenuGEN->Dati.Traiettorie.empty()) << finestre.Messaggi.join('\n').toStdString();
    if (e.rete)
        finestre.ApriRete(cartella + "/" + e.rete);
    // The expected files were made with the datasets listed in name order.
    QStringList lista = QDir(cartella).entryList({QFileInfo(e.traiettorie).suffix().prepend("*.")},
                                                 QDir::Files, QDir::Name);
    finestre.ImpostaLista(lista);
    finestre.ImpostaOpzioni(e.tempo, e.angolo, e.limite, e.lato, e.arrotonda, e.scala);
    MenuGEN->NonMostrareLaTabella_CHK->setChecked(e.nonMostrareTabella);
    MenuGEN->AnalisiAree_CHK->setChecked(e.aree);
    MenuGEN->ValutaOccorrenze_CHK->setChecked(e.occorrenze);
    MenuGEN->AnalizzaFileSingolarmente_CHK->setChecked(e.singolarmente);

    // Runs the multiple analysis with the list, options and checkboxes set above.
    MenuGEN->Analisi_multipla_MENClick();

    const QString attesi = Dati + "/expected/" + e.nome;
    // Together the results go to "Tabelle"; individually each dataset has its own folder.
    const QString radice = e.singolarmente ? QString() : QStringLiteral("Tabelle/");
    QStringList previsti;
    // Every expected file must have been written and must match line by line. The converted file
    // is not listed under the dataset folder.
    for (const QString &nome : FileSotto(attesi, ".txt")) {
        if (nome == ConvertitoNome) {
            ConfrontaFile(attesi + "/" + nome, convertito);
            continue;
        }
        previsti << radice + nome;
        ConfrontaFile(attesi + "/" + nome, cartella + "/" + radice + nome);
    }
    // After the inputs are removed, the written .txt files must be exactly the expected ones, with
    // nothing extra and nothing missing.
    QStringList scritti = FileSotto(cartella, ".txt");
    scritti.removeIf([&](const QString &n) { return ingressi.contains(n); });
    previsti.sort();
    EXPECT_EQ(scritti, previsti);
    // The drawings are saved beside each summary.
    for (const QString &nome : FileSotto(cartella, ".txt").filter("Valori medi ")) {
        // The picture name is built from the time and limit options. The first run gives
        // "Collisioni 3 L.0.png" in the folder of each summary.
        const QString png = QFileInfo(cartella + "/" + nome).path() + "/Collisioni " + e.tempo +
                            " L." + e.limite + ".png";
        EXPECT_TRUE(QFileInfo::exists(png)) << png.toStdString();
    }
}

// Each instance is named after its run.
INSTANTIATE_TEST_SUITE_P(Esecuzioni, Accettazione, ::testing::ValuesIn(Esecuzioni),
                         [](const auto &p) { return std::string(p.param.nome); });
