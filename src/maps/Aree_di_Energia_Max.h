#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiEnergiaMax : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiEnergiaMax(QWidget *parent = nullptr);
};

extern TAreeDiEnergiaMax *AreeDiEnergiaMax;
