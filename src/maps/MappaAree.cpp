#include "MappaAree.h"
#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStringList>
#include <QScrollArea>
#include "componenti/FinestraPrincipale.h"
#include "componenti/TImage.h"
#include "componenti/Contenuto.h"
#include "engine/ContestoAnalisi.h"
#include "rtl/ComandoInCorso.h"
#include "rtl/FileTesto.h"
#include "rtl/Interfaccia.h"
#include "rtl/Memoria.h"
#include "rtl/Numeri.h"
#include "rtl/Parallelo.h"
#include <cstring>
#include <vector>

using MappaAree::TipoMappaArea;

namespace MappaAree {

const QString FontMappe = QStringLiteral("Times New Roman");

void PreparaLegenda(TImage *immagine, double ls, const MisuraLegenda &misura)
{
    const QSizeF c = misura.Controllo(ls);
    immagine->ImpostaDimensioni(static_cast<float>(c.width()), static_cast<float>(c.height()));
    immagine->Bitmap.fill(Qt::white);
}

void DisegnaVociLegenda(rtl::Tela &tela, double ls, double destra, const QString &titolo,
                        const Cardinal *colori, const QStringList &testi)
{
    const Cardinal grigio = 0xFF808080;
    const int n = static_cast<int>(testi.size());
    for (int k = 0; k < n; ++k)
        tela.RiempiRettangolo(QRectF(QPointF(20 * ls, (20 + 20 * k) * ls),
                                     QPointF(40 * ls, (40 + 20 * k) * ls)),
                              colori[k], 0.6);
    tela.Testo(QRectF(QPointF(20 * ls, 2 * ls), QPointF(destra * ls, 20 * ls)), titolo, FontMappe,
               14 * ls, grigio);
    for (int k = 0; k < n; ++k)
        tela.Testo(QRectF(QPointF(50 * ls, (20 + 20 * k) * ls),
                          QPointF(destra * ls, (40 + 20 * k) * ls)),
                   testi[k], FontMappe, 14 * ls, grigio);
}

} // namespace MappaAree

TMappaAree::TMappaAree(const ParametriMappaAree &parametri, TFinestraPrincipale &principale,
                       QWidget *parent)
    : QWidget(parent), Principale(principale), Param(parametri)
{
    setWindowTitle(Param.Didascalia);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Salva_Immagini = PopupMenu1->addAction(QStringLiteral("Salva immagini"));
    Salva_Immagini->setObjectName(QStringLiteral("Salva_Immagini"));
    connect(Salva_Immagini, &QAction::triggered, this, [this] { Salva_ImmaginiClick(); });
    Salva_Matrici = PopupMenu1->addAction(QStringLiteral("Salva tabelle"));
    Salva_Matrici->setObjectName(QStringLiteral("Salva_Matrici"));
    connect(Salva_Matrici, &QAction::triggered, this, [this] { Salva_MatriciClick(); });
    rtl::DisponibileSoloAFermo(Salva_Immagini);
    rtl::DisponibileSoloAFermo(Salva_Matrici);

    GridPanelLayout_Mappe = new QGridLayout(this);
    GridPanelLayout_Mappe->setObjectName(QStringLiteral("GridPanelLayout_Mappe"));
    GridPanelLayout_Mappe->setContentsMargins(0, 0, 0, 0);
    GridPanelLayout_Mappe->setSpacing(0);
    GridPanelLayout_Mappe->setColumnStretch(0, 1);
    GridPanelLayout_Mappe->setColumnStretch(1, 1);
    GridPanelLayout_Mappe->setRowStretch(0, 1);
    GridPanelLayout_Mappe->setRowStretch(1, 1);
    GridPanelLayout_Mappe->setRowStretch(2, 0);   // the third row holds nothing

    static const int riga[] = {0, 0, 1};
    static const int colonna[] = {0, 1, 0};
    for (TipoMappaArea m : MappaAree::Mappe) {
        const int n = static_cast<int>(m);
        const QString nome = Param.Infisso + QStringLiteral("_") + MappaAree::NomeMappa(m);

        // The content grows with the legend, so a legend larger than the map or dragged
        // beyond it stays within reach of the scroll bars.
        TContenuto *contenuto = nullptr;
        QScrollArea *scr = TContenuto::CreaScrollBox(contenuto, this);
        scr->setObjectName(QStringLiteral("Disegno") + nome + QStringLiteral("_SCR"));

        auto *mappa = new TImage(contenuto);
        mappa->setObjectName(QStringLiteral("Disegno") + nome + QStringLiteral("_IMG"));
        mappa->SetPosition(0, 0);
        mappa->SetWidth(100);
        mappa->SetHeight(100);

        auto *legenda = new TImage(contenuto);   // created last, so it lies in front
        legenda->setObjectName(QStringLiteral("Legenda") + nome + QStringLiteral("_IMG"));
        legenda->SetPosition(10, 30);
        legenda->SetWidth(280);
        legenda->SetHeight(230);
        legenda->OnMouseMove = [this, m](Qt::MouseButtons b, float x, float y) {
            Legenda_IMGMouseMove(m, b, x, y);
        };

        for (TImage *img : {mappa, legenda}) {
            img->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(img, &QWidget::customContextMenuRequested, this,
                    [this, img](const QPoint &p) { PopupMenu1->popup(img->mapToGlobal(p)); });
        }

        contenuto->Adatta();
        GridPanelLayout_Mappe->addWidget(scr, riga[n], colonna[n]);
        Disegno_SCR[n] = scr;
        Disegno_IMG[n] = mappa;
        Legenda_IMG[n] = legenda;
    }

    resize(Param.LarghezzaClient, Param.AltezzaClient);
    if (QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TMappaAree::Legenda_IMGMouseMove(TipoMappaArea m, Qt::MouseButtons Shift, float X, float Y)
{
    Legenda(m)->SeguiPuntatore(Shift, X, Y);
}

namespace {

// The network and the grid lines every map lies on. The network is scaled by the option as typed
// (sc), the grid by the analysis's scale.
void DisegnaSfondo(rtl::Tela &tela, const StatoMenuGE &g, Real sc, float larghezza, float altezza)
{
    auto riempi = [&](const std::array<TPointF, 4> &spigoli, double opacita) {
        TPointF p[4];
        for (int c = 0; c < 4; ++c) {
            p[c].X = static_cast<float>(spigoli[c].X * sc);
            p[c].Y = static_cast<float>(spigoli[c].Y * sc);
        }
        tela.RiempiPoligono(p, 4, 0xFF808080, opacita);
    };
    for (int a = 0; a < g.Archi.Count(); ++a)
        riempi(g.Archi.Objects(a)->ArcoDisegno_Vettore_Spigoli, 0.3);
    for (int o = 0; o < g.Ostacoli.Count(); ++o)
        riempi(g.Ostacoli.Objects(o)->OstacoloDisegno_Vettore_Spigoli, 0.8);

    const Real s = g.scala, L = g.LatoArea;
    const Cardinal grigioChiaro = 0xFFD3D3D3;
    for (Integer i = 0; i <= g.NumFiliX; ++i)
        for (Integer x : {i, i + 1})
            tela.Linea(QPointF(x * s * L, 0), QPointF(x * s * L, altezza), grigioChiaro, 1, 1);
    for (Integer j = 0; j <= g.NumFiliY; ++j)
        for (Integer y : {j, j + 1})
            tela.Linea(QPointF(0, y * s * L), QPointF(larghezza, y * s * L), grigioChiaro, 1, 1);
}

} // namespace

void MappaAree::DisegnaFinestre(std::span<TMappaAree *const> finestre)
{
    if (finestre.empty())
        return;
    TFinestraPrincipale &principale = finestre.front()->Principale;
    const ContestoAnalisi &g = principale.Contesto();
    const Real s = g.scala;
    const float larghezza = static_cast<float>(g.AreaLavoroX * s);
    const float altezza = static_cast<float>(g.AreaLavoroY * s);
    // The option's text is read only for a network to scale, and before any map changes: a
    // refused text leaves every map as it was.
    const bool rete = g.Archi.Count() > 0 || g.Ostacoli.Count() > 0;
    const Real scalaRete = rete ? principale.Opzioni().Scala() : 0.0;

    // Every map gets the control size of the work area and a bitmap of its rounded size; a
    // bitmap of that size is used again unless it is shared (a picture still being saved).
    const size_t mappe = Mappe.size(), n = finestre.size() * mappe;
    std::vector<QImage *> bitmap(n);
    for (size_t k = 0; k < n; ++k) {
        TImage *img = finestre[k / mappe]->Mappa(Mappe[k % mappe]);
        img->ImpostaControllo(larghezza, altezza);
        const QSize dimensione = img->DimensioneBitmap();
        if (img->Bitmap.size() != dimensione || img->Bitmap.format() != QImage::Format_ARGB32_Premultiplied ||
            !img->Bitmap.isDetached())
            img->Bitmap = rtl::NuovaImmagine(dimensione);
        bitmap[k] = &img->Bitmap;
    }

    // The background every map shares, drawn once on the first map, and copied from there.
    {
        bitmap[0]->fill(Qt::transparent);
        rtl::Tela tela(*bitmap[0]);
        tela.Pulisci(0x00000000);
        DisegnaSfondo(tela, g, scalaRete, larghezza, altezza);
    }
    std::vector<IntervalloValori> intervalli(n);
    auto celle = [&](size_t k) {
        TMappaAree &f = *finestre[k / mappe];
        intervalli[k] = CalcolaIntervallo(g, f.Param.Statistica, Mappe[k % mappe]);
        f.DisegnaCelle(Mappe[k % mappe], intervalli[k], *bitmap[k]);
    };
    // One job a map: the background copied, then the cells; the first map's own cells wait for
    // every copy. Only this thread touches the widgets and draws text (fonts are per thread).
    rtl::EseguiTuttiInParallelo(n - 1, [&](size_t j) {
        std::memcpy(bitmap[j + 1]->bits(), bitmap[0]->constBits(), static_cast<size_t>(bitmap[0]->sizeInBytes()));
        celle(j + 1);
    });
    celle(0);

    for (size_t k = 0; k < n; ++k) {
        TMappaAree &f = *finestre[k / mappe];
        const TipoMappaArea m = Mappe[k % mappe];
        f.DisegnaTitolo(m, *bitmap[k]);
        f.Mappa(m)->update();
        f.DisegnaLegendaMappa(m, intervalli[k]);
    }
    for (TMappaAree *f : finestre)
        f->Disegnata = true;
}

void TMappaAree::DisegnaMappe()
{
    TMappaAree *const questa = this;
    MappaAree::DisegnaFinestre({&questa, 1});
}

void TMappaAree::DisegnaCelle(TipoMappaArea m, const MappaAree::IntervalloValori &r, QImage &bitmap) const
{
    const ContestoAnalisi &g = Principale.Contesto();
    const Real s = g.scala, L = g.LatoArea;
    const auto &st = Param.Statistica;
    rtl::Tela tela(bitmap);
    std::vector<QRectF> celle;
    std::vector<uint32_t> colori;
    for (Integer j = 0; j <= g.NumFiliY; ++j) {   // a row of cells at a time
        celle.clear();
        colori.clear();
        for (Integer i = 0; i <= g.NumFiliX; ++i) {
            celle.emplace_back(QPointF(i * s * L, j * s * L), QPointF((i + 1) * s * L, (j + 1) * s * L));
            const Real v = MappaAree::ValoreCella(g, st, m, j, i);
            colori.push_back(MappaAree::ScalaColoriAree[MappaAree::ClasseColore(v, r.Minimo, r.Passo)]);
        }
        tela.RiempiRettangoli(celle, colori, 0.6);
    }
}

void TMappaAree::DisegnaTitolo(TipoMappaArea m, QImage &bitmap) const
{
    const Real s = Principale.Contesto().scala;
    rtl::Tela tela(bitmap);
    tela.Testo(QRectF(QPointF(5 * s, 5 * s), QPointF(400 * s, 25 * s)), Param.Titoli[static_cast<int>(m)],
               MappaAree::FontMappe, 14 * s, 0xFF006400);
}

void TMappaAree::DisegnaLegendaMappa(TipoMappaArea m, const MappaAree::IntervalloValori &r)
{
    const double ls = 0.5 * Principale.Contesto().scala;
    TImage *img = Legenda(m);
    MappaAree::PreparaLegenda(img, ls, MappaAree::LegendaMappa);
    std::array<Cardinal, 10> colori = MappaAree::ScalaColoriAree;
    colori[0] = 0xFFD3D3D3;   // the transparent class still shows a box
    QStringList testi;
    for (Integer k = 0; k <= 9; ++k)
        testi << MappaAree::TestoRigaLegenda(k, r.Minimo, r.Passo);
    rtl::Tela tela(img->Bitmap);
    MappaAree::DisegnaVociLegenda(tela, ls, 280, QStringLiteral("Energy color gradient"),
                                  colori.data(), testi);
}

bool TMappaAree::PuoSalvare(bool immagini)
{
    if (!MappaAree::DatasetCaricato(Principale.Contesto()))
        return false;
    if (MappaAree::GriglieFormate(Principale.Contesto()) && (Disegnata || !immagini))
        return true;
    rtl::ShowMessage(MappaAree::MessaggioNessunaAnalisi);
    return false;
}

void TMappaAree::Salva_ImmaginiClick(QObject *) { SalvaImmagini(QString()); }
void TMappaAree::Salva_MatriciClick(QObject *) { SalvaMatrici(QString()); }

void TMappaAree::SalvaImmagini(const QString &SottoCartella)
{
    if (!PuoSalvare(true))
        return;
    const ContestoAnalisi &g = Principale.Contesto();
    const QString cartella = MappaAree::CartellaRisultati(g.CartellaDelFile, SottoCartella);
    MappaAree::PreparaCartella(cartella);
    const TTestiNomi testi = Principale.TestiRisultati();
    for (bool legenda : {false, true})
        for (TipoMappaArea m : MappaAree::Mappe) {
            const QString nome = MappaAree::NomeFile(Param.PrefissoFile, m, legenda, testi.TempoDistrazione,
                                                     testi.LimiteEnergiaMinima, QStringLiteral(".png"));
            TImage *img = legenda ? Legenda(m) : Mappa(m);
            rtl::SalvaImmaginePng(cartella + QStringLiteral("/") + nome, img->Bitmap);
        }
}

void TMappaAree::SalvaMatrici(const QString &SottoCartella)
{
    if (!PuoSalvare(false))
        return;
    TMappaAree *const questa = this;
    ScriviTabelle({&questa, 1}, SottoCartella);
}

void TMappaAree::ScriviTabelle(std::span<TMappaAree *const> finestre, const QString &SottoCartella)
{
    if (finestre.empty())
        return;
    // Each table made and written by one thread a line at a time, so that little text is in
    // memory at once; the first failure, in the windows' order, is thrown once all are done.
    TFinestraPrincipale &principale = finestre.front()->Principale;
    const ContestoAnalisi &g = principale.Contesto();
    const QString cartella = MappaAree::CartellaRisultati(g.CartellaDelFile, SottoCartella);
    MappaAree::PreparaCartella(cartella);
    const TTestiNomi testi = principale.TestiRisultati();
    const size_t mappe = MappaAree::Mappe.size();
    rtl::EseguiTuttiInParallelo(finestre.size() * mappe, [&](size_t k) {
        const TMappaAree &f = *finestre[k / mappe];
        const TipoMappaArea m = MappaAree::Mappe[k % mappe];
        rtl::ScritturaRighe file(cartella + QStringLiteral("/") +
                                 MappaAree::NomeFile(f.Param.PrefissoFile, m, false, testi.TempoDistrazione,
                                                     testi.LimiteEnergiaMinima, QStringLiteral(".txt")));
        MappaAree::ScriviRigheTabella(g, f.Param.Statistica, m, [&](const QString &riga) { file.Scrivi(riga); });
        file.Chiudi();
    });
}

void MappaAree::SalvaFinestre(std::span<TMappaAree *const> finestre, const QString &SottoCartella)
{
    for (TMappaAree *f : finestre)
        f->SalvaImmagini(SottoCartella);
    std::vector<TMappaAree *> conTabelle;
    for (TMappaAree *f : finestre)
        if (f->PuoSalvare(false))
            conTabelle.push_back(f);
    TMappaAree::ScriviTabelle(conTabelle, SottoCartella);
}
