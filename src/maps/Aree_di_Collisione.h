/*
 * Declares the collision-count map window and the global pointer used to reach it.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiCollisione : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiCollisione(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeCollisione() { DisegnaMappe(); }
};

extern TAreeDiCollisione *AreeDiCollisione;
