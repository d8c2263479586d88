#include "Aree_di_Energia_Max.h"

TAreeDiEnergiaMax *AreeDiEnergiaMax = nullptr;

TAreeDiEnergiaMax::TAreeDiEnergiaMax(QWidget *parent) : QWidget(parent) {}
