// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/sorting.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {
namespace {

using Index = std::vector<std::int16_t>;

// Element 0 of each array stands for the unused subscript 0 of an array that
// starts at 1.
template <class K> std::vector<K> Keys(std::initializer_list<K> fromOne)
{
    // One default value for the unused subscript 0; the given keys follow from 1.
    std::vector<K> keys(1);
    keys.insert(keys.end(), fromOne);
    return keys;
}

// Gives the index 0, 1, ..., n, in which each entry points at the key of the same number. The
// sorts rearrange this index and leave the keys where they are.
Index Identity(std::int16_t n)
{
    Index index(static_cast<size_t>(n) + 1, 0);
    for (std::int16_t i = 1; i <= n; ++i)
        index[static_cast<size_t>(i)] = i;
    return index;
}

TEST(SortIndex, EveryKeyTypeSortsThreeKeysBothWays)
{
    // The smallest key is at 2, the middle one at 3 and the largest at 1, so ascending order is 2,
    // 3, 1. The other key lists follow the same pattern, and one expectation serves all sorters.
    const auto ints = Keys<std::int16_t>({3, 1, 2});
    const auto longs = Keys<std::int32_t>({300000, 100000, 200000});
    const auto singles = Keys<float>({3.5f, 1.5f, 2.5f});
    const auto doubles = Keys<double>({3.25, -1.0, 2.0});
    // Holds the pattern only if case is ignored; by character code "aries" would come last.
    const auto texts = Keys<std::string>({"Gemini", "aries", "Cancer"});
    using Sorter = std::function<void(Index&, VbBool)>;
    const std::pair<const char*, Sorter> sorters[] = {
        {"Integers", [&](Index& i, VbBool d) { SortIndexByIntegers(ints, i, 3, d, 1); }},
        {"Longs", [&](Index& i, VbBool d) { SortIndexByLongs(longs, i, 3, d, 1); }},
        {"Singles", [&](Index& i, VbBool d) { SortIndexBySingles(singles, i, 3, d, 1); }},
        {"Doubles", [&](Index& i, VbBool d) { SortIndexByDoubles(doubles, i, 3, d, 1); }},
        {"Strings", [&](Index& i, VbBool d) { SortIndexByStrings(texts, i, 3, d, 1); }},
        {"LongStrings",
         [&](Index& i, VbBool d) {
             // The long sorters take a 32-bit index, so the entries are copied over and back to
             // let them share the same signature.
             std::vector<std::int32_t> wide(i.begin(), i.end());
             SortLongIndexByStrings(texts, wide, 3, d, 1);
             i.assign(wide.begin(), wide.end());
         }},
        {"LongLongs",
         [&](Index& i, VbBool d) {
             std::vector<std::int32_t> wide(i.begin(), i.end());
             SortLongIndexByLongs(longs, wide, 3, d, 1);
             i.assign(wide.begin(), wide.end());
         }},
        {"LongDoubles",
         [&](Index& i, VbBool d) {
             std::vector<std::int32_t> wide(i.begin(), i.end());
             SortLongIndexByDoubles(doubles, wide, 3, d, 1);
             i.assign(wide.begin(), wide.end());
         }},
    };
    for (const auto& [name, sort] : sorters) {
        SCOPED_TRACE(name);
        Index ascending = Identity(3);
        sort(ascending, VbFalse);
        EXPECT_EQ(ascending, (Index{0, 2, 3, 1}));
        Index descending = Identity(3);
        sort(descending, VbTrue);
        EXPECT_EQ(descending, (Index{0, 1, 3, 2}));
        // Only exactly -1 means descending.
        Index one = Identity(3);
        sort(one, 1);
        EXPECT_EQ(one, (Index{0, 2, 3, 1}));
    }
}

// Asks the compiler whether the sort accepts a flag of type B. The other arguments have their
// exact types, so the flag alone decides.
template <class B>
concept SortsWithFlag = requires(std::vector<std::int16_t> k, Index i, B flag)
{
    SortIndexByIntegers(k, i, std::int16_t{3}, flag, std::int16_t{1});
};
static_assert(SortsWithFlag<VbBool>);
static_assert(!SortsWithFlag<bool>, "a C++ true would arrive as 1 and sort ascending");

// A list longer than a 16-bit index can count.
TEST(SortIndex, LongIndexSortsBeyond32767Entries)
{
    // Above 32767, the largest 16-bit value, so a counter or entry narrowed to 16 bits would fail.
    constexpr std::int32_t n = 40000;
    std::vector<std::int32_t> keys(n + 1, 0);
    std::vector<std::int32_t> index(n + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        // 7919 shares no factor with 40000, so the keys are 0 to 39999 in mixed order without
        // repeats: i = 6 gives 47514 - 40000 = 7514. The largest product, about 317 million, still
        // fits 32 bits.
        keys[static_cast<size_t>(i)] = (i * 7919) % n;
        index[static_cast<size_t>(i)] = i;
    }
    SortLongIndexByLongs(keys, index, n, VbTrue, 1);
    // Neighbours are compared through the index. ASSERT stops at the first wrong pair, where
    // EXPECT could print thousands.
    for (std::int32_t i = 1; i < n; ++i)
        ASSERT_GE(keys[static_cast<size_t>(index[static_cast<size_t>(i)])],
                  keys[static_cast<size_t>(index[static_cast<size_t>(i + 1)])])
            << i;
}

TEST(SortIndex, RangeLeavesOtherEntriesAlone)
{
    const auto keys = Keys<std::int16_t>({9, 8, 7, 6, 5, 4, 3, 2});
    Index index = Identity(8);
    // Four entries starting at 5. Their keys are 5, 4, 3 and 2, so entries 5 to 8 turn round and 1
    // to 4 stay.
    SortIndexByIntegers(keys, index, 4, VbFalse, 5);
    EXPECT_EQ(index, (Index{0, 1, 2, 3, 4, 8, 7, 6, 5}));
    // A range of one entry and a range of none must both leave the index alone.
    CombSortIndexIntegers(keys, index, 1, 1);
    ReverseIndexRange(index, 2, 0);
    EXPECT_EQ(index, (Index{0, 1, 2, 3, 4, 8, 7, 6, 5}));
    // The arguments are the start and the number of entries, here 1 to 3.
    ReverseIndexRange(index, 1, 3);
    EXPECT_EQ(index, (Index{0, 3, 2, 1, 4, 8, 7, 6, 5}));
    std::vector<std::int32_t> wide{0, 1, 2, 3, 4};
    ReverseLongIndexRange(wide, 1, 4);
    EXPECT_EQ(wide, (std::vector<std::int32_t>{0, 4, 3, 2, 1}));
}

TEST(SortIndex, TextIgnoresCaseAndTiesFollowTheGaps)
{
    // Gap 1 (entries 2 apart) exchanges b and a first; A and a then tie.
    const auto keys = Keys<std::string>({"b", "A", "a"});
    Index index = Identity(3);
    // Calls the comb sort directly, so the tie order seen is that of the ascending pass alone.
    CombSortIndexStrings(keys, index, 1, 3);
    EXPECT_EQ(index, (Index{0, 3, 2, 1}));
    // Descending reverses the whole ascending result, ties included.
    index = Identity(3);
    SortIndexByStrings(keys, index, 3, VbTrue, 1);
    EXPECT_EQ(index, (Index{0, 1, 2, 3}));
}

TEST(SortIndex, SinglePrecisionShrinkFactorDecidesTies)
{
    // With 0.76 as a single, 25 x 0.76 truncates to 18 (entries 19 apart) and
    // the gaps run 18, 13, 9, 6, 4, 3, 2, 1, 0; a double 0.76 would start at
    // 19 and leave the equal keys in another order:
    // 1, 17, 12, 4, 25, 16, 10, 23, 13, 7, 5, 22, 19, 14, 15, 9, 11, 18, ...
    // The expected order was worked out from that gap sequence.
    const auto keys = Keys<std::int16_t>(
        {1, 3, 3, 1, 2, 3, 2, 3, 3, 1, 3, 1, 2, 2, 3, 1, 1, 3, 2, 3, 3, 2, 2, 3, 1});
    // After the unused 0 come the seven positions with key 1, the seven with key 2 and the eleven
    // with key 3. Only the order inside each group depends on the gaps.
    const Index expected{0,  1,  16, 17, 4, 12, 25, 10, 13, 23, 7, 14, 5,
                         22, 19, 11, 2,  8, 18, 15, 20, 21, 3,  9, 24, 6};
    Index index = Identity(25);
    CombSortIndexIntegers(keys, index, 1, 25);
    EXPECT_EQ(index, expected);

    std::vector<std::int32_t> wide(expected.size());
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<std::int32_t>(i);
    std::vector<std::string> texts;
    // Keys 1, 2 and 3 become "b", "c" and "d", which compare the same way and tie in the same
    // places, so the text sort must arrive at the same order.
    for (std::int16_t k : keys)
        texts.push_back(std::string(1, static_cast<char>('a' + k)));
    CombSortLongIndexStrings(texts, wide, 1, 25);
    EXPECT_EQ(Index(wide.begin(), wide.end()), expected);
}

TEST(SortIndex, PositionsOutsideTheArraysAreRefused)
{
    const auto keys = Keys<double>({1, 2});
    // Entry 7 points past the two keys.
    Index badEntry{0, 2, 7};
    EXPECT_THROW(CombSortIndexDoubles(keys, badEntry, 1, 2), VbError);
    Index shortIndex = Identity(2);
    // The index ends at subscript 2, but three entries are asked for.
    EXPECT_THROW(SortIndexByDoubles(keys, shortIndex, 3, VbFalse, 1), VbError);
    // Two entries from 2 would reach subscript 3; the refusal must come as an error, not as a
    // write past the end.
    EXPECT_THROW(ReverseIndexRange(shortIndex, 2, 2), VbError);
}

// The insertion sort is stable in both directions. Key 1 is at 2 and 4 and key 2 at 1 and 3, so
// ascending gives 2, 4, 1, 3 and descending 1, 3, 2, 4. The SortIndex functions differ here: they
// reverse the ascending result, ties included.
TEST(InsertionSortIndex, EqualKeysKeepTheirInputOrder)
{
    const auto ints = Keys<std::int16_t>({2, 1, 2, 1});
    const auto longs = Keys<std::int32_t>({2, 1, 2, 1});
    const auto singles = Keys<float>({2, 1, 2, 1});
    const auto doubles = Keys<double>({2, 1, 2, 1});
    // Forms the same ties as the numbers, provided that case is ignored.
    const auto texts = Keys<std::string>({"b", "a", "B", "A"});
    using Sorter = std::function<void(Index&, std::int16_t)>;
    const std::pair<const char*, Sorter> sorters[] = {
        {"Integers",
         [&](Index& i, std::int16_t d) { InsertionSortIndexByIntegers(ints, i, 4, d); }},
        {"Longs", [&](Index& i, std::int16_t d) { InsertionSortIndexByLongs(longs, i, 4, d); }},
        {"Singles",
         [&](Index& i, std::int16_t d) { InsertionSortIndexBySingles(singles, i, 4, d); }},
        {"Doubles",
         [&](Index& i, std::int16_t d) { InsertionSortIndexByDoubles(doubles, i, 4, d); }},
        {"Strings", [&](Index& i, std::int16_t d) { InsertionSortIndexByStrings(texts, i, 4, d); }},
    };
    for (const auto& [name, sort] : sorters) {
        SCOPED_TRACE(name);
        Index ascending = Identity(4);
        sort(ascending, 0);
        EXPECT_EQ(ascending, (Index{0, 2, 4, 1, 3}));
        Index descending = Identity(4);
        // Here 1 already means descending, unlike the flag of the SortIndex functions, which needs
        // -1.
        sort(descending, 1);
        EXPECT_EQ(descending, (Index{0, 1, 3, 2, 4}));
    }
}

TEST(InsertionSortIndex, ShortRangesAndTheNegationLimit)
{
    // -32768 is the one 16-bit value whose negative does not fit 16 bits.
    const auto keys = Keys<std::int16_t>({5, -32768, 3});
    Index index{0, 3, 2, 1};
    InsertionSortIndexByIntegers(keys, index, 1, 0);
    // Nothing to sort, so even the descending flag causes no error.
    InsertionSortIndexByIntegers(keys, index, 0, -1);
    EXPECT_EQ(index, (Index{0, 3, 2, 1}));
    // Ascending needs no negation and handles -32768 like any other key.
    InsertionSortIndexByIntegers(keys, index, 3, 0);
    EXPECT_EQ(index, (Index{0, 2, 3, 1}));
    // Descending order works on negated keys, so -32768 overflows and raises the error.
    EXPECT_THROW(InsertionSortIndexByIntegers(keys, index, 3, -1), VbError);
}

} // namespace
} // namespace zn
