/*
 * Declares the death-count map window and its global pointer.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiMorti : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiMorti(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeMorti() { DisegnaMappe(); }
};

extern TAreeDiMorti *AreeDiMorti;
