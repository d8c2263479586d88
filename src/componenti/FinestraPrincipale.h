#pragma once
// What the other windows use of the main window: its analysis data, the pictures they draw on,
// the options they read and the shared file dialogs. The main window implements it and
// hands it to every window it creates, so no window depends on the main window's own class.
#include <QRect>
#include <QString>
#include "OpzioniAnalisi.h"
#include "rtl/Tipi.h"

struct ContestoAnalisi;
class TImage;
namespace rtl {
class TDialogoFile;
}

class TFinestraPrincipale {
public:
    virtual ContestoAnalisi &Contesto() = 0;

    // The collision drawing, the drift drawing, the background picture under the collision
    // drawing, and the energy and drift-type legends.
    virtual TImage *ImmagineDisegno() = 0;
    virtual TImage *ImmagineSbandamenti() = 0;
    virtual TImage *ImmagineMappa() = 0;
    virtual TImage *ImmagineLegendaCollisioni() = 0;
    virtual TImage *ImmagineLegendaTipi() = 0;
    // The visible part of the collision drawing, in screen coordinates: a place clear of the
    // menus, the options and the console.
    virtual QRect AreaDisegnoSulloSchermo() const = 0;

    // The option fields, read when a command reaches the step that needs them.
    virtual TOpzioniAnalisi Opzioni() const = 0;
    // The drawing scale, refused before anything is resized when it is not greater than 0 or the
    // drawings it sizes would not fit in memory.
    virtual Real ScalaControllata() const = 0;
    // The option texts of the analysis whose results are shown, as typed for it; before any
    // analysis, the fields' texts. The names of saved results carry them.
    virtual TTestiNomi TestiRisultati() const = 0;

    virtual rtl::TDialogoFile *DialogoSalvataggio() = 0;
    virtual rtl::TDialogoFile *DialogoImmagine() = 0;

protected:
    ~TFinestraPrincipale() = default;
};
