#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TFrequenze : public QWidget {
    Q_OBJECT
public:
    explicit TFrequenze(QWidget *parent = nullptr);
};

extern TFrequenze *Frequenze;
