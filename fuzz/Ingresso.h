#pragma once
// What every file reader of the program does first: the file's bytes to UTF-8.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include "rtl/FileTesto.h"

inline QByteArray Utf8DaIngresso(const uint8_t *dati, size_t n)
{
    return rtl::Utf8DaByte(QByteArray(reinterpret_cast<const char *>(dati), static_cast<qsizetype>(n)));
}
