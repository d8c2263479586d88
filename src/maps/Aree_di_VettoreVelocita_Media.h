#pragma once
#include "MappaAree.h"

class TAreeDiVettoreVelocitaMedia : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiVettoreVelocitaMedia(QWidget *parent = nullptr);
    void DisegnaAreeVettoreVelocitaMedia() { DisegnaMappe(); }
};

extern TAreeDiVettoreVelocitaMedia *AreeDiVettoreVelocitaMedia;
