// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/sorting.h"

#include "core/text/text_compare.h"

#include <utility>

namespace zn {

namespace {

// Sorts index arrays by the keys they point to, with two algorithms written as templates over the
// key type. The public functions only choose key type, index width and direction. Comb sorting
// goes through Greater and gets a descending order by reversing the finished range; insertion
// sorting receives its comparison from the caller and handles direction there. Ranges are checked
// once before the work, but index entries only when their keys are read, so an exception may leave
// the index partly sorted, though still holding the same entries.
[[noreturn]] void ThrowSubscript()
{
    throw VbError(VbError::SubscriptOutOfRange);
}

// Callers have already returned for counts below 2, so the last subscript is first + count - 1.
// With size 11 and first 1, a count of 10 ends at 10 and passes; 11 ends at 11 and throws.
void CheckRange(size_t size, long first, long count)
{
    if (first < 0 || first + count - 1 >= static_cast<long>(size))
        ThrowSubscript();
}

// Checks the value stored in an index entry, not its place in the index.
template <class Key, class Idx> const Key& KeyAt(std::span<const Key> keys, Idx position)
{
    if (position < 0 || static_cast<size_t>(position) >= keys.size())
        ThrowSubscript();
    return keys[static_cast<size_t>(position)];
}

// The string overload wins over the template for text keys; without it they would compare by plain
// byte order. A comparison with a NaN key is false both ways, so such a pair is not exchanged.
struct Greater {
    template <class T> bool operator()(const T& a, const T& b) const { return a > b; }
    bool operator()(const std::string& a, const std::string& b) const
    {
        return CompareTextNoCase(a, b) > 0;
    }
};

template <class Key, class Idx>
void CombSort(std::span<const Key> keys, std::span<Idx> index, long first, long count)
{
    // Returning before the range check means that an empty or one-entry range is accepted whatever
    // first is.
    if (count < 2)
        return;
    CheckRange(index.size(), first, count);
    // The shrink factor is a single-precision constant widened to double: the
    // exact gap sequence decides the final order of equal keys.
    constexpr double kShrink = static_cast<double>(0.76f);
    const Greater greater;
    long gap = count;
    bool exchanged = false;
    // Once the gap reaches 0 it stays 0, and the passes compare direct neighbours. The loop must
    // not stop earlier, since only a neighbour pass without an exchange proves the order.
    do {
        gap = static_cast<long>(static_cast<double>(gap) * kShrink);
        exchanged = false;
        // The bound makes k + gap + 1 end on the last entry. With first 1, count 10 and gap 7, k
        // runs from 1 to 2 and compares entries 1 with 9 and 2 with 10.
        for (long k = first; k <= first + count - gap - 2; ++k) {
            Idx& a = index[static_cast<size_t>(k)];
            Idx& b = index[static_cast<size_t>(k + gap + 1)];
            // Strictly greater: exchanging equal keys would keep the flag set and the neighbour
            // passes would not end.
            if (greater(KeyAt(keys, a), KeyAt(keys, b))) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    } while (gap > 0 || exchanged);
}

template <class Idx> void Reverse(std::span<Idx> index, long first, long count)
{
    if (count < 2)
        return;
    CheckRange(index.size(), first, count);
    // The two ends move towards each other; with an odd count the middle entry stays in place.
    for (long lo = first, hi = first + count - 1; lo < hi; ++lo, --hi)
        std::swap(index[static_cast<size_t>(lo)], index[static_cast<size_t>(hi)]);
}

template <class Key, class Idx>
void SortThenReverse(std::span<const Key> keys, std::span<Idx> index, long count, VbBool descending,
                     long first)
{
    // Reversing after the sort also reverses equal keys, so among ties the descending order is the
    // mirror of the ascending one.
    CombSort(keys, index, first, count);
    if (descending == VbTrue)
        Reverse(index, first, count);
}

// comesAfter(a, b): a belongs strictly after b in the wanted order.
template <class Key, class After>
void InsertionSort(std::span<const Key> keys, std::span<std::int16_t> index, long n,
                   After comesAfter)
{
    if (n < 2)
        return;
    // The range starts at 1, so the index needs at least n + 1 elements; element 0 is neither read
    // nor moved.
    CheckRange(index.size(), 1, n);
    for (long i = 2; i <= n; ++i) {
        // A copy, because the shift below overwrites this place. The key reference stays valid,
        // since it points into the keys, which do not move.
        const auto entry = index[static_cast<size_t>(i)];
        const Key& key = KeyAt(keys, entry);
        // Entries 1 to i - 1 are already in order, so if the last of them does not come after this
        // key, the entry is in place.
        if (!comesAfter(KeyAt(keys, index[static_cast<size_t>(i - 1)]), key))
            continue;
        // Finds the first entry strictly after the key, which puts the new one behind its equals
        // and keeps the sort stable. The check above ensures a stop at i - 1 at the latest. Keys
        // 5, 7, 5 under index 1, 2, 3: for i = 3, j stops at 2 and the index becomes 1, 3, 2.
        long j = 1;
        while (!comesAfter(KeyAt(keys, index[static_cast<size_t>(j)]), key))
            ++j;
        // Runs downwards so that each entry is copied before its place is overwritten.
        for (long k = i; k > j; --k)
            index[static_cast<size_t>(k)] = index[static_cast<size_t>(k - 1)];
        index[static_cast<size_t>(j)] = entry;
    }
}

std::int16_t Negate16(std::int16_t v)
{
    // 32768 does not fit in 16 bits; the cast would give -32768 again and sort that key to the
    // wrong end.
    if (v == -32768)
        throw VbError(VbError::Overflow);
    return static_cast<std::int16_t>(-v);
}

} // namespace

void SortIndexByIntegers(std::span<const std::int16_t> keys, std::span<std::int16_t> index,
                         std::int16_t count, VbBool descending, std::int16_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

void SortIndexByLongs(std::span<const std::int32_t> keys, std::span<std::int16_t> index,
                      std::int16_t count, VbBool descending, std::int16_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

void SortIndexBySingles(std::span<const float> keys, std::span<std::int16_t> index,
                        std::int16_t count, VbBool descending, std::int16_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

void SortIndexByDoubles(std::span<const double> keys, std::span<std::int16_t> index,
                        std::int16_t count, VbBool descending, std::int16_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

void SortIndexByStrings(std::span<const std::string> keys, std::span<std::int16_t> index,
                        std::int16_t count, VbBool descending, std::int16_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

// The same template with 32-bit entries, so the entries can address keys beyond subscript 32,767.
void SortLongIndexByStrings(std::span<const std::string> keys, std::span<std::int32_t> index,
                            std::int32_t count, VbBool descending, std::int32_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

void SortLongIndexByLongs(std::span<const std::int32_t> keys, std::span<std::int32_t> index,
                          std::int32_t count, VbBool descending, std::int32_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

void SortLongIndexByDoubles(std::span<const double> keys, std::span<std::int32_t> index,
                            std::int32_t count, VbBool descending, std::int32_t first)
{
    SortThenReverse(keys, index, count, descending, first);
}

// first stands before count here, while SortIndexByIntegers takes count before first. Both have
// the same type, so exchanged arguments would still compile.
void CombSortIndexIntegers(std::span<const std::int16_t> keys, std::span<std::int16_t> index,
                           std::int16_t first, std::int16_t count)
{
    CombSort(keys, index, first, count);
}

void CombSortIndexLongs(std::span<const std::int32_t> keys, std::span<std::int16_t> index,
                        std::int16_t first, std::int16_t count)
{
    CombSort(keys, index, first, count);
}

void CombSortIndexSingles(std::span<const float> keys, std::span<std::int16_t> index,
                          std::int16_t first, std::int16_t count)
{
    CombSort(keys, index, first, count);
}

void CombSortIndexDoubles(std::span<const double> keys, std::span<std::int16_t> index,
                          std::int16_t first, std::int16_t count)
{
    CombSort(keys, index, first, count);
}

void CombSortIndexStrings(std::span<const std::string> keys, std::span<std::int16_t> index,
                          std::int16_t first, std::int16_t count)
{
    CombSort(keys, index, first, count);
}

void CombSortLongIndexStrings(std::span<const std::string> keys, std::span<std::int32_t> index,
                              std::int32_t first, std::int32_t count)
{
    CombSort(keys, index, first, count);
}

void ReverseIndexRange(std::span<std::int16_t> index, std::int16_t first, std::int16_t count)
{
    Reverse(index, first, count);
}

void ReverseLongIndexRange(std::span<std::int32_t> index, std::int32_t first, std::int32_t count)
{
    Reverse(index, first, count);
}

void InsertionSortIndexByIntegers(std::span<const std::int16_t> keys, std::span<std::int16_t> index,
                                  std::int16_t n, std::int16_t descending)
{
    // Any non-zero flag means descending here, unlike the comb sorts, which ask for VbTrue. With n
    // of 2 or more each entry is compared at least once, so a key of -32768 in the range throws;
    // entries before it may already have moved.
    if (descending != 0)
        InsertionSort(keys, index, n,
                      [](std::int16_t a, std::int16_t b) { return Negate16(a) > Negate16(b); });
    else
        InsertionSort(keys, index, n, [](std::int16_t a, std::int16_t b) { return a > b; });
}

void InsertionSortIndexByLongs(std::span<const std::int32_t> keys, std::span<std::int16_t> index,
                               std::int16_t n, std::int16_t descending)
{
    // Swapping the comparison instead of negating lets the smallest 32-bit key sort without
    // overflow.
    if (descending != 0)
        InsertionSort(keys, index, n, [](std::int32_t a, std::int32_t b) { return a < b; });
    else
        InsertionSort(keys, index, n, [](std::int32_t a, std::int32_t b) { return a > b; });
}

void InsertionSortIndexBySingles(std::span<const float> keys, std::span<std::int16_t> index,
                                 std::int16_t n, std::int16_t descending)
{
    // Negating a floating-point value cannot overflow, so this orders as a < b would; equal keys,
    // 0 and -0 included, stay in input order.
    if (descending != 0)
        InsertionSort(keys, index, n, [](float a, float b) { return -a > -b; });
    else
        InsertionSort(keys, index, n, [](float a, float b) { return a > b; });
}

void InsertionSortIndexByDoubles(std::span<const double> keys, std::span<std::int16_t> index,
                                 std::int16_t n, std::int16_t descending)
{
    if (descending != 0)
        InsertionSort(keys, index, n, [](double a, double b) { return -a > -b; });
    else
        InsertionSort(keys, index, n, [](double a, double b) { return a > b; });
}

void InsertionSortIndexByStrings(std::span<const std::string> keys, std::span<std::int16_t> index,
                                 std::int16_t n, std::int16_t descending)
{
    // Equal texts give 0, which is false in both directions, so names differing only in what
    // CompareTextNoCase ignores keep their input order.
    if (descending != 0)
        InsertionSort(keys, index, n, [](const std::string& a, const std::string& b) {
            return CompareTextNoCase(a, b) < 0;
        });
    else
        InsertionSort(keys, index, n, [](const std::string& a, const std::string& b) {
            return CompareTextNoCase(a, b) > 0;
        });
}

} // namespace zn
