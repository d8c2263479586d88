/*
 * Sets up the total-energy map window, which uses the Somma statistic, a 980 by 590 client size
 * and three map titles. It also draws the two legends that the main window shows. Each legend is
 * sized at half the analysis scale and cleared white, then filled with one coloured box and one
 * text per entry.
 */
#include "Aree_di_Energia_Totale.h"
#include <QLineEdit>
#include "componenti/FinestraPrincipale.h"
#include "engine/ContestoAnalisi.h"
#include "componenti/TImage.h"

TAreeDiEnergiaTotale *AreeDiEnergiaTotale = nullptr;

TAreeDiEnergiaTotale::TAreeDiEnergiaTotale(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Aree di collisione"), 980, 590, QStringLiteral("Collisioni"),
                  {MappaAree::TipoStatisticaArea::Somma, &StatoMenuGE::AreeCollisioni},
                  QStringLiteral("Aree energia totale "),
                  {QStringLiteral("Sum collision energy between vehicle and vehicle"),
                   QStringLiteral("Sum collision energy between vehicle and object"),
                   QStringLiteral("Sum collision energy (V/V and V/O)")}},
                 principale, parent)
{
}

// The texts come from the context's energy scale and are drawn in a column whose right edge is 280
// legend units, scaled by ls.
void TAreeDiEnergiaTotale::DisegnaTestoIntestazioneEnergie()
{
    // The default class colours, fixed: new thresholds change the texts, not the colours.
    const double ls = 0.5 * Principale.Contesto().scala;
    const QStringList testi = MappaAree::TestiLegendaEnergie(Principale.Contesto().ScalaEnergie);
    TImage *img = Principale.ImmagineLegendaCollisioni();
    MappaAree::PreparaLegenda(img, ls, MappaAree::LegendaEnergie);
    rtl::Tela tela(img->Bitmap);
    MappaAree::DisegnaVociLegenda(tela, ls, 280, QStringLiteral("Energy color gradient"),
                                  ColoriClassiEnergia.data(), testi);
}

// The three fixed colours pair by index with the texts from TestiLegendaTipi, so that list must
// hold at least three entries. The text column ends at 200 units.
void TAreeDiEnergiaTotale::DisegnaTestoIntestazioneTipicollisioni()
{
    static const Cardinal colori[3] = {0xFFFFA500, 0xFF0000FF, 0xFF008000};
    const double ls = 0.5 * Principale.Contesto().scala;
    const QStringList testi = MappaAree::TestiLegendaTipi(Principale.Opzioni().TestoAngolo());
    TImage *img = Principale.ImmagineLegendaTipi();
    MappaAree::PreparaLegenda(img, ls, MappaAree::LegendaTipi);
    rtl::Tela tela(img->Bitmap);
    MappaAree::DisegnaVociLegenda(tela, ls, 200, QStringLiteral("Distraction types"), colori, testi);
}
