#pragma once
// The main window: options, file list, drawings, console, single-collision table, menus.
// It holds the analysis context, which every other window reaches through MenuGEN.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <optional>
#include <span>
#include "engine/MappaAree_Valori.h"
#include "engine/MenuGE_Analisi.h"
#include "engine/Modello.h"
#include "rtl/Interfaccia.h"
#include "componenti/FinestraPrincipale.h"
#include "componenti/TImage.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class QSplitter;
class TGrigliaTesti;
class TMappaAree;
class QWidget;
namespace CostruzioneArchivio {
struct DatiArchivio;
}

class TMenuGEN : public QMainWindow, public TFinestraPrincipale {
    Q_OBJECT
public:
    explicit TMenuGEN(QWidget *parent = nullptr);
    ~TMenuGEN() override;

    // The analysis state the window shows and every other window reads: trajectories, network,
    // option values, accumulators, grids, collision records (MenuGEN->Dati.Traiettorie).
    ContestoAnalisi Dati;

    // Components
    QScrollArea *Comandi_SCR = nullptr;
    QListWidget *Lista_File_LST = nullptr;
    QSplitter *Splitter4 = nullptr;
    QScrollArea *Disegno_SCR = nullptr;
    TImage *Mappa_IMG = nullptr;
    TImage *Disegno_IMG = nullptr;
    QCheckBox *DisegnaCollisioni_energia_CHK = nullptr;
    TImage *LegendaCollisioni_IMG = nullptr;
    QSplitter *Splitter2 = nullptr;
    QWidget *Risultati_LAY = nullptr;
    QScrollArea *Sbandamenti_SCR = nullptr;
    TImage *Sbandamenti_IMG = nullptr;
    QCheckBox *DisegnaCollisioni_Sbandamento_CHK = nullptr;
    TImage *LegendaTipi_IMG = nullptr;
    QSplitter *Splitter3 = nullptr;
    QPlainTextEdit *Console_TXT = nullptr;
    QCheckBox *FermaAnalisi_CHK = nullptr;
    QProgressBar *barra = nullptr;
    QSplitter *Splitter1 = nullptr;
    TGrigliaTesti *Tabella_TXT = nullptr;
    rtl::TDialogoFile *DialogoApri = nullptr;
    rtl::TDialogoFile *DialogoSalva = nullptr;
    rtl::TDialogoFile *DialogoApriImmagine = nullptr;

    // Option fields and their labels
    QLineEdit *TempoDistrazione_TXT = nullptr;
    QLineEdit *scala_TXT = nullptr;
    QLineEdit *LatoArea_TXT = nullptr;
    QLineEdit *LimiteEnergiaMinima_TXT = nullptr;
    QComboBox *ArrotondaOccorrenze_LST = nullptr;
    QLineEdit *Angolo_TXT = nullptr;
    QLabel *TempoDistrazione_LAB = nullptr;
    QLabel *scala_LAB = nullptr;
    QLabel *LatoArea_LAB = nullptr;
    QLabel *LimiteEnergiaMinima_LAB = nullptr;
    QLabel *ArrotondaOccorrenze_LAB = nullptr;
    QLabel *Angolo_LAB = nullptr;
    QWidget *Layout1 = nullptr;

    // Menus and items
    QMenu *MenuPrincipale = nullptr;
    QMenu *MenuOpzioni = nullptr;
    QMenu *MenuAnalisi = nullptr;
    QMenu *MenuRisultati = nullptr;
    QMenu *MenuInformazioni = nullptr;
    QAction *CaricaTraiettorie_VESPARO_MEN = nullptr;
    QAction *Carica_Ostacoli_MEN = nullptr;
    QAction *CaricaTraiettorie_SSAM_MEN = nullptr;
    QAction *NonMostrareLaTabella_CHK = nullptr;
    QAction *AnalizzaFileSingolarmente_CHK = nullptr;
    QAction *AnalisiAree_CHK = nullptr;
    QAction *ValutaOccorrenze_CHK = nullptr;
    QAction *CambiaScalaLegenda_MEN = nullptr;
    QAction *Analisi_singola_MEN = nullptr;
    QAction *Analisi_multipla_MEN = nullptr;
    QAction *Animazione_MEN = nullptr;
    QAction *Frequenze_MEN = nullptr;
    QAction *Mostra_Aree_Energia_Totale_MEN = nullptr;
    QAction *Mostra_Aree_Energia_Media_MEN = nullptr;
    QAction *Mostra_Aree_Energia_Max_MEN = nullptr;
    QAction *Mostra_Aree_Numero_Collisioni_MEN = nullptr;
    QAction *Mostra_Aree_VettoreVelocita_Totale_MEN = nullptr;
    QAction *Mostra_Aree_VettoreVelocita_Media_MEN = nullptr;
    QAction *Mostra_Aree_Morti_MEN = nullptr;
    QAction *Mostra_Aree_Feriti_MEN = nullptr;
    QAction *SalvaRisultati_MEN = nullptr;
    QAction *SalvaImmagini_MEN = nullptr;
    QAction *SalvaTabellaCollisioniSingole_MEN = nullptr;
    QAction *Informazioni_MEN = nullptr;
    QAction *SignificatoRisultati_MEN = nullptr;
    QAction *VideoGuida_MEN = nullptr;

    // --- start-up, file list, small commands (MenuGE.cpp)
    void FormCreate(QObject *Sender = nullptr);
    void FormClose(QObject *Sender = nullptr);
    void CaricaListaFile(const QString &Cartella);
    void CaricaTraiettorie_VESPARO_MENClick(QObject *Sender = nullptr);
    void CaricaTraiettorie_SSAM_MENClick(QObject *Sender = nullptr);
    void Carica_Ostacoli_MENClick(QObject *Sender = nullptr);
    void CambiaScalaLegenda_MENClick(QObject *Sender = nullptr);
    void Animazione_MENClick(QObject *Sender = nullptr);
    void Frequenze_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_Energia_Totale_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_Energia_Media_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_Energia_Max_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_Numero_Collisioni_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_VettoreVelocita_Totale_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_VettoreVelocita_Media_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_Morti_MENClick(QObject *Sender = nullptr);
    void Mostra_Aree_Feriti_MENClick(QObject *Sender = nullptr);
    void Informazioni_MENClick(QObject *Sender = nullptr);
    void SignificatoRisultati_MENClick(QObject *Sender = nullptr);
    void VideoGuida_MENClick(QObject *Sender = nullptr);
    void Console_TXTKeyDown(int Key);
    void LegendaCollisioni_IMGMouseMove(Qt::MouseButtons Shift, float X, float Y);
    void LegendaTipi_IMGMouseMove(Qt::MouseButtons Shift, float X, float Y);
    // Appends one line to the console.
    void ScriviConsole(const QString &riga);
    // Menus are disabled while an analysis, a multiple analysis or a table save runs
    // (rtl::TComandoInCorso).
    void AbilitaMenu(bool abilitati);
    // So is the option bar: a command runs, names and averages everything with the options it
    // started with. "Stop analysis" lies outside it. The field being edited gets its focus back.
    void AbilitaOpzioni(bool abilitate);
    // The user guide as a local file: the installed copy, else one written from the resources.
    static QString PercorsoGuida();

    // --- loads: a loader reads the file, then the data are installed and drawn (MenuGE_Caricamento.cpp)
    // A refused file gets a message saying why, and the dataset is then unchanged.
    void CaricaTraiettorieVESPARO(const QString &percorso);
    void CaricaTraiettorieSSAM(const QString &percorso);
    void CaricaRete(const QString &percorso);

    // --- what the other windows use of this one
    ContestoAnalisi &Contesto() override { return Dati; }
    TImage *ImmagineDisegno() override { return Disegno_IMG; }
    TImage *ImmagineSbandamenti() override { return Sbandamenti_IMG; }
    TImage *ImmagineMappa() override { return Mappa_IMG; }
    TImage *ImmagineLegendaCollisioni() override { return LegendaCollisioni_IMG; }
    TImage *ImmagineLegendaTipi() override { return LegendaTipi_IMG; }
    QRect AreaDisegnoSulloSchermo() const override;
    TOpzioniAnalisi Opzioni() const override;
    Real ScalaControllata() const override;
    TTestiNomi TestiRisultati() const override;
    rtl::TDialogoFile *DialogoSalvataggio() override { return DialogoSalva; }
    rtl::TDialogoFile *DialogoImmagine() override { return DialogoApriImmagine; }

    // --- collision geometry and searches (MenuGE_Geometria.cpp)
    bool IntersezioneTraDueLinee(TPointF Linea1_Pinizio, TPointF Linea1_Pfine,
                                 TPointF Linea2_Pinizio, TPointF Linea2_Pfine, bool EstendiLinee,
                                 TPointF &PuntoIntersezione);
    void ValutaSpigoliDelVeicolo(TPointF AltroSinistro, Real Rotazione, Real Lunghezza,
                                 Real Larghezza);
    // SpigoliVeicolo: four corners, box maximum, box minimum
    bool VeicoliInCollisione(Integer ID_TempoEsaminare, Integer ID_VeicoloEsaminare,
                             std::span<const TPointF> SpigoliVeicolo);
    bool DistrazioneConCollisione(Integer ID_TempoEsaminare, Integer ID_VeicoloEsame, Real angolo,
                                  Real DurataDistrazione);

    // --- analysis, evaluation, probabilities, table, summary (MenuGE_Analisi*.cpp)
    void AnalisiTriettorie(Integer IndiceFile, bool Prosegui = false);
    void ValutaProbabiliMorti(Real VettoreVelocita);
    void ValutaProbabiliFeriti(Real VettoreVelocita);
    void PosizionaCollisioneSullaGriglia(const TPointF &Centro, Integer TipoCollisione,
                                         Real Energia, Real VettoreVelocita);
    void Analisi_singola_MENClick(QObject *Sender = nullptr);
    void SalvaRisultati_MENClick(QObject *Sender = nullptr);
    void SalvaImmagini_MENClick(QObject *Sender = nullptr);
    void SalvaTabellaCollisioniSingole_MENClick(QObject *Sender = nullptr);
    // The 38 columns of the single-collision table: headers and widths.
    void PreparaColonneTabella();
    // Sizes both drawings to the work area at the drawing scale and clears them.
    void PreparaDisegni();
    // Refuses drawing scale s (rtl::ErroreMemoria, before anything is resized) when the pictures
    // sized from it on the current work area would not fit: the two drawings and, for an
    // analysis, the legends and, with "Analyze dangerous areas", the map windows' pictures.
    void ControllaScala(Real s, bool analisi = true) const;
    // The number in scala_TXT, checked as above.
    Real LeggiScala(bool analisi = true) const;
    // The option fields an analysis reads, each converted in the order the commands read them,
    // the scale also checked as above: a refused text ends the command before it
    // has changed anything. The distraction time is only checked; the run reads it again.
    struct TValoriOpzioni {
        Real Scala = 0, LimiteEnergiaMinima = 0, Angolo = 0, LatoArea = 0;
    };
    TValoriOpzioni LeggiOpzioniAnalisi() const;
    // What the results on screen belong to: the dataset (NomeDelFile as the last analysis
    // ended) and the option texts that analysis was run with; none before the first. The saves
    // name their files from it, whatever has been loaded or typed since.
    struct TRisultatiMostrati {
        QString NomeDataset;
        TTestiNomi Testi;
    };
    std::optional<TRisultatiMostrati> RisultatiMostrati;
    // Saves shared with the multiple analysis: the console text (no line feed after the
    // last line), the collision drawing as shown, the table file (header and rows; while a
    // rtl::SalvataggiInParallelo is open, written on a worker without moving the bar).
    void SalvaConsole(const QString &percorso);
    void SalvaDisegnoCollisioni(const QString &percorso);
    void SalvaTabellaCollisioni(const QString &percorso);

    // --- multiple analysis (MenuGE_AnalisiMultipla.cpp)
    void Analisi_multipla_MENClick(QObject *Sender = nullptr);
    // Where the dataset under analysis stands in the multiple analysis in progress; none outside it.
    std::optional<MenuGE::PostoNellaCorsa> PostoNellaCorsa;

private:
    // Dataset name, caption, file list, store, work area, drawing sizes, decimal comma,
    // then the loader's warnings and the interval warning. The scale text is converted and the
    // work area checked against it before anything changes: drawings that would not fit refuse
    // the file (CostruzioneArchivio::ErroreCaricamento).
    void InstallaArchivio(CostruzioneArchivio::DatiArchivio &&d, const QString &percorso);
    // The trajectories of the file, SSAM or a trajectory table, read and installed; a refused
    // file throws CostruzioneArchivio::ErroreCaricamento and leaves the dataset unchanged.
    void InstallaTraiettorie(const QString &percorso, bool ssam);
    // Entry NomeFile of the list loaded for a multiple analysis; the reason, in one line, when
    // the file was refused (no message shown; the dataset is then unchanged).
    std::optional<QString> CaricaDatasetMultiplo(const QString &NomeFile);
    // The summary of a multiple analysis of all datasets together over the D it analysed.
    void ScriviRiepilogoDellaCorsa(Integer D);
    // Console summary and the four drawings into a results folder, named with the run's texts.
    void SalvaRisultatiMultipli(const QString &Cartella, const TTestiNomi &testi);
    // Occurrence tables of the last summary into a results folder, named with the run's texts.
    void ValutaOccorrenzeIn(const QString &Cartella, const TTestiNomi &testi);
public:

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // A close asked for while a command ran: the window closes once the command has returned.
    bool ChiusuraRinviata = false;
    // The option field that had the focus when the bar was disabled.
    QPointer<QWidget> FuocoOpzioni;
};

extern TMenuGEN *MenuGEN;

namespace MenuGE {

// One of the eight map windows and what the program does with it by name. The window's own
// ParametriMappaAree name its components and its files.
struct FinestraMappa {
    TMappaAree *(*Finestra)();                  // its global form variable
    TMappaAree *(*Crea)(TFinestraPrincipale &); // a new window into that variable
    void (*Dimentica)();                        // clears the variable once the window is freed
    QAction *TMenuGEN::*Voce;                   // its item of the Results menu,
    void (TMenuGEN::*Mostra)(QObject *);        // the item's handler
    const char *TestoVoce;                      // and its text
    int PostoAvvio;                             // its place among the map windows at start-up
};

// In the order the analysis draws them, the Results menu lists them and the multiple
// analysis saves them.
extern const std::array<FinestraMappa, MappaAree::NumeroFinestreMappe> FinestreMappe;
// Their windows, in that order.
std::array<TMappaAree *, MappaAree::NumeroFinestreMappe> FinestreDelleMappe();

} // namespace MenuGE
