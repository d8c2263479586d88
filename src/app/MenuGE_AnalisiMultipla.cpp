// "Multiple dataset analysis": every dataset of the file list analysed together or one by one,
// with all results written to disk.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include "MenuGE.h"
#include "import/Carica_da_SSAM.h"
#include "import/Carica_da_VESPARO.h"
#include "maps/MappaAree.h"
#include "engine/MappaAree_Valori.h"
#include "rtl/ComandoInCorso.h"
#include "rtl/FileTesto.h"
#include "rtl/SalvataggiInParallelo.h"
#include "rtl/Numeri.h"

namespace {

// The eight map windows' pictures and tables into a results folder, in the windows' order; an
// empty SottoCartella is the common folder "Tabelle" of the windows' own save commands.
void SalvaMappe(const QString &SottoCartella)
{
    MappaAree::SalvaFinestre(MenuGE::FinestreDelleMappe(), SottoCartella);
}

} // namespace

void TMenuGEN::SalvaRisultatiMultipli(const QString &Cartella)
{
    const QString suffisso = TempoDistrazione_TXT->text() + QStringLiteral(" L.") +
                             LimiteEnergiaMinima_TXT->text();
    const QString base = Cartella + QLatin1Char('/');
    SalvaConsole(base + QStringLiteral("Valori medi ") + suffisso + QStringLiteral(".txt"));
    if (DisegnaCollisioni_Sbandamento_CHK->isChecked()) {
        rtl::SalvaImmaginePng(base + QStringLiteral("Tipi sbandamenti ") + suffisso +
                                  QStringLiteral(".png"), Sbandamenti_IMG->Bitmap);
        rtl::SalvaImmaginePng(base + QStringLiteral("Tipi sbandamenti - Legenda ") + suffisso +
                                  QStringLiteral(".png"), LegendaTipi_IMG->Bitmap);
    }
    if (DisegnaCollisioni_energia_CHK->isChecked()) {
        rtl::SalvaImmaginePng(base + QStringLiteral("Collisioni ") + suffisso +
                                  QStringLiteral(".png"), Disegno_IMG->Bitmap);
        rtl::SalvaImmaginePng(base + QStringLiteral("Collisioni - Legenda ") + suffisso +
                                  QStringLiteral(".png"), LegendaCollisioni_IMG->Bitmap);
    }
}

bool TMenuGEN::CaricaDatasetMultiplo(const QString &NomeFile)
{
    const QString percorso = Dati.CartellaDelFile + QLatin1Char('/') + NomeFile;
    const bool caricato = Dati.TipoFileinput == QLatin1String("VESPARO")
                              ? CaricaTraiettorieVESPARO(percorso)
                              : CaricaTraiettorieSSAM(percorso);
    // A refused load keeps the previous dataset, which must not be analysed again under
    // this name: the run ends here.
    if (!caricato)
        ScriviConsole(QStringLiteral("Analisi interrotta, file non caricato:\t") + NomeFile);
    return caricato;
}

int TMenuGEN::NumeroFileAnalizzati() const
{
    return FileDellaCorsa >= 0 ? FileDellaCorsa : Lista_File_LST->count();
}

void TMenuGEN::Analisi_multipla_MENClick(QObject *)
{
    // Results go beside the loaded dataset.
    if (!MappaAree::DatasetCaricato(Dati))
        return;
    rtl::EsecuzioneComando comando;
    // The table files and the pictures are written on worker threads; every one is on disk (or
    // its failure thrown) before the command ends.
    rtl::SalvataggiInParallelo salvataggi;
    // Every option is read, and the scale checked on the loaded work area, before anything
    // changes. Individually, the scale's pictures are checked again on each dataset's own work
    // area once it is loaded.
    const bool singolarmente = AnalizzaFileSingolarmente_CHK->isChecked();
    const TValoriOpzioni valori = LeggiOpzioniAnalisi();
    FermaAnalisi_CHK->setChecked(false);
    // The loaders refill the file list at every load: walk the names as they are now; the
    // summary counts these too.
    QStringList elenco;
    for (int i = 0; i < Lista_File_LST->count(); ++i)
        elenco << Lista_File_LST->item(i)->text();
    const int n = static_cast<int>(elenco.size());
    FileDellaCorsa = n;
    const auto fine = qScopeGuard([this] {
        FileDellaCorsa = -1;
        // The saves after a stopped dataset move the bar: it ends showing where the run stopped.
        if (Dati.IstanteFermata >= 0) {
            barra->setRange(0, std::max(0, MenuGE::MassimoBarraAnalisi(Dati.Traiettorie.size(),
                                                                       Opzioni().TempoDistrazione())));
            barra->setValue(Dati.IstanteFermata);
        }
    });
    const bool tabelle = !NonMostrareLaTabella_CHK->isChecked();
    const QString suffissoTabella = QStringLiteral(" - tabella ") + TempoDistrazione_TXT->text() +
                                    QStringLiteral(" L.") + LimiteEnergiaMinima_TXT->text() +
                                    QStringLiteral(".txt");

    Dati.LimiteEnergiaMinima = valori.LimiteEnergiaMinima;
    Dati.LimiteAngolo = valori.Angolo;

    if (!singolarmente) {
        Dati.AnalisiMultipla = true;
        Dati.scala = valori.Scala;
        PreparaDisegni();
        for (int i = 0; i < n; ++i) {
            if (!CaricaDatasetMultiplo(elenco[i]))
                return;
            ControllaScala(Dati.scala); // the maps at the end are sized on the last work area
            AnalisiTriettorie(i);
            ScriviConsole(QStringLiteral("File analizati:\t") + rtl::IntToStr(i + 1));
            const QString cartella = MappaAree::CartellaRisultati(Dati.CartellaDelFile, QString());
            MappaAree::PreparaCartella(cartella);
            if (tabelle)
                SalvaTabellaCollisioni(cartella + QLatin1Char('/') + Dati.NomeDelFile + suffissoTabella);
            // Stopped by the user: the summary of this dataset covers the run so far.
            if (Dati.IstanteFermata >= 0)
                break;
        }
        const QString cartella = MappaAree::CartellaRisultati(Dati.CartellaDelFile, QString());
        MappaAree::PreparaCartella(cartella);   // also with an empty list
        SalvaRisultatiMultipli(cartella);
        if (ValutaOccorrenze_CHK->isChecked())
            ValutaOccorrenzeIn(cartella);
        if (AnalisiAree_CHK->isChecked()) {
            SalvaMappe(QString());
            Mostra_Aree_Energia_Totale_MENClick();
        }
        return;
    }

    Dati.AnalisiMultipla = false;
    for (int i = 0; i < n; ++i) {
        if (!CaricaDatasetMultiplo(elenco[i]))
            return;
        ControllaScala(valori.Scala);
        Dati.scala = valori.Scala;
        PreparaDisegni();
        AnalisiTriettorie(i);
        const QString nome = elenco[i].chopped(std::min<qsizetype>(4, elenco[i].size()));
        const QString cartella = MappaAree::CartellaRisultati(Dati.CartellaDelFile, nome);
        MappaAree::PreparaCartella(cartella);
        if (tabelle)
            SalvaTabellaCollisioni(cartella + QLatin1Char('/') + Dati.NomeDelFile + suffissoTabella);
        SalvaRisultatiMultipli(cartella);
        // Each dataset keeps its own occurrence tables beside its other results.
        if (ValutaOccorrenze_CHK->isChecked())
            ValutaOccorrenzeIn(cartella);
        if (AnalisiAree_CHK->isChecked())
            SalvaMappe(nome);
        salvataggi.Attendi();   // a dataset's results are complete before the next is loaded
        if (Dati.IstanteFermata >= 0)
            break;
    }
}
