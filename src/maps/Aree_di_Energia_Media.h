/*
 * Declares the average-energy map window and the global pointer through which it is reached.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiEnergiaMedia : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiEnergiaMedia(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeEnergiaMedia() { DisegnaMappe(); }
};

extern TAreeDiEnergiaMedia *AreeDiEnergiaMedia;
