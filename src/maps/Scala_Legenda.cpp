#include "Scala_Legenda.h"

TScalaLegenda *ScalaLegenda = nullptr;

TScalaLegenda::TScalaLegenda(QWidget *parent) : QWidget(parent) {}
