#pragma once
// The behaviour the eight area-map windows share: three maps of the danger grid with their
// legends, drawn from the main window's state, saved as pictures and cell tables.
#include <QWidget>
#include <array>
#include <memory>
#include <span>
#include "engine/MappaAree_Disegno.h"
#include "engine/MappaAree_Valori.h"
#include "rtl/Tela.h"

class QAction;
class QGridLayout;
class QMenu;
class QScrollArea;
class TFinestraPrincipale;
class TImage;

// What sets one window apart from the other seven.
struct ParametriMappaAree {
    QString Didascalia;                 // window caption
    int LarghezzaClient = 980, AltezzaClient = 590;
    QString Infisso;                    // P in "Disegno" + P + "_" + map + "_IMG"
    MappaAree::StatisticaArea Statistica;
    QString PrefissoFile;               // "Aree energia totale ", ...
    std::array<QString, 3> Titoli;      // VeicoloVeicolo, VeicoloOstacolo, Totale
};

class TMappaAree;
namespace MappaAree {
// Draws the maps and legends of several windows, with the same pixels as each window's own
// drawing routine called one after the other. What every map shares (the network and the grid
// lines) is drawn once and kept with each map's cells; only the first window and those on screen
// get their pictures whole now, the others when they are shown. Everything on all cores.
void DisegnaFinestre(std::span<TMappaAree *const> finestre);
// How many of these windows DisegnaFinestre gives their pictures whole: the first and those shown.
int FinestreDisegnateIntere(std::span<TMappaAree *const> finestre);
// Saves the pictures and cell tables of several windows, the same files as each window's
// SalvaImmagini and SalvaMatrici one after the other, the tables made and written on all cores.
void SalvaFinestre(std::span<TMappaAree *const> finestre, const QString &SottoCartella);
} // namespace MappaAree

class TMappaAree : public QWidget {
    Q_OBJECT
public:
    using TipoMappaArea = MappaAree::TipoMappaArea;

    TMappaAree(const ParametriMappaAree &parametri, TFinestraPrincipale &principale, QWidget *parent);

    const ParametriMappaAree &Parametri() const { return Param; }

    // Components, one per map, named after the window's infix and the map.
    QGridLayout *GridPanelLayout_Mappe = nullptr;
    std::array<QScrollArea *, 3> Disegno_SCR{};
    std::array<TImage *, 3> Disegno_IMG{};
    std::array<TImage *, 3> Legenda_IMG{};
    QMenu *PopupMenu1 = nullptr;
    QAction *Salva_Immagini = nullptr;
    QAction *Salva_Matrici = nullptr;
    TImage *Mappa(TipoMappaArea m) const { return Disegno_IMG[static_cast<int>(m)]; }
    TImage *Legenda(TipoMappaArea m) const { return Legenda_IMG[static_cast<int>(m)]; }

    // Mouse move over a legend image: with the left button its centre follows the pointer.
    void Legenda_IMGMouseMove(TipoMappaArea m, Qt::MouseButtons Shift, float X, float Y);

    void Salva_ImmaginiClick(QObject *Sender = nullptr);
    void Salva_MatriciClick(QObject *Sender = nullptr);
    void SalvaImmagini(const QString &SottoCartella);
    void SalvaMatrici(const QString &SottoCartella);

protected:
    TFinestraPrincipale &Principale;
    // Draws the three maps and legends from the main window's current state.
    void DisegnaMappe();
    // A window shown gets the pictures of its last drawing; one closed gives their memory back.
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    friend void MappaAree::DisegnaFinestre(std::span<TMappaAree *const> finestre);
    friend void MappaAree::SalvaFinestre(std::span<TMappaAree *const> finestre, const QString &SottoCartella);
    // The six pictures of the windows' last drawings, whole on their images, on all cores.
    static void DisegnaImmagini(std::span<TMappaAree *const> finestre);
    // The cell tables of the windows into the results folder, made and written on all cores.
    static void ScriviTabelle(std::span<TMappaAree *const> finestre, const QString &SottoCartella);
    // The pictures go, what they are made from stays.
    void LiberaImmagini();
    // A map (in bands) or its legend (in one band) as the last drawing left it.
    rtl::ImmagineABande Immagine(TipoMappaArea m, bool legenda) const;
    // False, after telling the user, when there is nothing yet to save.
    bool PuoSalvare(bool immagini);

    ParametriMappaAree Param;
    // What the last drawing kept: the background it shares with the windows drawn with it, and
    // each map's cells; the pictures are made from them.
    std::shared_ptr<const MappaAree::SfondoMappe> Sfondo;
    std::array<std::shared_ptr<const MappaAree::CelleMappa>, 3> Celle;
    bool ImmaginiIntere = false;   // the six pictures stand on the images
};

namespace MappaAree {
// Sizes a legend picture to its legend units times ls and clears it to white.
void PreparaLegenda(TImage *immagine, double ls, const MisuraLegenda &misura);
// Class boxes and their texts as every legend lays them out: box k at (20, 20 + 20k),
// its text at (50, 20 + 20k) up to x = destra, the title at (20, 2); all in legend units.
void DisegnaVociLegenda(rtl::Tela &tela, double ls, double destra, const QString &titolo,
                        const Cardinal *colori, const QStringList &testi);
} // namespace MappaAree
