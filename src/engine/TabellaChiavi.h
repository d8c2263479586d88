#pragma once
// The keys of one instant's list in a hash table: the position of a key in constant time,
// the same position IndexOf gives (the first item with that key, -1 when absent).
#include <cstdint>
#include <vector>
#include "Modello.h"

class TabellaChiavi {
public:
    TabellaChiavi() = default;
    explicit TabellaChiavi(const ListaVeicoli &l) { Costruisci(l); }
    void Costruisci(const ListaVeicoli &lista);
    bool Costruita() const { return lista != nullptr; }
    // Position of chiave in the list the table was built from, as lista.IndexOf(chiave).
    Integer Posizione(const QString &chiave) const;

private:
    struct Posto {
        uint32_t impronta = 0;
        Integer posizione = -1;   // -1: free
    };
    const ListaVeicoli *lista = nullptr;
    std::vector<Posto> posti;     // open addressing, size a power of two
    uint32_t maschera = 0;
};
