#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiVettoreVelocitaTotale : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiVettoreVelocitaTotale(QWidget *parent = nullptr);
};

extern TAreeDiVettoreVelocitaTotale *AreeDiVettoreVelocitaTotale;
