#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class Tinformazioni : public QWidget {
    Q_OBJECT
public:
    explicit Tinformazioni(QWidget *parent = nullptr);
};

extern Tinformazioni *informazioni;
