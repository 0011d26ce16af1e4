// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/basic/vb.h"
#include "pages/model/int_table.h"

namespace zn {
namespace {

// Checks a one-based table of 16-bit integers through its lookup, insert, delete and storage
// calls. Two helpers carry the tests: one appends a list of values to build a table, the other
// reads a table back from place 1 to its count, so that a whole table can be compared with one
// expected vector.
IntTable Table(std::initializer_list<int16_t> values)
{
    IntTable t;
    for (int16_t v : values)
        t.Append(v);
    return t;
}

std::vector<int16_t> Values(const IntTable& t)
{
    std::vector<int16_t> v;
    for (int16_t i = 1; i <= t.Count(); ++i)
        v.push_back(t.Value(i));
    return v;
}

TEST(IntTableTest, LookupOnEmptyAndAbsentIsZero)
{
    IntTable t;
    EXPECT_EQ(t.Lookup(3), 0);
    t = Table({4, 5, 4});
    EXPECT_EQ(t.Lookup(4), 1);
    EXPECT_EQ(t.Lookup(9), 0);
}

TEST(IntTableTest, InsertBeforeOrAppendBeyondTheCount)
{
    IntTable t = Table({5, 6});
    t.Insert(1, 9);
    EXPECT_EQ(Values(t), (std::vector<int16_t>{9, 5, 6}));
    t.Insert(4, 7);
    EXPECT_EQ(Values(t), (std::vector<int16_t>{9, 5, 6, 7}));
    t.Insert(20, 8); // lands at count + 1, not at 20
    EXPECT_EQ(Values(t), (std::vector<int16_t>{9, 5, 6, 7, 8}));
    t.Delete(2);
    EXPECT_EQ(Values(t), (std::vector<int16_t>{9, 6, 7, 8}));
}

TEST(IntTableTest, DeleteValueAllOrFirst)
{
    IntTable all = Table({3, 1, 3, 2, 3});
    // With the second argument left out, all three 3s go. Passing false below removes just the
    // first match, so the later 3s stay, now at places 2 and 4.
    all.DeleteValue(3);
    EXPECT_EQ(Values(all), (std::vector<int16_t>{1, 2}));
    IntTable first = Table({3, 1, 3, 2, 3});
    first.DeleteValue(3, false);
    EXPECT_EQ(Values(first), (std::vector<int16_t>{1, 3, 2, 3}));
    IntTable none = Table({1, 2});
    none.DeleteValue(7);
    EXPECT_EQ(Values(none), (std::vector<int16_t>{1, 2}));
}

TEST(IntTableTest, AllocationIsExactAndAtLeastOne)
{
    IntTable t;
    int16_t n = 0;
    // The call needs a variable because it writes back the size it granted: a request for 0 comes
    // back as 1.
    t.SetAllocation(n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t.Allocation(), 1);
    EXPECT_EQ(t.Count(), 0);
    // Place 1 is past the count of 0 but inside the storage, so it reads as 0; reading past the
    // storage throws.
    EXPECT_EQ(t.Value(1), 0);
    t.Append(4);
    t.Append(5);
    EXPECT_EQ(t.Allocation(), 2); // no headroom
    EXPECT_THROW(t.Value(3), VbError);
    EXPECT_THROW(t.Value(0), VbError);
    t.SetCount(4); // places never written hold 0
    EXPECT_EQ(Values(t), (std::vector<int16_t>{4, 5, 0, 0}));
}

TEST(IntTableTest, ShrinkingTheStorageShrinksTheCount)
{
    IntTable t = Table({1, 2, 3});
    int16_t n = 2;
    t.SetAllocation(n);
    EXPECT_EQ(t.Count(), 2);
    t.Delete(1);
    EXPECT_EQ(Values(t), (std::vector<int16_t>{2}));
}

} // namespace
} // namespace zn
