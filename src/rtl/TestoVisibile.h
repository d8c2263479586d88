#pragma once
// A text as a message quotes it: a field read from a file may hold a NUL byte, a tab, an escape
// sequence or a direction override, which a message box would show raw or not at all.
#include <QByteArrayView>
#include <QString>

namespace rtl {

// Control and invisible format characters written as escapes (\0, \t, \r, \n, \x1B, \u202E),
// bytes that are not UTF-8 as \xNN, and a text longer than massimo characters cut with "…".
QString TestoVisibile(QByteArrayView utf8, qsizetype massimo = 80);
QString TestoVisibile(const QString &testo, qsizetype massimo = 80);

} // namespace rtl
