#pragma once
// The legend-scale window: shows the nine energy thresholds and sets them on request.
#include <QDialog>

class QPushButton;
class QTableWidget;
class TFinestraPrincipale;

class TScalaLegenda : public QDialog {
    Q_OBJECT
public:
    explicit TScalaLegenda(TFinestraPrincipale &principale, QWidget *parent = nullptr);

    QTableWidget *Soglie_TAB = nullptr;
    QPushButton *ImpostaSoglie_BTN = nullptr;
    QPushButton *ValoriStandard_BTN = nullptr;
    QPushButton *Pro = nullptr;

    // Fills the grid from the current thresholds.
    void CaricaValoriAttuali();
    void ImpostaSoglie_BTNClick(QObject *Sender = nullptr);
    void ValoriStandard_BTNClick(QObject *Sender = nullptr);
    void ProClick(QObject *Sender = nullptr);

private:
    TFinestraPrincipale &Principale;
    void ScriviCella(int riga, const QString &testo);
};

extern TScalaLegenda *ScalaLegenda;
