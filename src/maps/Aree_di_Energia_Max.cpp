/*
 * Sets up the window that maps the maximum collision energy per area. It gives TMappaAree a 980 by
 * 590 client size, the Massimo statistic tied to StatoMenuGE::AreeEnergia_Max, name texts and one
 * title for each of the three maps.
 */
#include "Aree_di_Energia_Max.h"

TAreeDiEnergiaMax *AreeDiEnergiaMax = nullptr;

TAreeDiEnergiaMax::TAreeDiEnergiaMax(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Aree con energia massima"), 980, 590, QStringLiteral("Energia"),
                  {MappaAree::TipoStatisticaArea::Massimo, &StatoMenuGE::AreeEnergia_Max},
                  QStringLiteral("Aree energia max "),
                  {QStringLiteral("Max collision energy between vehicle and vehicle"),
                   QStringLiteral("Max collision energy between vehicle and object"),
                   QStringLiteral("Max collision energy (V/V and V/O)")}},
                 principale, parent)
{
}
