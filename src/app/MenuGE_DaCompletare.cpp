// Temporary empty handlers so the tree links until their commands are written.
#include "MenuGE.h"

void TMenuGEN::SignificatoRisultati_MENClick(QObject *) {}
void TMenuGEN::Analisi_singola_MENClick(QObject *) {}
void TMenuGEN::SalvaRisultati_MENClick(QObject *) {}
void TMenuGEN::SalvaImmagini_MENClick(QObject *) {}
void TMenuGEN::SalvaTabellaCollisioniSingole_MENClick(QObject *) {}
void TMenuGEN::AnalisiTriettorie(Integer) {}
