// Packed rows must give back every text exactly, whatever characters it holds.
#include <gtest/gtest.h>
#include <QStringList>
#include <vector>
#include "rtl/TabellaImpaccata.h"

namespace {

using Riga = std::vector<QString>;

Riga Leggi(const rtl::TabellaImpaccata &t, size_t r)
{
    // Sized from the table's column count, because Riga writes one string per column into the
    // buffer it is given.
    Riga celle(static_cast<size_t>(t.Colonne()));
    t.Riga(r, celle.data());
    return celle;
}

} // namespace

TEST(TabellaImpaccata, EveryTextComesBackCellByCellAndAsALine)
{
    const std::vector<Riga> righe = {
        {"12,5", "", "-0.000123", "1E20"},
        {"", "", "", ""},
        {"v\t7", QString::fromUtf8("α°"), "e", "1,5E-7"},   // characters outside the number set
        {"0", "123456789012345", "-", ","},
    };
    // Four columns, matching the width of every row below, since Aggiungi reads that many strings
    // from each row's pointer.
    rtl::TabellaImpaccata t(4);
    for (const Riga &r : righe)
        t.Aggiungi(r.data());
    ASSERT_EQ(t.Righe(), righe.size());
    for (size_t r = 0; r < righe.size(); ++r) {
        EXPECT_EQ(Leggi(t, r), righe[r]) << r;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t.Cella(r, c), righe[r][static_cast<size_t>(c)]) << r << ',' << c;
        QStringList celle;
        for (const QString &x : righe[r])
            celle << x;
        // An empty cell must still give its separator, so the empty row reads back as three tabs,
        // as QStringList::join gives.
        EXPECT_EQ(t.Linea(r, QLatin1Char('\t')), celle.join('\t'));
    }
}

TEST(TabellaImpaccata, ManyRowsAcrossBlocksTruncateAndReplace)
{
    rtl::TabellaImpaccata t(3);
    auto riga = [](int i) {
        return Riga{QString::number(i), QString::number(i * 0.1, 'g', 15), i % 7 ? "" : "x"};
    };
    const int n = 200000;   // several blocks
    for (int i = 0; i < n; ++i)
        t.Aggiungi(riga(i).data());
    // Reads back the first row, the last row and rows near 4096 and 65536, so rows from several
    // blocks are checked.
    for (int i : {0, 1, 4095, 65536, n - 1})
        EXPECT_EQ(Leggi(t, static_cast<size_t>(i)), riga(i)) << i;
    // Under 40 bytes a row on average for three short numeric texts, so the rows are really stored
    // packed.
    EXPECT_LT(t.MemoriaUsata(), size_t(n) * 40);

    const Riga nuova = {"a", "", "-1"};
    // Replacing row 0 must leave its neighbour and the last row as they were.
    t.Sostituisci(0, nuova.data());
    EXPECT_EQ(Leggi(t, 0), nuova);
    EXPECT_EQ(Leggi(t, 1), riga(1));
    EXPECT_EQ(Leggi(t, static_cast<size_t>(n - 1)), riga(n - 1));

    // Keeps the first 70000 rows, so the next Aggiungi lands at index 70000 while row 69999
    // survives.
    t.Tronca(70000);
    ASSERT_EQ(t.Righe(), 70000u);
    // riga(-5) gives "-5", "-0.5" and an empty third cell, since -5 % 7 is -5, which is not zero.
    t.Aggiungi(riga(-5).data());
    EXPECT_EQ(Leggi(t, 69999), riga(69999));
    EXPECT_EQ(Leggi(t, 70000), riga(-5));
    t.Tronca(0);
    EXPECT_EQ(t.Righe(), 0u);
}
