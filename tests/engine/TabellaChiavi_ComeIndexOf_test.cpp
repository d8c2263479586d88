// The key table of an instant answers every lookup as the list's IndexOf: the first item with
// the key, -1 when absent, whatever the repeats and collisions.
#include <gtest/gtest.h>
#include <random>
#include "engine/TabellaChiavi.h"

TEST(TabellaChiaviComeIndexOf, LaTabellaDaLaPrimaPosizioneComeIndexOf)
{
    std::mt19937 caso(11);
    for (int n : {0, 1, 7, 8, 250, 1000}) {
        ListaVeicoli lista;
        // few distinct keys for the larger lists: many repeats and long probe runs
        const int distinte = std::max(1, n / 3);
        for (int i = 0; i < n; ++i)
            lista.AddObject(QString::number(caso() % distinte), new Veicolo);
        if (n > 0)
            lista.AddObject(QString(), new Veicolo);   // an empty key is a key too
        const TabellaChiavi tabella(lista);
        for (int k = -2; k < distinte + 5; ++k) {
            const QString chiave = QString::number(k);
            EXPECT_EQ(tabella.Posizione(chiave), lista.IndexOf(chiave)) << n << " " << k;
        }
        EXPECT_EQ(tabella.Posizione(QString()), lista.IndexOf(QString()));
        EXPECT_EQ(tabella.Posizione(QStringLiteral("01")), -1);
    }
}
