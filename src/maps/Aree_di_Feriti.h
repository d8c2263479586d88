#pragma once
#include "MappaAree.h"

class TAreeDiFeriti : public TMappaAree {
    Q_OBJECT
public:
    explicit TAreeDiFeriti(QWidget *parent = nullptr);
    void DisegnaAreeFeriti() { DisegnaMappe(); }
};

extern TAreeDiFeriti *AreeDiFeriti;
