#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiCollisione : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiCollisione(QWidget *parent = nullptr);
};

extern TAreeDiCollisione *AreeDiCollisione;
