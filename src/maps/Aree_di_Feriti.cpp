#include "Aree_di_Feriti.h"

TAreeDiFeriti *AreeDiFeriti = nullptr;

TAreeDiFeriti::TAreeDiFeriti(QWidget *parent) : QWidget(parent) {}
