/*
 * Sets up the window that maps the number of injured per area. It gives TMappaAree the Somma
 * statistic with StatoMenuGE::AreeFeriti, a 980 by 560 client size, name texts and three map
 * titles.
 */
#include "Aree_di_Feriti.h"

TAreeDiFeriti *AreeDiFeriti = nullptr;

TAreeDiFeriti::TAreeDiFeriti(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Numero di feriti con cinture"), 980, 560, QStringLiteral("Feriti"),
                  {MappaAree::TipoStatisticaArea::Somma, &StatoMenuGE::AreeFeriti},
                  QStringLiteral("Aree Feriti "),
                  {QStringLiteral("Number of injured for collision between vehicle and vehicle"),
                   QStringLiteral("Number of injured for collision between vehicle and object"),
                   QStringLiteral("Number of injured for collision (V/V and V/O)")}},
                 principale, parent)
{
}
