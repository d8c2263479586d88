/*
 * Builds an open-addressing hash table over the keys of one vehicle list and answers key lookups
 * by linear probing. Costruisci must run before Posizione gives anything but -1. Each slot keeps
 * only a hash and a list position, and Posizione compares against the list itself, so that list
 * must outlive the table and keep its order.
 */
#include "TabellaChiavi.h"
#include <algorithm>
#include <bit>

namespace {
// FNV-1a over the UTF-16 units: keys are short vehicle numbers.
uint32_t Impronta(const QString &chiave)
{
    uint32_t h = 2166136261u;
    for (const QChar c : chiave) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}
}

void TabellaChiavi::Costruisci(const ListaVeicoli &l)
{
    lista = &l;
    const size_t n = static_cast<size_t>(l.Count());
    // At least twice the item count, so no more than half the slots are used and every probe meets
    // a free one; 5 items give 10, rounded up to 16, and the floor of 8 covers an empty list.
    const size_t dimensione = std::bit_ceil(std::max<size_t>(2 * n, 8));
    posti.assign(dimensione, Posto{});
    maschera = static_cast<uint32_t>(dimensione - 1);
    for (Integer i = 0; i < static_cast<Integer>(n); ++i) {
        const QString &chiave = l.Strings(i);
        const uint32_t h = Impronta(chiave);
        // Probes wrap through the mask: in a table of 16, slot 15 is followed by slot 0.
        for (uint32_t p = h & maschera;; p = (p + 1) & maschera) {
            Posto &posto = posti[p];
            if (posto.posizione < 0) {
                posto = {h, i};
                break;
            }
            // a repeated key keeps its first position
            if (posto.impronta == h && l.Strings(posto.posizione) == chiave)
                break;
        }
    }
}

Integer TabellaChiavi::Posizione(const QString &chiave) const
{
    // A table never built finds nothing.
    if (!lista)
        return -1;
    const uint32_t h = Impronta(chiave);
    for (uint32_t p = h & maschera;; p = (p + 1) & maschera) {
        const Posto &posto = posti[p];
        // A free slot ends the search: slots are only filled, never emptied, so the key cannot lie
        // further on.
        if (posto.posizione < 0)
            return -1;
        if (posto.impronta == h && lista->Strings(posto.posizione) == chiave)
            return posto.posizione;
    }
}
