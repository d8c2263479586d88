#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include "Frequenz.h"
#include "engine/Frequenz_Calcolo.h"
#include "rtl/Numeri.h"

namespace {

// The chart writes its labels through a locale: the one whose decimal separator is the
// process-wide one, without thousands separators, like every other number of the window.
QLocale FormatoNumeri()
{
    QLocale formato = rtl::FormatSettings.DecimalSeparator == QLatin1Char(',')
                          ? QLocale(QLocale::Italian)
                          : QLocale::c();
    formato.setNumberOptions(QLocale::OmitGroupSeparator);
    return formato;
}

// Only what changed is set: each change lays the chart out again, which calls back here.
void ImpostaTacche(QValueAxis *asse, const Frequenz::Tacche &tacche)
{
    const QString formato = QStringLiteral("%.%1f").arg(tacche.Decimali);
    if (asse->tickType() != QValueAxis::TicksDynamic)
        asse->setTickType(QValueAxis::TicksDynamic);
    if (asse->tickAnchor() != 0)
        asse->setTickAnchor(0);
    if (asse->tickInterval() != tacche.Passo)
        asse->setTickInterval(tacche.Passo);
    if (asse->labelFormat() != formato)
        asse->setLabelFormat(formato);
}

int Parti(qreal lunghezza, int spazio)
{
    return static_cast<int>(std::floor(lunghezza / std::max(spazio, 1)));
}

} // namespace

void TFrequenze::AdattaTacche()
{
    QChart *grafico = Grafico->chart();
    const QLocale formato = FormatoNumeri();
    if (!grafico->localizeNumbers())
        grafico->setLocalizeNumbers(true);
    if (grafico->locale() != formato)
        grafico->setLocale(formato);
    const QRectF area = grafico->plotArea();

    // Values: the labels at the two ends, with the decimals of a fine step, are the widest;
    // each tick is that far from the next, with two digits between.
    const QFontMetrics cifreValori(AsseValori->labelsFont());
    const Real xMin = AsseValori->min(), xMax = AsseValori->max();
    const int decimali = Frequenz::CalcolaTacche(xMin, xMax, 20).Decimali;
    const int etichetta = std::max(cifreValori.horizontalAdvance(formato.toString(xMin, 'f', decimali)),
                                   cifreValori.horizontalAdvance(formato.toString(xMax, 'f', decimali)));
    const int spazioX = etichetta + 2 * cifreValori.horizontalAdvance(QLatin1Char('0'));
    ImpostaTacche(AsseValori, Frequenz::CalcolaTacche(xMin, xMax, Parti(area.width(), spazioX)));

    // Frequencies are counts: whole steps, each half a line of labels apart.
    const int spazioY = 3 * QFontMetrics(AsseFrequenze->labelsFont()).height() / 2;
    ImpostaTacche(AsseFrequenze, Frequenz::CalcolaTacche(AsseFrequenze->min(), AsseFrequenze->max(),
                                                         Parti(area.height(), spazioY), 1));
}
