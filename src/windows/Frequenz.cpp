#include "Frequenz.h"

TFrequenze *Frequenze = nullptr;

TFrequenze::TFrequenze(QWidget *parent) : QWidget(parent) {}
