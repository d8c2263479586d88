/*
 * Sets up the window that maps the average collision energy per area. It gives TMappaAree a 980 by
 * 590 client size, the Media statistic with StatoMenuGE::AreeCollisioni, name texts and one
 * English title for each of the three maps.
 */
#include "Aree_di_Energia_Media.h"

TAreeDiEnergiaMedia *AreeDiEnergiaMedia = nullptr;

TAreeDiEnergiaMedia::TAreeDiEnergiaMedia(TFinestraPrincipale &principale, QWidget *parent)
    : TMappaAree({QStringLiteral("Aree con energia media"), 980, 590, QStringLiteral("Energia"),
                  {MappaAree::TipoStatisticaArea::Media, &StatoMenuGE::AreeCollisioni},
                  QStringLiteral("Aree energia media "),
                  {QStringLiteral("Average collision energy between vehicle and vehicle"),
                   QStringLiteral("Average collision energy between vehicle and object"),
                   QStringLiteral("Average collision energy (V/V and V/O)")}},
                 principale, parent)
{
}
