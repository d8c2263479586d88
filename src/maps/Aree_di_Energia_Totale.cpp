#include "Aree_di_Energia_Totale.h"

TAreeDiEnergiaTotale *AreeDiEnergiaTotale = nullptr;

TAreeDiEnergiaTotale::TAreeDiEnergiaTotale(QWidget *parent) : QWidget(parent) {}
