/*
 * Pairs a widget's text with a caption naming it: an edit's accessible name, or a cell's column
 * header and its row counted from 1.
 */
#include "Campi.h"
#include <QLineEdit>
#include <QTableWidget>

rtl::TCampo CampoTesto(const QLineEdit *campo) { return {campo->text(), campo->accessibleName()}; }

rtl::TCampo CampoCella(const QTableWidget *griglia, int riga, int colonna, const QString &parolaRiga)
{
    // An unset cell or header has no item; an empty text is used instead of reading through null.
    const QTableWidgetItem *cella = griglia->item(riga, colonna);
    const QTableWidgetItem *intestazione = griglia->horizontalHeaderItem(colonna);
    return {cella ? cella->text() : QString(),
            (intestazione ? intestazione->text() : QString()) + QStringLiteral(", ") + parolaRiga +
                QLatin1Char(' ') + rtl::IntToStr(riga + 1)};
}
