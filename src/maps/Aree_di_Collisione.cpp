/*
 * Sets up the window that maps collision counts by area. It passes a caption, a 980 by 590 client
 * size, two name texts, the Numero statistic with no StatoMenuGE member, and three map titles to
 * TMappaAree.
 */
#include "Aree_di_Collisione.h"

TAreeDiCollisione *AreeDiCollisione = nullptr;

TAreeDiCollisione::TAreeDiCollisione(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Areee di collisione"), 980, 590, QStringLiteral("Collisioni"),
                  {MappaAree::TipoStatisticaArea::Numero, nullptr},
                  QStringLiteral("Aree collisioni "),
                  {QStringLiteral("Collision numbers between vehicle and vehicle"),
                   QStringLiteral("Collision numbers between vehicle and object"),
                   QStringLiteral("Collision numbers (V/V and V/O)")}},
                 principale, parent)
{
}
