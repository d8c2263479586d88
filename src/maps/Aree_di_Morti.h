#pragma once
#include "MappaAree.h"

class TAreeDiMorti : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiMorti(QWidget *parent = nullptr);
    void DisegnaAreeMorti() { DisegnaMappe(); }
};

extern TAreeDiMorti *AreeDiMorti;
