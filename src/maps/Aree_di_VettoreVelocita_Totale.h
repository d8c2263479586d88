#pragma once
#include "MappaAree.h"

class TAreeDiVettoreVelocitaTotale : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiVettoreVelocitaTotale(QWidget *parent = nullptr);
    void DisegnaAreeVettoreVelocitaTotale() { DisegnaMappe(); }
};

extern TAreeDiVettoreVelocitaTotale *AreeDiVettoreVelocitaTotale;
