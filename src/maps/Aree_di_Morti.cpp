#include "Aree_di_Morti.h"

TAreeDiMorti *AreeDiMorti = nullptr;

TAreeDiMorti::TAreeDiMorti(QWidget *parent) : QWidget(parent) {}
