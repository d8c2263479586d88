/*
 * Declares the total speed-vector map window and the global pointer through which other code
 * reaches it.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiVettoreVelocitaTotale : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiVettoreVelocitaTotale(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeVettoreVelocitaTotale() { DisegnaMappe(); }
};

extern TAreeDiVettoreVelocitaTotale *AreeDiVettoreVelocitaTotale;
