// "Multiple dataset analysis": every dataset of the file list analysed together or one by one,
// with all results written to disk.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include "MenuGE.h"
#include "lettura/CostruzioneArchivio.h"
#include "maps/MappaAree.h"
#include "engine/MappaAree_Valori.h"
#include "rtl/ComandoInCorso.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"
#include "rtl/SalvataggiInParallelo.h"
#include "rtl/Numeri.h"

namespace {

// The eight map windows' pictures and tables into a results folder, in the windows' order; an
// empty SottoCartella is the common folder "Tabelle" of the windows' own save commands.
void SalvaMappe(const QString &SottoCartella)
{
    MappaAree::SalvaFinestre(MenuGE::FinestreDelleMappe(), SottoCartella);
}

// What a multiple analysis made of the entries of its list: a file that cannot be loaded is
// left out and the run goes on, so the run counts the datasets it analysed and names the rest.
class EsitoCorsa {
public:
    explicit EsitoCorsa(int voci) : Voci(voci) {}

    // Entry i (from 0) could not be loaded; gives its console line.
    QString Salta(int i, const QString &nome, const QString &motivo)
    {
        Saltati.push_back({i + 1, nome, motivo});
        return Saltati.back().Riga();
    }
    // Entry i, loaded, as its analysis sees it: a stop there leaves out the entries skipped so
    // far and every later one.
    MenuGE::PostoNellaCorsa Posto(int i) const
    {
        MenuGE::PostoNellaCorsa p{i + 1, Voci, {}};
        for (const Saltato &s : Saltati)
            p.NonAnalizzati.push_back(s.Posto);
        for (int k = i + 2; k <= Voci; ++k)
            p.NonAnalizzati.push_back(k);
        return p;
    }
    int Analizzati = 0;
    // The console lines of the skipped entries, in list order.
    QStringList RigheSaltati() const
    {
        QStringList righe;
        for (const Saltato &s : Saltati)
            righe << s.Riga();
        return righe;
    }
    // The one message of the end, naming every entry that could not be loaded; empty when
    // every entry was.
    QString Messaggio() const
    {
        if (Saltati.empty())
            return QString();
        QString testo = Analizzati == 0
                            ? QStringLiteral("Nessun file dell'elenco è stato caricato: l'analisi multipla non ha "
                                             "scritto alcun risultato.")
                            : QStringLiteral("File dell'elenco non caricati, lasciati fuori dall'analisi multipla:");
        for (const Saltato &s : Saltati)
            testo += QStringLiteral("\r\n") + s.Nome + QStringLiteral(": ") + s.Motivo;
        return testo;
    }

private:
    struct Saltato {
        int Posto;
        QString Nome, Motivo;
        QString Riga() const
        {
            return QStringLiteral("File non caricato, saltato:\t") + Nome + QLatin1Char('\t') + Motivo;
        }
    };
    int Voci;
    std::vector<Saltato> Saltati;
};

} // namespace

void TMenuGEN::SalvaRisultatiMultipli(const QString &Cartella, const TTestiNomi &testi)
{
    const QString suffisso = testi.TempoDistrazione + QStringLiteral(" L.") + testi.LimiteEnergiaMinima;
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

std::optional<QString> TMenuGEN::CaricaDatasetMultiplo(const QString &NomeFile)
{
    try {
        InstallaTraiettorie(Dati.CartellaDelFile + QLatin1Char('/') + NomeFile,
                            Dati.TipoFileinput != QLatin1String("VESPARO"));
        return std::nullopt;
    } catch (const CostruzioneArchivio::ErroreCaricamento &e) {
        return e.Motivo();
    }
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
    // Every file of the run is named with the texts typed when it started.
    const TTestiNomi testi = Opzioni().TestiNomi();
    FermaAnalisi_CHK->setChecked(false);
    // The loaders refill the file list at every load: walk the names as they are now.
    QStringList elenco;
    for (int i = 0; i < Lista_File_LST->count(); ++i)
        elenco << Lista_File_LST->item(i)->text();
    const int n = static_cast<int>(elenco.size());
    EsitoCorsa esito(n);
    // The saves after a stopped dataset move the bar: it ends showing where the run stopped, as
    // the analysis left it. Kept, not read again from the fields, which the user may be editing.
    std::optional<std::pair<int, int>> barraFermata;
    const auto fine = qScopeGuard([this, &barraFermata] {
        PostoNellaCorsa.reset();
        if (barraFermata) {
            barra->setRange(0, barraFermata->first);
            barra->setValue(barraFermata->second);
        }
    });
    // Entry i loaded, or skipped with a console line; the dataset loaded before a skipped
    // entry stays, and is not analysed again.
    const auto carica = [&](int i) {
        const std::optional<QString> motivo = CaricaDatasetMultiplo(elenco[i]);
        if (motivo) {
            ScriviConsole(esito.Salta(i, elenco[i], *motivo));
            return false;
        }
        PostoNellaCorsa = esito.Posto(i);
        return true;
    };
    const auto analizza = [&](int i) {
        AnalisiTriettorie(i, esito.Analizzati > 0);
        ++esito.Analizzati;
        if (Dati.IstanteFermata >= 0)
            barraFermata.emplace(barra->maximum(), barra->value());
    };
    const auto scriviAnalizzati = [&] {
        ScriviConsole(QStringLiteral("File analizati:\t") + rtl::IntToStr(esito.Analizzati));
    };
    const bool tabelle = !NonMostrareLaTabella_CHK->isChecked();
    const QString suffissoTabella = QStringLiteral(" - tabella ") + testi.TempoDistrazione +
                                    QStringLiteral(" L.") + testi.LimiteEnergiaMinima + QStringLiteral(".txt");

    Dati.LimiteEnergiaMinima = valori.LimiteEnergiaMinima;
    Dati.LimiteAngolo = valori.Angolo;

    if (!singolarmente) {
        Dati.AnalisiMultipla = true;
        Dati.scala = valori.Scala;
        PreparaDisegni();
        for (int i = 0; i < n; ++i) {
            if (!carica(i))
                continue;
            ControllaScala(Dati.scala); // the maps at the end are sized on the last work area
            analizza(i);
            scriviAnalizzati();
            const QString cartella = MappaAree::CartellaRisultati(Dati.CartellaDelFile, QString());
            MappaAree::PreparaCartella(cartella);
            if (tabelle)
                SalvaTabellaCollisioni(cartella + QLatin1Char('/') + Dati.NomeDelFile + suffissoTabella);
            // Stopped by the user: the summary covers the run so far.
            if (Dati.IstanteFermata >= 0)
                break;
        }
        // The run's summary, once the last dataset analysed is known, averaged over the
        // datasets analysed; the entries left out are named before the count.
        if (esito.Analizzati > 0) {
            ScriviRiepilogoDellaCorsa(esito.Analizzati);
            for (const QString &riga : esito.RigheSaltati())
                ScriviConsole(riga);
            scriviAnalizzati();
        }
        // Nothing is written when no entry of the list could be loaded.
        if (esito.Analizzati > 0 || n == 0) {
            const QString cartella = MappaAree::CartellaRisultati(Dati.CartellaDelFile, QString());
            MappaAree::PreparaCartella(cartella);   // also with an empty list
            SalvaRisultatiMultipli(cartella, testi);
            if (ValutaOccorrenze_CHK->isChecked())
                ValutaOccorrenzeIn(cartella, testi);
            if (AnalisiAree_CHK->isChecked()) {
                SalvaMappe(QString());
                Mostra_Aree_Energia_Totale_MENClick();
            }
        }
    } else {
        Dati.AnalisiMultipla = false;
        for (int i = 0; i < n; ++i) {
            if (!carica(i))
                continue;
            ControllaScala(valori.Scala);
            Dati.scala = valori.Scala;
            PreparaDisegni();
            analizza(i);
            const QString nome = elenco[i].chopped(std::min<qsizetype>(4, elenco[i].size()));
            const QString cartella = MappaAree::CartellaRisultati(Dati.CartellaDelFile, nome);
            MappaAree::PreparaCartella(cartella);
            if (tabelle)
                SalvaTabellaCollisioni(cartella + QLatin1Char('/') + Dati.NomeDelFile + suffissoTabella);
            SalvaRisultatiMultipli(cartella, testi);
            // Each dataset keeps its own occurrence tables beside its other results.
            if (ValutaOccorrenze_CHK->isChecked())
                ValutaOccorrenzeIn(cartella, testi);
            if (AnalisiAree_CHK->isChecked())
                SalvaMappe(nome);
            salvataggi.Attendi();   // a dataset's results are complete before the next is loaded
            if (Dati.IstanteFermata >= 0)
                break;
        }
    }
    const QString messaggio = esito.Messaggio();
    if (!messaggio.isEmpty())
        rtl::ShowMessage(messaggio);
}
