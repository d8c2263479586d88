#pragma once
// One error hierarchy for the runtime layer: conversion, list index, file and memory errors.
#include <QString>
#include <stdexcept>

namespace rtl {

class Errore : public std::runtime_error {
public:
    explicit Errore(const QString &messaggio)
        : std::runtime_error(messaggio.toStdString()), Messaggio(messaggio) {}
    const QString &message() const { return Messaggio; }
private:
    QString Messaggio;
};

class ErroreConversione : public Errore { public: using Errore::Errore; };
class ErroreIndiceLista : public Errore { public: using Errore::Errore; };
class ErroreFile : public Errore { public: using Errore::Errore; };
// A size refused before allocating because it would not fit in memory.
class ErroreMemoria : public Errore { public: using Errore::Errore; };

} // namespace rtl
