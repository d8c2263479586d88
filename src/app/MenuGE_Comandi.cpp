// The analysis commands of the main window: the run and the occurrence statistics live in the
// engine; this file hands them the options, the progress bar, the console, the table and the
// drawings.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "MenuGE.h"
#include "componenti/GrigliaTesti.h"
#include "engine/AnalisiOccorrenze.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "windows/Animazion.h"
#include "rtl/ComandoInCorso.h"
#include "rtl/Errori.h"
#include "rtl/FileTesto.h"
#include "rtl/Memoria.h"
#include "rtl/Numeri.h"
#include "rtl/SalvataggiInParallelo.h"
#include "rtl/Tela.h"

namespace {

// The collision marks on the two drawings, each under one painter from one progress mark to the
// next: opening a painter on a large picture costs far more than the one pixel of a mark.
class TSegniCollisione {
public:
    ~TSegniCollisione() { Chiudi(); }
    rtl::Tela &Su(TImage *immagine)
    {
        for (Aperta &a : Aperte)
            if (a.Immagine == immagine)
                return *a.Tela;
        Aperte.push_back({immagine, std::make_unique<rtl::Tela>(immagine->Bitmap)});
        return *Aperte.back().Tela;
    }
    // Ends the painters, so that the marks show and the window may paint the drawings.
    void Chiudi()
    {
        for (Aperta &a : Aperte) {
            a.Tela.reset();
            a.Immagine->update();
        }
        Aperte.clear();
    }

private:
    struct Aperta {
        TImage *Immagine;
        std::unique_ptr<rtl::Tela> Tela;
    };
    std::vector<Aperta> Aperte;
};

class TAmbienteMenuGE : public MenuGE::TAmbienteAnalisi {
public:
    explicit TAmbienteMenuGE(TMenuGEN &f) : F(f) {}

    Real LatoArea() override { return F.Opzioni().LatoArea(); }
    QString TestoLatoArea() override { return F.Opzioni().TestoLatoArea(); }
    Real TempoDistrazione() override { return F.Opzioni().TempoDistrazione(); }
    bool AnalizzaFileSingolarmente() override { return F.AnalizzaFileSingolarmente_CHK->isChecked(); }
    bool AnalisiAree() override { return F.AnalisiAree_CHK->isChecked(); }
    bool NonMostrareLaTabella() override { return F.NonMostrareLaTabella_CHK->isChecked(); }
    bool DisegnaSbandamenti() override { return F.DisegnaCollisioni_Sbandamento_CHK->isChecked(); }
    bool DisegnaEnergia() override { return F.DisegnaCollisioni_energia_CHK->isChecked(); }
    std::optional<MenuGE::PostoNellaCorsa> Posto() override { return F.PostoNellaCorsa; }

    bool FermaAnalisi() override { return F.FermaAnalisi_CHK->isChecked(); }
    void SegnalaFermaAnalisi() override { F.FermaAnalisi_CHK->setChecked(true); }

    int MassimoBarra() override { return F.barra->maximum(); }
    void ImpostaMassimoBarra(int massimo) override { F.barra->setRange(0, std::max(0, massimo)); }
    void ImpostaValoreBarra(int valore) override { F.barra->setValue(valore); }
    void ProcessaEventi() override
    {
        Segni.Chiudi();
        rtl::TComandoInCorso::Istanza().EventiAllaMarca();
    }

    void PulisciConsole() override { F.Console_TXT->clear(); }
    void ScriviConsole(const QString &riga) override { F.ScriviConsole(riga); }

    void SvuotaTabella() override { F.Tabella_TXT->Svuota(); }
    void MostraTabella(rtl::TabellaImpaccata righe) override { F.Tabella_TXT->ImpostaRighe(std::move(righe)); }

    void SegnoCollisione(bool sbandamento, TPointF K, Cardinal colore) override
    {
        // A zero-length line of thickness 1 shows as the one pixel that holds its centre.
        Segni.Su(sbandamento ? F.Sbandamenti_IMG : F.Disegno_IMG)
            .RiempiRettangolo(QRectF(std::floor(K.X), std::floor(K.Y), 1.0, 1.0), colore, 1.0);
    }
    void DisegnaRete() override
    {
        Animazione->DisegnaOstacoli();
        Animazione->DisegnaArchi();
    }
    void DisegnaMappe() override
    {
        // all eight windows at once, in their order; the same pixels as their routines one by one
        MappaAree::DisegnaFinestre(MenuGE::FinestreDelleMappe());
    }
    void DisegnaLegendaTipi() override { AreeDiEnergiaTotale->DisegnaTestoIntestazioneTipicollisioni(); }
    void DisegnaLegendaEnergie() override { AreeDiEnergiaTotale->DisegnaTestoIntestazioneEnergie(); }

private:
    TMenuGEN &F;
    TSegniCollisione Segni;
};

} // namespace

void TMenuGEN::AnalisiTriettorie(Integer IndiceFile, bool Prosegui)
{
    // The texts as the run reads them: one typed while it runs does not rename its results.
    const TTestiNomi testi = Opzioni().TestiNomi();
    TAmbienteMenuGE amb(*this);
    MenuGE::AnalisiTriettorie(Dati, amb, IndiceFile, Prosegui);
    RisultatiMostrati = TRisultatiMostrati{Dati.NomeDelFile, testi};
}

TTestiNomi TMenuGEN::TestiRisultati() const
{
    return RisultatiMostrati ? RisultatiMostrati->Testi : Opzioni().TestiNomi();
}

void TMenuGEN::ScriviRiepilogoDellaCorsa(Integer D)
{
    TAmbienteMenuGE amb(*this);
    MenuGE::ScriviRiepilogoDellaCorsa(Dati, amb, D);
}

void TMenuGEN::ValutaOccorrenzeIn(const QString &Cartella, const TTestiNomi &testi)
{
    AnalisiOccorrenze::TOpzioniOccorrenze opzioni;
    opzioni.IndiceArrotondamento = ArrotondaOccorrenze_LST->currentIndex();
    opzioni.PassoArrotondamento = ArrotondaOccorrenze_LST->currentText();
    opzioni.CartellaTabelle = Cartella;
    opzioni.TempoDistrazione = testi.TempoDistrazione;
    opzioni.LimiteEnergiaMinima = testi.LimiteEnergiaMinima;
    // The same bar, events and console as an analysis.
    TAmbienteMenuGE amb(*this);
    AnalisiOccorrenze::ValutaOccorrenze(Dati, Dati.Occorrenze, opzioni, amb);
}

void TMenuGEN::ValutaProbabiliMorti(Real VettoreVelocita)
{
    TAmbienteMenuGE amb(*this);
    MenuGE::ValutaProbabiliMorti(Dati, amb, VettoreVelocita);
}

void TMenuGEN::ValutaProbabiliFeriti(Real VettoreVelocita)
{
    TAmbienteMenuGE amb(*this);
    MenuGE::ValutaProbabiliFeriti(Dati, amb, VettoreVelocita);
}

void TMenuGEN::PosizionaCollisioneSullaGriglia(const TPointF &Centro, Integer TipoCollisione,
                                               Real Energia, Real VettoreVelocita)
{
    TAmbienteMenuGE amb(*this);
    MenuGE::PosizionaCollisioneSullaGriglia(Dati, amb, Centro, TipoCollisione, Energia, VettoreVelocita);
}

void TMenuGEN::PreparaColonneTabella()
{
    Tabella_TXT->ImpostaIntestazioni(MenuGE::IntestazioniTabella());
    namespace Col = MenuGE::Colonna;
    for (int c = 0; c < MenuGE::NumeroColonneTabella; ++c) {
        const bool tempo = c == Col::Istante || c == Col::TempoFR || c == Col::TempoSX ||
                           c == Col::TempoDX;
        Tabella_TXT->setColumnWidth(c, tempo ? 50 : c == Col::DurataDX ? 42 : 40);
    }
}

void TMenuGEN::PreparaDisegni()
{
    for (TImage *immagine : {Disegno_IMG, Sbandamenti_IMG}) {
        immagine->ImpostaDimensioni(static_cast<float>(Dati.AreaLavoroX * Dati.scala),
                                    static_cast<float>(Dati.AreaLavoroY * Dati.scala));
        immagine->Bitmap.fill(Qt::transparent);
        immagine->update();
    }
}

void TMenuGEN::ControllaScala(Real s, bool analisi) const
{
    const int mappe = AnalisiAree_CHK->isChecked()
                          ? MappaAree::FinestreDisegnateIntere(MenuGE::FinestreDelleMappe())
                          : 0;
    const std::vector<QSizeF> immagini = MappaAree::ImmaginiDellaScala(Dati, s, analisi, mappe);
    rtl::ControllaImmagini(immagini, scala_LAB->text(), scala_TXT->text(),
                           QSizeF(Dati.AreaLavoroX, Dati.AreaLavoroY));
}

Real TMenuGEN::LeggiScala(bool analisi) const
{
    const Real s = Opzioni().Scala();
    ControllaScala(s, analisi);
    return s;
}

TMenuGEN::TValoriOpzioni TMenuGEN::LeggiOpzioniAnalisi() const
{
    const TOpzioniAnalisi opzioni = Opzioni();
    TValoriOpzioni v;
    v.Scala = LeggiScala();
    v.LimiteEnergiaMinima = opzioni.LimiteEnergiaMinima();
    v.Angolo = opzioni.Angolo();
    v.LatoArea = opzioni.LatoArea();
    opzioni.TempoDistrazione();
    return v;
}

void TMenuGEN::Analisi_singola_MENClick(QObject *)
{
    rtl::EsecuzioneComando comando;
    // The results on screen stay as they are unless every option, the grid's size on this
    // work area included, is accepted.
    const TValoriOpzioni v = LeggiOpzioniAnalisi();
    MenuGE::ControllaLatoArea(Dati, v.LatoArea, Opzioni().TestoLatoArea());
    Dati.scala = v.Scala;
    PreparaDisegni();
    FermaAnalisi_CHK->setChecked(false);
    Dati.AnalisiMultipla = false;
    Dati.LimiteEnergiaMinima = v.LimiteEnergiaMinima;
    Dati.LimiteAngolo = v.Angolo;
    AnalisiTriettorie(0);
    if (AnalisiAree_CHK->isChecked())
        Mostra_Aree_Energia_Totale_MENClick();
}

void TMenuGEN::SalvaConsole(const QString &percorso)
{
    rtl::SalvaRighe(percorso, Console_TXT->toPlainText().split(QLatin1Char('\n')),
                    rtl::FineUltimaRiga::SenzaAcapo);
}

void TMenuGEN::SalvaDisegnoCollisioni(const QString &percorso)
{
    const float W = Disegno_IMG->Width(), H = Disegno_IMG->Height();
    QImage immagine(static_cast<int>(std::trunc(W)), static_cast<int>(std::trunc(H)),
                    QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    {
        QPainter p(&immagine);
        Disegno_IMG->Dipingi(p);
    }
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    rtl::SalvaImmagine(percorso, immagine, estensione.isEmpty() ? QByteArray("png") : estensione.toLatin1());
}

void TMenuGEN::SalvaTabellaCollisioni(const QString &percorso)
{
    QString intestazione = Tabella_TXT->Intestazione(0);
    for (int c = 1; c < Tabella_TXT->columnCount(); ++c)
        intestazione += QLatin1Char('\t') + Tabella_TXT->Intestazione(c);
    // Written as it goes: a long table never stands in memory a second time as text. On a
    // worker, on the rows kept for it whatever the table shows next, its lines made on all cores.
    if (rtl::SalvataggiInParallelo *aperto = rtl::SalvataggiInParallelo::Attivo()) {
        aperto->Esegui([percorso, intestazione, righe = Tabella_TXT->RigheCondivise()] {
            rtl::ScritturaRighe file(percorso);
            file.Scrivi(intestazione);
            file.ScriviRighe(righe->Righe(), [&](size_t r) { return righe->Linea(r, QLatin1Char('\t')); });
            file.Chiudi();
        });
        return;
    }
    // The rows kept too: events are let through while it writes.
    const std::shared_ptr<const rtl::TabellaImpaccata> tabella = Tabella_TXT->RigheCondivise();
    barra->setRange(0, std::max(0, Tabella_TXT->rowCount()));
    rtl::ScritturaRighe file(percorso);
    file.Scrivi(intestazione);
    for (size_t r = 0; r < tabella->Righe(); ++r) {
        file.Scrivi(tabella->Linea(r, QLatin1Char('\t')));
        if (r % 10 == 0) {
            barra->setValue(static_cast<int>(r));
            rtl::TComandoInCorso::Istanza().EventiAllaMarca();
        }
    }
    barra->setValue(barra->maximum());
    file.Chiudi();
}

namespace {
// Sets the save dialog for one command and asks; true when the user confirms a name. The name
// proposed is that of the dataset and the distraction time the results belong to, which a later
// load or edit does not change.
bool ChiediNome(TMenuGEN &f, const char *estensione, const char *filtro, const char *parte)
{
    f.DialogoSalva->DefaultExt = QLatin1String(estensione);
    f.DialogoSalva->Filter = QLatin1String(filtro);
    f.DialogoSalva->FileName = (f.RisultatiMostrati ? f.RisultatiMostrati->NomeDataset : f.Dati.NomeDelFile) +
                               QLatin1String(parte) + f.TestiRisultati().TempoDistrazione;
    return f.DialogoSalva->Execute();
}
}

void TMenuGEN::SalvaRisultati_MENClick(QObject *)
{
    if (ChiediNome(*this, "*.txt", "file di testo|*.txt", " - riepilogo "))
        SalvaConsole(DialogoSalva->FileName);
}

void TMenuGEN::SalvaImmagini_MENClick(QObject *)
{
    if (ChiediNome(*this, "*.png", "Immagine PNG|*.png", " - collisioni "))
        SalvaDisegnoCollisioni(DialogoSalva->FileName);
}

void TMenuGEN::SalvaTabellaCollisioniSingole_MENClick(QObject *)
{
    if (ChiediNome(*this, "*.txt", "file di testo|*.txt", " - tabella ")) {
        rtl::EsecuzioneComando comando;
        SalvaTabellaCollisioni(DialogoSalva->FileName);
    }
}

void TMenuGEN::SignificatoRisultati_MENClick(QObject *) { Carica_da_VESPARO::InfoElementi(); }
