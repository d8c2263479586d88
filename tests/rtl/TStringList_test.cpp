/*
 * Checks that IndexOf returns the first entry whose key matches exactly, and -1 when none does.
 */
#include <gtest/gtest.h>
#include "rtl/TStringList.h"

TEST(TStringList, IndexOfFindsFirstExactKey)
{
    rtl::TStringList<int> l;
    l.AddObject("7", new int(1));
    l.AddObject("007", new int(2));
    l.AddObject("7", new int(3));
    EXPECT_EQ(l.IndexOf("7"), 0);
    EXPECT_EQ(l.IndexOf("007"), 1);
    EXPECT_EQ(l.IndexOf("8"), -1);
}
