#include "Aree_di_Energia_Totale.h"
#include <QLineEdit>
#include "app/MenuGE.h"
#include "app/TImage.h"

TAreeDiEnergiaTotale *AreeDiEnergiaTotale = nullptr;

TAreeDiEnergiaTotale::TAreeDiEnergiaTotale(QWidget *parent)
    : TMappaAree({QStringLiteral("Aree di collisione"), 980, 590, QStringLiteral("Collisioni"),
                  {MappaAree::TipoStatisticaArea::Somma, &StatoMenuGE::AreeCollisioni},
                  QStringLiteral("Aree energia totale "),
                  {QStringLiteral("Sum collision energy between vehicle and vehicle"),
                   QStringLiteral("Sum collision energy between vehicle and object"),
                   QStringLiteral("Sum collision energy (V/V and V/O)")}},
                 parent)
{
}

void TAreeDiEnergiaTotale::DisegnaTestoIntestazioneEnergie()
{
    // The default class colours, fixed: new thresholds change the texts, not the colours.
    const double ls = 0.5 * MenuGEN->scala;
    const QStringList testi = MappaAree::TestiLegendaEnergie(MenuGEN->ScalaEnergie);
    TImage *img = MenuGEN->LegendaCollisioni_IMG;
    MappaAree::PreparaLegenda(img, ls, 240, 230);
    rtl::Tela tela(img->Bitmap);
    MappaAree::DisegnaVociLegenda(tela, ls, 280, QStringLiteral("Energy color gradient"),
                                  ColoriClassiEnergia.data(), testi);
}

void TAreeDiEnergiaTotale::DisegnaTestoIntestazioneTipicollisioni()
{
    static const Cardinal colori[3] = {0xFFFFA500, 0xFF0000FF, 0xFF008000};
    const double ls = 0.5 * MenuGEN->scala;
    const QStringList testi = MappaAree::TestiLegendaTipi(MenuGEN->Angolo_TXT->text());
    TImage *img = MenuGEN->LegendaTipi_IMG;
    MappaAree::PreparaLegenda(img, ls, 200, 85);
    rtl::Tela tela(img->Bitmap);
    MappaAree::DisegnaVociLegenda(tela, ls, 200, QStringLiteral("Distraction types"), colori, testi);
}
