#include "Aree_di_VettoreVelocita_Totale.h"

TAreeDiVettoreVelocitaTotale *AreeDiVettoreVelocitaTotale = nullptr;

TAreeDiVettoreVelocitaTotale::TAreeDiVettoreVelocitaTotale(QWidget *parent) : QWidget(parent) {}
