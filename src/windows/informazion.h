#pragma once
// The information card: logo, name and version on orange, without border.
// The main window shows a temporary one as the start-up splash and this one from the Help menu.
#include <QWidget>

class QLabel;
class TImage;

class Tinformazioni : public QWidget {
    Q_OBJECT
public:
    explicit Tinformazioni(QWidget *parent = nullptr);

    TImage *logo_IMG = nullptr;
    QLabel *Titolo_LAB = nullptr;
    QLabel *versione_LAB = nullptr;
};

extern Tinformazioni *informazioni;
