#pragma once
// Small builders of input texts for the loader tests.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "lettura/CostruzioneArchivio.h"

// A trajectory table as written: title, the given names line, a units line, then the data lines.
inline QByteArray TabellaGrezza(const char *nomi, std::initializer_list<const char *> righe)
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

// The columns of a vehicle's rectangle that every table needs, and one 4 m x 2 m rectangle.
inline constexpr const char *ColonneSagoma =
    "Vehicle_Corner_TopLeft_X\tVehicle_Corner_TopLeft_Y\tVehicle_Width\tVehicle_Height\t"
    "Vehicle_RotationAngle\tVehicle_Corner_TopRight_X\tVehicle_Corner_TopRight_Y\t"
    "Vehicle_Corner_BottomRight_X\tVehicle_Corner_BottomRight_Y\tVehicle_Corner_BottomLeft_X\t"
    "Vehicle_Corner_BottomLeft_Y";
inline constexpr const char *ValoriSagoma = "10\t20\t4\t2\t0\t14\t20\t14\t18\t10\t18";

// The same with the rectangle's columns in front of the given ones, and its values in front of
// every non-empty line; a column the test names itself is read from its own place (the last).
inline QByteArray Tabella(const char *nomi, std::initializer_list<const char *> righe)
{
    QByteArray t = "titolo\n";
    t += QByteArray(ColonneSagoma) + '\t' + nomi;
    t += "\nunita\n";
    for (const char *r : righe) {
        if (*r)
            t += QByteArray(ValoriSagoma) + '\t';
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

// A file the reader must refuse, with what its message must say besides the file name.
struct CasoRifiuto {
    QByteArray testo;
    const char *riga, *dettaglio;
};

template <class Lettore>
void VerificaRifiuti(const std::vector<CasoRifiuto> &casi, const QString &percorso, Lettore leggi)
{
    for (const CasoRifiuto &c : casi) {
        try {
            leggi(c.testo, percorso);
            ADD_FAILURE() << "loaded, expected: " << c.dettaglio;
        } catch (const CostruzioneArchivio::ErroreCaricamento &e) {
            SCOPED_TRACE(e.message().toStdString());
            EXPECT_TRUE(e.message().contains(percorso));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.riga)));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.dettaglio)));
        }
    }
}
