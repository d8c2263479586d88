#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiEnergiaTotale : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiEnergiaTotale(QWidget *parent = nullptr);
};

extern TAreeDiEnergiaTotale *AreeDiEnergiaTotale;
