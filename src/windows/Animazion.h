#pragma once
// The collision animation: a small tool window that steps through the loaded instants and
// draws, on the main window's collision drawing, the vehicles of the instant, the network
// and the collisions a distraction would produce exactly at that instant.
#include <QString>
#include <QWidget>
#include <functional>
#include "engine/ContestoAnalisi.h"
#include "engine/Modello.h"

class QLineEdit;
class QPushButton;
class TFinestraPrincipale;

class TAnimazione : public QWidget {
    Q_OBJECT
public:
    explicit TAnimazione(TFinestraPrincipale &principale, QWidget *parent = nullptr);

    QPushButton *indietro_BNT = nullptr;
    QLineEdit *istante_TXT = nullptr;
    QPushButton *avanti_BTN = nullptr;
    QPushButton *CaricaSfondo_IMG = nullptr;
    QPushButton *sinistra_BTN = nullptr;
    QLineEdit *x_TXT = nullptr;
    QLineEdit *y_TXT = nullptr;
    QPushButton *destra_BTN = nullptr;
    QPushButton *su_BTN = nullptr;
    QPushButton *giu_TXT = nullptr;

    // The network on the main window's two collision drawings, scaled by its scale text.
    void DisegnaOstacoli();
    void DisegnaArchi();

    void DisegnaVeicoli(Integer indiceTempo);
    void DisegnaIlCentroDellaCollisione(const TPointF &Centro, Real Lunghezza, Real scala);
    void DisegnaUnVeicolo(Integer Tag, const QString &Hint, Real Width, Real Height, Real X, Real Y,
                          Real Angolo, const QString &Colore);

    void avanti_BTNClick(QObject *Sender = nullptr);
    void indietro_BNTClick(QObject *Sender = nullptr);
    void CaricaSfondo_IMGClick(QObject *Sender = nullptr);
    void sinistra_BTNClick(QObject *Sender = nullptr);
    void destra_BTNClick(QObject *Sender = nullptr);
    void su_BTNClick(QObject *Sender = nullptr);
    void giu_TXTClick(QObject *Sender = nullptr);

    // The two searches of a forward step, (instant, vehicle, drift angle, distraction time);
    // they default to the vehicle search and the obstacle search, and tests
    // replace them to see which vehicles are examined.
    using Ricerca = std::function<bool(Integer, Integer, Real, Real)>;
    Ricerca RicercaVeicoli;
    Ricerca RicercaOstacoli;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TFinestraPrincipale &Principale;
    ContestoAnalisi &Contesto;
    // Set once the panel has been placed over the drawing; from then on it stays where the
    // user puts it.
    bool Collocato = false;
    // False, after a message, when the data give no usable time step.
    bool DatiAnimabili();
    // At the scale a step has already read and checked.
    void DisegnaVeicoli(Integer indiceTempo, Real S);
    void MostraCollisioni(const TCollisione &R, Integer k, Integer v, Integer c, Real S, Real A);
};

extern TAnimazione *Animazione;
