/*
 * Declares the injured-count map window and the global pointer used to reach it.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiFeriti : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiFeriti(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeFeriti() { DisegnaMappe(); }
};

extern TAreeDiFeriti *AreeDiFeriti;
