/*
 * Reads the option edits when asked: each numeric accessor parses the edit's current text, tagged
 * with its accessible name so that a refusal names the field, and the text accessors return the
 * text unparsed.
 */
#include "OpzioniAnalisi.h"
#include <QLineEdit>
#include "Campi.h"

TOpzioniAnalisi::TOpzioniAnalisi(const QLineEdit *scala, const QLineEdit *limiteEnergiaMinima,
                                 const QLineEdit *angolo, const QLineEdit *latoArea,
                                 const QLineEdit *tempoDistrazione)
    : FScala(scala), FLimiteEnergiaMinima(limiteEnergiaMinima), FAngolo(angolo), FLatoArea(latoArea),
      FTempoDistrazione(tempoDistrazione)
{
}

// A scale or a cell side of 0 or less gives no picture and no grid: refused like a malformed text.
Real TOpzioniAnalisi::Scala() const { return rtl::StrToFloatPositivo(CampoTesto(FScala)); }
Real TOpzioniAnalisi::Scala(QChar separatoreDecimale) const
{
    return rtl::StrToFloatPositivo(CampoTesto(FScala), separatoreDecimale);
}
// The energy limit, drift angle and distraction time go through the plain conversion with no sign
// check; only scale and cell side must be greater than 0.
Real TOpzioniAnalisi::LimiteEnergiaMinima() const
{
    return rtl::StrToFloat(CampoTesto(FLimiteEnergiaMinima));
}
Real TOpzioniAnalisi::Angolo() const { return rtl::StrToFloat(CampoTesto(FAngolo)); }
Real TOpzioniAnalisi::LatoArea() const { return rtl::StrToFloatPositivo(CampoTesto(FLatoArea)); }
Real TOpzioniAnalisi::TempoDistrazione() const { return rtl::StrToFloat(CampoTesto(FTempoDistrazione)); }

QString TOpzioniAnalisi::TestoScala() const { return FScala->text(); }
QString TOpzioniAnalisi::TestoLimiteEnergiaMinima() const { return FLimiteEnergiaMinima->text(); }
QString TOpzioniAnalisi::TestoAngolo() const { return FAngolo->text(); }
QString TOpzioniAnalisi::TestoLatoArea() const { return FLatoArea->text(); }
QString TOpzioniAnalisi::TestoTempoDistrazione() const { return FTempoDistrazione->text(); }
// Only these two texts enter the names of saved results; scale, angle and cell side do not.
TTestiNomi TOpzioniAnalisi::TestiNomi() const
{
    return {TestoTempoDistrazione(), TestoLimiteEnergiaMinima()};
}
