#include "Animazion.h"

TAnimazione *Animazione = nullptr;

TAnimazione::TAnimazione(QWidget *parent) : QWidget(parent) {}
