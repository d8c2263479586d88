#include "informazion.h"

Tinformazioni *informazioni = nullptr;

Tinformazioni::Tinformazioni(QWidget *parent) : QWidget(parent) {}
