#include "Aree_di_Collisione.h"

TAreeDiCollisione *AreeDiCollisione = nullptr;

TAreeDiCollisione::TAreeDiCollisione(QWidget *parent) : QWidget(parent) {}
