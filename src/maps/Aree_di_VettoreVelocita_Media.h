/*
 * Declares the average speed-vector map window and the global pointer through which other code
 * reaches it.
 */
#pragma once
#include "MappaAree.h"

class TAreeDiVettoreVelocitaMedia : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiVettoreVelocitaMedia(TFinestraPrincipale &principale, QWidget *parent = nullptr);
    void DisegnaAreeVettoreVelocitaMedia() { DisegnaMappe(); }
};

extern TAreeDiVettoreVelocitaMedia *AreeDiVettoreVelocitaMedia;
