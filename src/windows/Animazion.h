#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAnimazione : public QWidget {
    Q_OBJECT
public:
    explicit TAnimazione(QWidget *parent = nullptr);
};

extern TAnimazione *Animazione;
