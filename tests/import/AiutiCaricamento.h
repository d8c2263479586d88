#pragma once
// Small builders of input texts for the loader tests.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

// A trajectory table: title, the given names line, a units line, then the data lines.
inline QByteArray Tabella(const char *nomi, std::initializer_list<const char *> righe)
{
    QByteArray t = "titolo\n";
    t += nomi;
    t += "\nunita\n";
    for (const char *r : righe) {
        t += r;
        t += '\n';
    }
    return t;
}

// An SSAM file: fifteen header lines, then the records.
inline QByteArray FileSSAM(std::initializer_list<const char *> record)
{
    QByteArray t;
    for (int i = 1; i <= 15; ++i)
        t += "intestazione " + QByteArray::number(i) + "\n";
    for (const char *r : record) {
        t += r;
        t += '\n';
    }
    return t;
}
