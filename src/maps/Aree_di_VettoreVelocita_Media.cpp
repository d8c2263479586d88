/*
 * Sets up the window that maps average collision speed vectors per area. It gives TMappaAree the
 * Media statistic with StatoMenuGE::AreeVettVelocita, a 980 by 560 client size, the name texts and
 * one English title for each of the three maps.
 */
#include "Aree_di_VettoreVelocita_Media.h"

TAreeDiVettoreVelocitaMedia *AreeDiVettoreVelocitaMedia = nullptr;

TAreeDiVettoreVelocitaMedia::TAreeDiVettoreVelocitaMedia(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Aree di collisione con vettore velocita'"), 980, 560, QStringLiteral("VettoreVelocita"),
                  {MappaAree::TipoStatisticaArea::Media, &StatoMenuGE::AreeVettVelocita},
                  QStringLiteral("Aree VettoreVelocita media "),
                  {QStringLiteral("Average collision speed vectors between vehicle and vehicle"),
                   QStringLiteral("Average collision speed vectors between vehicle and object"),
                   QStringLiteral("Average collision speed vectors (V/V and V/O)")}},
                 principale, parent)
{
}
