#include "OpzioniAnalisi.h"
#include <QLineEdit>

namespace {

// The field's text with the caption of its label.
rtl::TCampo Campo(const QLineEdit *campo) { return {campo->text(), campo->accessibleName()}; }

} // namespace

TOpzioniAnalisi::TOpzioniAnalisi(const QLineEdit *scala, const QLineEdit *limiteEnergiaMinima,
                                 const QLineEdit *angolo, const QLineEdit *latoArea,
                                 const QLineEdit *tempoDistrazione)
    : FScala(scala), FLimiteEnergiaMinima(limiteEnergiaMinima), FAngolo(angolo), FLatoArea(latoArea),
      FTempoDistrazione(tempoDistrazione)
{
}

Real TOpzioniAnalisi::Scala() const { return rtl::StrToFloat(Campo(FScala)); }
Real TOpzioniAnalisi::Scala(QChar separatoreDecimale) const
{
    return rtl::StrToFloat(Campo(FScala), separatoreDecimale);
}
Real TOpzioniAnalisi::LimiteEnergiaMinima() const
{
    return rtl::StrToFloat(Campo(FLimiteEnergiaMinima));
}
Real TOpzioniAnalisi::Angolo() const { return rtl::StrToFloat(Campo(FAngolo)); }
Real TOpzioniAnalisi::LatoArea() const { return rtl::StrToFloat(Campo(FLatoArea)); }
Real TOpzioniAnalisi::TempoDistrazione() const { return rtl::StrToFloat(Campo(FTempoDistrazione)); }

QString TOpzioniAnalisi::TestoScala() const { return FScala->text(); }
QString TOpzioniAnalisi::TestoLimiteEnergiaMinima() const { return FLimiteEnergiaMinima->text(); }
QString TOpzioniAnalisi::TestoAngolo() const { return FAngolo->text(); }
QString TOpzioniAnalisi::TestoLatoArea() const { return FLatoArea->text(); }
QString TOpzioniAnalisi::TestoTempoDistrazione() const { return FTempoDistrazione->text(); }
