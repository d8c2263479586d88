#include "MenuGE.h"
#include "maps/Scala_Legenda.h"

void TMenuGEN::CambiaScalaLegenda_MENClick(QObject *)
{
    ScalaLegenda->CaricaValoriAttuali();
    ScalaLegenda->exec();
}
