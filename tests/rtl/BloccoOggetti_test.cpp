#include <gtest/gtest.h>
#include <memory>
#include "rtl/TStringList.h"

namespace {

struct Contato {
    static inline int Vivi = 0;
    int Valore = 7;
    Contato() { ++Vivi; }
    ~Contato() { --Vivi; }
};

} // namespace

// Objects made in blocks belong to the list like objects made with new: deleting an entry
// destroys its object, and the blocks outlive the maker while entries use them.
TEST(TStringList, ObjectsMadeInBlocksAreOwnedLikeOthers)
{
    Contato::Vivi = 0;
    {
        rtl::TStringList<Contato> l;
        {
            rtl::ProduttoreOggetti<Contato> produttore(2);
            for (int i = 0; i < 5; ++i)
                l.AddObject(QString::number(i), produttore.Nuovo());
        }
        l.AddObject(QStringLiteral("nuovo"), new Contato);
        l.AddObject(QStringLiteral("unico"), std::make_unique<Contato>());
        EXPECT_EQ(Contato::Vivi, 7);
        l.Objects(4)->Valore = 9;
        l.Delete(1);
        EXPECT_EQ(Contato::Vivi, 6);
        EXPECT_EQ(l.Strings(3), QStringLiteral("4"));
        EXPECT_EQ(l.Objects(3)->Valore, 9);
        rtl::TStringList<Contato> spostata = std::move(l);
        spostata.Delete(5);
        EXPECT_EQ(Contato::Vivi, 5);
        spostata.Clear();
        EXPECT_EQ(Contato::Vivi, 0);
        rtl::ProduttoreOggetti<Contato> altro;
        spostata.AddObject(QStringLiteral("x"), altro.Nuovo());
        EXPECT_EQ(Contato::Vivi, 1);
    }
    EXPECT_EQ(Contato::Vivi, 0);
}
