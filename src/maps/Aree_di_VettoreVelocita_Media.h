#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiVettoreVelocitaMedia : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiVettoreVelocitaMedia(QWidget *parent = nullptr);
};

extern TAreeDiVettoreVelocitaMedia *AreeDiVettoreVelocitaMedia;
