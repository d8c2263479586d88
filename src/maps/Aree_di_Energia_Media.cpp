#include "Aree_di_Energia_Media.h"

TAreeDiEnergiaMedia *AreeDiEnergiaMedia = nullptr;

TAreeDiEnergiaMedia::TAreeDiEnergiaMedia(QWidget *parent) : QWidget(parent) {}
