/*
 * Keys and owned objects sit in two vectors with one index: entry i is Chiavi[i] with Oggetti[i].
 * Strings, Objects and Delete check the index and throw ErroreIndiceLista outside 0..Count()-1,
 * while Oggetto skips the check. AddObject appends at the end and returns the new index. Duplicate
 * keys are kept, and IndexOf scans from the front, so only the first of them is ever found.
 */
#pragma once
// An ordered list of text keys, each owning one object. IndexOf is exact and finds the first.
#include <QString>
#include <memory>
#include <vector>
#include "Errori.h"
#include "MemoriaBlocchi.h"

namespace rtl {

template <class T>
class TStringList {
public:
    TStringList() = default;
    TStringList(TStringList &&) noexcept = default;
    TStringList &operator=(TStringList &&) noexcept = default;

    int Count() const { return static_cast<int>(Chiavi.size()); }
    const QString &Strings(int i) const { Controlla(i); return Chiavi[i]; }
    T *Objects(int i) const { Controlla(i); return Oggetti[i].get(); }
    // Unchecked access for hot loops that already know i is in range.
    T *Oggetto(int i) const { return Oggetti[static_cast<size_t>(i)].get(); }

    int AddObject(const QString &chiave, T *oggetto)
    {
        return AddObject(chiave, PuntatoreOggetto<T>(oggetto));
    }
    // Ownership leaves the unique_ptr and goes through the raw-pointer overload, so the list's own
    // pointer type ends up holding the object.
    int AddObject(const QString &chiave, std::unique_ptr<T> oggetto)
    {
        return AddObject(chiave, oggetto.release());
    }
    int AddObject(const QString &chiave, PuntatoreOggetto<T> oggetto)
    {
        Chiavi.push_back(chiave);
        Oggetti.push_back(std::move(oggetto));
        return Count() - 1;
    }
    int IndexOf(const QString &chiave) const
    {
        for (size_t i = 0; i < Chiavi.size(); ++i)
            if (Chiavi[i] == chiave)
                return static_cast<int>(i);
        return -1;
    }
    // Both vectors are erased at the same place, so they stay aligned; every later entry's index
    // drops by one.
    void Delete(int i)
    {
        Controlla(i);
        Chiavi.erase(Chiavi.begin() + i);
        Oggetti.erase(Oggetti.begin() + i);
    }
    void Clear() { Chiavi.clear(); Oggetti.clear(); }
    void Reserve(int n) { Chiavi.reserve(n); Oggetti.reserve(n); }

private:
    void Controlla(int i) const
    {
        if (i < 0 || i >= Count())
            throw ErroreIndiceLista(QStringLiteral("List index out of bounds (%1)").arg(i));
    }
    std::vector<QString> Chiavi;
    std::vector<PuntatoreOggetto<T>> Oggetti;
};

} // namespace rtl
