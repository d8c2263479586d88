#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAnimazione : public QWidget {
    Q_OBJECT
public:
    explicit TAnimazione(QWidget *parent = nullptr);

    // The network on the main window's two collision drawings, scaled by its scale text.
    void DisegnaOstacoli();
    void DisegnaArchi();
};

extern TAnimazione *Animazione;
