/*
 * Sets up the window that maps the number of deaths per area. It gives TMappaAree the Somma
 * statistic with StatoMenuGE::AreeMorti, a 980 by 560 client size, name texts and three map
 * titles.
 */
#include "Aree_di_Morti.h"

TAreeDiMorti *AreeDiMorti = nullptr;

TAreeDiMorti::TAreeDiMorti(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Numero di morti con cinture"), 980, 560, QStringLiteral("Morti"),
                  {MappaAree::TipoStatisticaArea::Somma, &StatoMenuGE::AreeMorti},
                  QStringLiteral("Aree Morti "),
                  {QStringLiteral("Number of deads for collision between vehicle and vehicle"),
                   QStringLiteral("Number of deads for collisionbetween vehicle and object"),
                   QStringLiteral("Total number of deads for collision (V/V and V/O)")}},
                 principale, parent)
{
}
