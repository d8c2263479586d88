/*
 * Sets up the window that maps summed collision speed vectors per area. It gives TMappaAree the
 * Somma statistic with StatoMenuGE::AreeVettVelocita, a 980 by 590 client size, the name texts and
 * one English title for each of the three maps.
 */
#include "Aree_di_VettoreVelocita_Totale.h"

TAreeDiVettoreVelocitaTotale *AreeDiVettoreVelocitaTotale = nullptr;

TAreeDiVettoreVelocitaTotale::TAreeDiVettoreVelocitaTotale(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Aree di collisione con vettore velocita'"), 980, 590, QStringLiteral("VettoreVelocita"),
                  {MappaAree::TipoStatisticaArea::Somma, &StatoMenuGE::AreeVettVelocita},
                  QStringLiteral("Aree VettoreVelocita totale "),
                  {QStringLiteral("Sum collision speed vectors between vehicle and vehicle"),
                   QStringLiteral("Sum collision speed vectors between vehicle and object"),
                   QStringLiteral("Sum collision speed vectors (V/V and V/O)")}},
                 principale, parent)
{
}
