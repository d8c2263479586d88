/*
 * Declares the maximum-energy map window and the global pointer used to reach it.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiEnergiaMax : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiEnergiaMax(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeEnergiaMax() { DisegnaMappe(); }
};

extern TAreeDiEnergiaMax *AreeDiEnergiaMax;
