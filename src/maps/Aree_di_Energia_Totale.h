#pragma once
#include "MappaAree.h"

class TAreeDiEnergiaTotale : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiEnergiaTotale(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeEnergiaTotale() { DisegnaMappe(); }
    // The main window's legends: energy classes and drift types.
    void DisegnaTestoIntestazioneEnergie();
    void DisegnaTestoIntestazioneTipicollisioni();
};

extern TAreeDiEnergiaTotale *AreeDiEnergiaTotale;
