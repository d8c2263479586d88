// Program block: creates the thirteen windows in order and runs the event loop.
#include <QApplication>
#include "app/MenuGE.h"
#include "windows/informazion.h"
#include "maps/Aree_di_Energia_Totale.h"
#include "windows/Animazion.h"
#include "windows/Frequenz.h"
#include "maps/Scala_Legenda.h"
#include "maps/Aree_di_Energia_Media.h"
#include "maps/Aree_di_Collisione.h"
#include "maps/Aree_di_Energia_Max.h"
#include "maps/Aree_di_VettoreVelocita_Totale.h"
#include "maps/Aree_di_VettoreVelocita_Media.h"
#include "maps/Aree_di_Morti.h"
#include "maps/Aree_di_Feriti.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MenuGEN = new TMenuGEN();
    informazioni = new Tinformazioni();
    AreeDiEnergiaTotale = new TAreeDiEnergiaTotale();
    Animazione = new TAnimazione();
    Frequenze = new TFrequenze();
    ScalaLegenda = new TScalaLegenda();
    AreeDiEnergiaMedia = new TAreeDiEnergiaMedia();
    AreeDiCollisione = new TAreeDiCollisione();
    AreeDiEnergiaMax = new TAreeDiEnergiaMax();
    AreeDiVettoreVelocitaTotale = new TAreeDiVettoreVelocitaTotale();
    AreeDiVettoreVelocitaMedia = new TAreeDiVettoreVelocitaMedia();
    AreeDiMorti = new TAreeDiMorti();
    AreeDiFeriti = new TAreeDiFeriti();
    MenuGEN->show();
    return app.exec();
}
