#pragma once
// A number typed in a widget together with the caption the user knows it by, for
// rtl::StrToFloat: a text that is no number is then refused naming the field.
#include <QString>
#include "rtl/Numeri.h"

class QLineEdit;
class QTableWidget;

// The edit's text with its accessible name, the caption of its label.
rtl::TCampo CampoTesto(const QLineEdit *campo);
// The text of a grid cell with its column's header and its row counted from 1, as in
// "Soglia, riga 3"; parolaRiga is the window's word for a row.
rtl::TCampo CampoCella(const QTableWidget *griglia, int riga, int colonna, const QString &parolaRiga);
