#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TScalaLegenda : public QWidget {
    Q_OBJECT
public:
    explicit TScalaLegenda(QWidget *parent = nullptr);
};

extern TScalaLegenda *ScalaLegenda;
