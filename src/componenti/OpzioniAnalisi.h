#pragma once
// The main window's option fields that a command reads as numbers. Each accessor converts the
// field as typed at the moment it is called, so a command fails at the step where it reads the
// option, with an error that names the field and the form expected.
#include <QString>
#include "rtl/Numeri.h"
#include "rtl/Tipi.h"

class QLineEdit;

// The option texts that the names of saved results carry, as typed.
struct TTestiNomi {
    QString TempoDistrazione, LimiteEnergiaMinima;
};

class TOpzioniAnalisi {
public:
    TOpzioniAnalisi(const QLineEdit *scala, const QLineEdit *limiteEnergiaMinima,
                    const QLineEdit *angolo, const QLineEdit *latoArea,
                    const QLineEdit *tempoDistrazione);

    // Greater than 0, like LatoArea.
    Real Scala() const;
    // With the separator given instead of the one in force.
    Real Scala(QChar separatoreDecimale) const;
    Real LimiteEnergiaMinima() const;
    Real Angolo() const;
    Real LatoArea() const;
    Real TempoDistrazione() const;

    // The texts as typed, for the names, legends and messages that show them.
    QString TestoScala() const;
    QString TestoLimiteEnergiaMinima() const;
    QString TestoAngolo() const;
    QString TestoLatoArea() const;
    QString TestoTempoDistrazione() const;
    TTestiNomi TestiNomi() const;

private:
    const QLineEdit *FScala, *FLimiteEnergiaMinima, *FAngolo, *FLatoArea, *FTempoDistrazione;
};
