/*
 * Builds and drives the area-map windows shared by the TMappaAree subclasses. In each window,
 * every map in MappaAree::Mappe gets a scrolled map image with a legend image in front, laid out
 * in a grid. DisegnaFinestre computes one shared background and every window's cells on the pool,
 * then stores them in the windows. It paints pictures only for windows drawn whole; the others are
 * painted later by showEvent from the kept Sfondo and Celle. A non-spontaneous hide frees the
 * pictures. Saving writes PNGs from the same band-drawn images and writes text tables, either on
 * the pool or through an active SalvataggiInParallelo.
 */
#include "MappaAree.h"
#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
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
#include "rtl/SalvataggiInParallelo.h"
#include <vector>

using MappaAree::TipoMappaArea;

namespace MappaAree {

void PreparaLegenda(TImage *immagine, double ls, const MisuraLegenda &misura)
{
    // The image takes the legend's control size at scale ls, and its bitmap is cleared to white
    // before entries are drawn.
    const QSizeF c = misura.Controllo(ls);
    immagine->ImpostaDimensioni(static_cast<float>(c.width()), static_cast<float>(c.height()));
    immagine->Bitmap.fill(Qt::white);
}

void DisegnaVociLegenda(rtl::Tela &tela, double ls, double destra, const QString &titolo,
                        const Cardinal *colori, const QStringList &testi)
{
    const Cardinal grigio = 0xFF808080;
    const int n = static_cast<int>(testi.size());
    // Entry k has a box from (20, 20+20k) to (40, 40+20k), scaled by ls. At ls 0.5, k = 2 spans
    // (10, 30) to (20, 40). colori must have an entry for every text.
    for (int k = 0; k < n; ++k)
        tela.RiempiRettangolo(QRectF(QPointF(20 * ls, (20 + 20 * k) * ls),
                                     QPointF(40 * ls, (40 + 20 * k) * ls)),
                              colori[k], 0.6);
    // The title sits in the top strip, from y 2 to 20, and each text starts at x 50, right of its
    // box, ending at destra.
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

    // Map value n goes to grid cell (riga[n], colonna[n]): 0 top left, 1 top right, 2 bottom left.
    static const int riga[] = {0, 0, 1};
    static const int colonna[] = {0, 1, 0};
    for (TipoMappaArea m : MappaAree::Mappe) {
        const int n = static_cast<int>(m);
        const QString nome = Param.Infisso + QStringLiteral("_") + MappaAree::NomeMappa(m);

        // The content grows with the legend, so a legend larger than the map or dragged
        // beyond it stays within reach of the scroll bars.
        TContenuto *contenuto = nullptr;
        // CreaScrollBox returns the scroll area and fills contenuto through its reference
        // parameter. Both images are then created inside contenuto.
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
        // The map type is captured so each legend moves itself through SeguiPuntatore on its own
        // image.
        legenda->OnMouseMove = [this, m](Qt::MouseButtons b, float x, float y) {
            Legenda_IMGMouseMove(m, b, x, y);
        };

        // Both images open the one shared popup menu at the point clicked, mapped to screen
        // coordinates.
        for (TImage *img : {mappa, legenda}) {
            img->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(img, &QWidget::customContextMenuRequested, this,
                    [this, img](const QPoint &p) { PopupMenu1->popup(img->mapToGlobal(p)); });
        }

        contenuto->Adatta();
        GridPanelLayout_Mappe->addWidget(scr, riga[n], colonna[n]);
        // These arrays are indexed by the map's numeric value, the same index used for the grid
        // placement.
        Disegno_SCR[n] = scr;
        Disegno_IMG[n] = mappa;
        Legenda_IMG[n] = legenda;
    }

    resize(Param.LarghezzaClient, Param.AltezzaClient);
    // The window is centred on the primary screen's available area. With no primary screen, it
    // keeps the position the system gives it.
    if (QScreen *schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TMappaAree::Legenda_IMGMouseMove(TipoMappaArea m, Qt::MouseButtons Shift, float X, float Y)
{
    Legenda(m)->SeguiPuntatore(Shift, X, Y);
}

namespace {

// What a map window's legend shows, from its map's cells, at the legend scale ls.
void DisegnaLegenda(rtl::Tela &tela, double ls, const QStringList &testi)
{
    // The palette is copied, so the shared ScalaColoriAree table stays unchanged when entry 0 is
    // replaced.
    std::array<Cardinal, 10> colori = MappaAree::ScalaColoriAree;
    colori[0] = 0xFFD3D3D3;   // the transparent class still shows a box
    MappaAree::DisegnaVociLegenda(tela, ls, 280, QStringLiteral("Energy color gradient"), colori.data(), testi);
}

// Window k of a drawing gets its pictures whole at once: the first, which the run shows, and
// those on screen.
bool DisegnataIntera(std::span<TMappaAree *const> finestre, size_t k)
{
    // An empty slot is never drawn whole. Slot 0 always is, and any other slot only while its
    // window is visible.
    return finestre[k] && (k == 0 || finestre[k]->isVisible());
}

} // namespace

int MappaAree::FinestreDisegnateIntere(std::span<TMappaAree *const> finestre)
{
    int n = 0;
    for (size_t k = 0; k < finestre.size(); ++k)
        if (DisegnataIntera(finestre, k))
            ++n;
    return n;
}

void MappaAree::DisegnaFinestre(std::span<TMappaAree *const> finestre)
{
    if (finestre.empty())
        return;
    // The context, scale and options all come from the first window's Principale, so every window
    // in the span is drawn with that one context.
    TFinestraPrincipale &principale = finestre.front()->Principale;
    const ContestoAnalisi &g = principale.Contesto();
    const Real s = g.scala;
    const float larghezza = static_cast<float>(g.AreaLavoroX * s);
    const float altezza = static_cast<float>(g.AreaLavoroY * s);
    // The option's text is read only for a network to scale, and before any map changes: a
    // refused text leaves every map as it was.
    const bool rete = g.Archi.Count() > 0 || g.Ostacoli.Count() > 0;
    const Real scalaRete = rete ? principale.Opzioni().Scala() : 0.0;

    // The background once, then every map's cells, all on the pool.
    const std::shared_ptr<const SfondoMappe> sfondo = DisegnaSfondoMappe(g, scalaRete, larghezza, altezza);
    // Task k serves window k / mappe and map Mappe[k % mappe]. With three maps, k = 5 is window 1,
    // map Mappe[2]. Each task writes only its own slot of celle, so the tasks need no locking.
    const size_t mappe = Mappe.size(), n = finestre.size() * mappe;
    std::vector<CelleMappa> celle(n);
    rtl::EseguiInParallelo(n, [&](size_t k, size_t) {
        const TMappaAree &f = *finestre[k / mappe];
        const TipoMappaArea m = Mappe[k % mappe];
        celle[k] = CalcolaCelleMappa(g, f.Param.Statistica, m, f.Param.Titoli[static_cast<size_t>(m)]);
    });

    // Every image gets its control size now; a picture only when its window is drawn whole.
    const QSizeF legenda = LegendaMappa.Controllo(0.5 * s);
    std::vector<TMappaAree *> intere;
    for (size_t w = 0; w < finestre.size(); ++w) {
        TMappaAree &f = *finestre[w];
        f.Sfondo = sfondo;
        for (TipoMappaArea m : Mappe) {
            const size_t i = static_cast<size_t>(m);
            // celle is read here by the map's numeric value i, which matches the slot the task
            // filled only while Mappe lists the types in value order. The cells become shared and
            // const, so drawing lambdas can keep them.
            f.Celle[i] = std::make_shared<const CelleMappa>(std::move(celle[w * mappe + i]));
            f.Mappa(m)->ImpostaControllo(larghezza, altezza);
            f.Legenda(m)->ImpostaControllo(static_cast<float>(legenda.width()), static_cast<float>(legenda.height()));
        }
        // The flag is cleared first, so a window not painted now is painted by showEvent when it
        // appears. A window left out here frees its old pictures, which no longer match the new
        // cells.
        f.ImmaginiIntere = false;
        if (DisegnataIntera(finestre, w))
            intere.push_back(&f);
        else
            f.LiberaImmagini();
    }
    TMappaAree::DisegnaImmagini(intere);
}

void TMappaAree::DisegnaImmagini(std::span<TMappaAree *const> finestre)
{
    std::vector<rtl::ImmagineABande> immagini;
    std::vector<QImage *> bitmap;
    // For each window, the three maps are queued first and then the three legends. bitmap stays
    // index-aligned with immagini for DisegnaIntere.
    for (TMappaAree *f : finestre)
        for (bool legenda : {false, true})
            for (TipoMappaArea m : MappaAree::Mappe) {
                TImage *img = legenda ? f->Legenda(m) : f->Mappa(m);
                immagini.push_back(f->Immagine(m, legenda));
                // a picture of the same size is painted over unless it is shared
                if (img->Bitmap.size() != immagini.back().Dimensione ||
                    img->Bitmap.format() != QImage::Format_ARGB32_Premultiplied || !img->Bitmap.isDetached())
                    img->Bitmap = rtl::NuovaImmagine(immagini.back().Dimensione);
                bitmap.push_back(&img->Bitmap);
            }
    rtl::DisegnaIntere(immagini, bitmap);
    for (TMappaAree *f : finestre) {
        for (TipoMappaArea m : MappaAree::Mappe) {
            f->Mappa(m)->update();
            f->Legenda(m)->update();
        }
        // Marking the window whole stops showEvent from painting it again.
        f->ImmaginiIntere = true;
    }
}

rtl::ImmagineABande TMappaAree::Immagine(TipoMappaArea m, bool legenda) const
{
    // A map picture comes from the background and this map's cells. Both are held by shared
    // pointer, so the picture does not depend on the window staying unchanged.
    if (!legenda)
        return MappaAree::ImmagineMappa(Sfondo, Celle[static_cast<size_t>(m)]);
    rtl::ImmagineABande immagine;
    const double ls = 0.5 * Sfondo->Scala;
    immagine.Dimensione = rtl::DimensioneBitmap(MappaAree::LegendaMappa.Controllo(ls));
    // The legend is a single band as tall as the whole image. The lambda captures ls and the cells
    // pointer by value and ignores the band arguments.
    immagine.PrimaBanda = immagine.AltezzaBanda = immagine.Dimensione.height();
    immagine.Disegna = [ls, celle = Celle[static_cast<size_t>(m)]](QImage &destinazione, int, int) {
        destinazione.fill(Qt::white);
        rtl::Tela tela(destinazione);
        DisegnaLegenda(tela, ls, celle->TestiLegenda);
    };
    return immagine;
}

void TMappaAree::DisegnaMappe()
{
    // As the only entry, this window sits in slot 0, so it is painted at once even while hidden.
    TMappaAree *const questa = this;
    MappaAree::DisegnaFinestre({&questa, 1});
}

void TMappaAree::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Nothing is painted before the first drawing has produced a background, or when the pictures
    // are already whole.
    if (Sfondo && !ImmaginiIntere) {
        TMappaAree *const questa = this;
        DisegnaImmagini({&questa, 1});
    }
}

void TMappaAree::hideEvent(QHideEvent *evento)
{
    QWidget::hideEvent(evento);
    // Minimised, the window keeps its pictures; closed, it makes them again when shown.
    if (!evento->spontaneous() && Sfondo)
        LiberaImmagini();
}

void TMappaAree::LiberaImmagini()
{
    for (TipoMappaArea m : MappaAree::Mappe) {
        Mappa(m)->Bitmap = QImage();
        Legenda(m)->Bitmap = QImage();
    }
    ImmaginiIntere = false;
}

bool TMappaAree::PuoSalvare(bool immagini)
{
    if (!MappaAree::DatasetCaricato(Principale.Contesto()))
        return false;
    // Tables need only the formed grids. Images also need a background, which exists only after
    // this window has been drawn once.
    if (MappaAree::GriglieFormate(Principale.Contesto()) && (Sfondo || !immagini))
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
    // Made from what the drawing kept, a band at a time: the pixels the window shows or would show.
    const TTestiNomi testi = Principale.TestiRisultati();
    // Each PNG is drawn band by band from Immagine, so it does not depend on whether the window's
    // bitmaps currently exist. The three maps are written first, then the three legends.
    for (bool legenda : {false, true})
        for (TipoMappaArea m : MappaAree::Mappe) {
            const QString nome = MappaAree::NomeFile(Param.PrefissoFile, m, legenda, testi.TempoDistrazione,
                                                     testi.LimiteEnergiaMinima, QStringLiteral(".png"));
            rtl::SalvaPngABande(cartella + QStringLiteral("/") + nome, Immagine(m, legenda));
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
    // While saves run in parallel, the tables join them and are waited for with them.
    TFinestraPrincipale &principale = finestre.front()->Principale;
    const ContestoAnalisi &g = principale.Contesto();
    const QString cartella = MappaAree::CartellaRisultati(g.CartellaDelFile, SottoCartella);
    MappaAree::PreparaCartella(cartella);
    const TTestiNomi testi = principale.TestiRisultati();
    const size_t mappe = MappaAree::Mappe.size();
    // The lambda captures the folder and texts by value and the context by pointer, so queued
    // tasks can still run after this call returns. Only map tables are written, never legend
    // tables.
    auto tabella = [contesto = &g, cartella, testi](const TMappaAree &f, TipoMappaArea m) {
        rtl::ScritturaRighe file(cartella + QStringLiteral("/") +
                                 MappaAree::NomeFile(f.Param.PrefissoFile, m, false, testi.TempoDistrazione,
                                                     testi.LimiteEnergiaMinima, QStringLiteral(".txt")));
        MappaAree::ScriviRigheTabella(*contesto, f.Param.Statistica, m,
                                      [&](const QString &riga) { file.Scrivi(riga); });
        file.Chiudi();
    };
    // When a parallel save is active, each window-and-map table is queued there, and the call
    // returns without waiting.
    if (rtl::SalvataggiInParallelo *aperto = rtl::SalvataggiInParallelo::Attivo()) {
        for (const TMappaAree *f : finestre)
            for (TipoMappaArea m : MappaAree::Mappe)
                aperto->Esegui([tabella, f, m] { tabella(*f, m); });
        return;
    }
    // Without an active save, windows times maps tasks run here, and each index is decoded as in
    // DisegnaFinestre.
    rtl::EseguiInParallelo(finestre.size() * mappe, [&](size_t k, size_t) {
        tabella(*finestre[k / mappe], MappaAree::Mappe[k % mappe]);
    });
}

void MappaAree::SalvaFinestre(std::span<TMappaAree *const> finestre, const QString &SottoCartella)
{
    // Each window checks itself before saving images. Tables are then written only for windows
    // that PuoSalvare(false) accepts, so one refused window does not stop the others.
    for (TMappaAree *f : finestre)
        f->SalvaImmagini(SottoCartella);
    std::vector<TMappaAree *> conTabelle;
    for (TMappaAree *f : finestre)
        if (f->PuoSalvare(false))
            conTabelle.push_back(f);
    TMappaAree::ScriviTabelle(conTabelle, SottoCartella);
}
