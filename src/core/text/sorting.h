// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Index sorts: the key array is never reordered. An index array holds
// subscripts into the key array and is permuted so that walking it visits the
// keys in order.
//
// Arrays are addressed by subscript: a span covers subscripts 0..size-1, so an
// array that starts at 1 simply leaves element 0 unused. An index entry
// outside the key array, or a range outside the index array, throws
// VbError(SubscriptOutOfRange). Nothing is allocated; a count of 0 or 1
// changes nothing. Text keys compare with CompareTextNoCase.
//
// Comb sort: the gap starts at count and shrinks by the factor 0.76 held in
// single precision (0.7599999904632568), truncated, each pass comparing
// entries gap + 1 apart (count 10: 8, 6, 4, 3, 2, 1 apart); neighbour passes
// repeat until one exchanges nothing. Exchanges happen only on a strict
// comparison, but the long passes may reorder equal keys: their final order
// follows from that exact gap sequence.

#include "core/basic/vb.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>

namespace zn {

// Comb sort of index entries first .. first + count - 1, ascending; then, when
// descending is exactly VbTrue (-1), that range reversed (any other value,
// 1 included, leaves it ascending). A C++ bool is refused at compile time: it
// would arrive as 1.
void SortIndexByIntegers(std::span<const std::int16_t> keys, std::span<std::int16_t> index,
                         std::int16_t count, VbBool descending, std::int16_t first);
void SortIndexByLongs(std::span<const std::int32_t> keys, std::span<std::int16_t> index,
                      std::int16_t count, VbBool descending, std::int16_t first);
void SortIndexBySingles(std::span<const float> keys, std::span<std::int16_t> index,
                        std::int16_t count, VbBool descending, std::int16_t first);
void SortIndexByDoubles(std::span<const double> keys, std::span<std::int16_t> index,
                        std::int16_t count, VbBool descending, std::int16_t first);
void SortIndexByStrings(std::span<const std::string> keys, std::span<std::int16_t> index,
                        std::int16_t count, VbBool descending, std::int16_t first);
void SortLongIndexByStrings(std::span<const std::string> keys, std::span<std::int32_t> index,
                            std::int32_t count, VbBool descending, std::int32_t first);
// The same over 32-bit index arrays, for lists longer than 32,767 entries.
void SortLongIndexByLongs(std::span<const std::int32_t> keys, std::span<std::int32_t> index,
                          std::int32_t count, VbBool descending, std::int32_t first);
void SortLongIndexByDoubles(std::span<const double> keys, std::span<std::int32_t> index,
                            std::int32_t count, VbBool descending, std::int32_t first);

template <class K, class I, class C, std::same_as<bool> B, class F>
void SortIndexByIntegers(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortIndexByLongs(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortIndexBySingles(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortIndexByDoubles(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortIndexByStrings(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortLongIndexByStrings(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortLongIndexByLongs(K&&, I&&, C&&, B, F&&) = delete;
template <class K, class I, class C, std::same_as<bool> B, class F>
void SortLongIndexByDoubles(K&&, I&&, C&&, B, F&&) = delete;

// The ascending comb sort alone, of entries first .. first + count - 1.
void CombSortIndexIntegers(std::span<const std::int16_t> keys, std::span<std::int16_t> index,
                           std::int16_t first, std::int16_t count);
void CombSortIndexLongs(std::span<const std::int32_t> keys, std::span<std::int16_t> index,
                        std::int16_t first, std::int16_t count);
void CombSortIndexSingles(std::span<const float> keys, std::span<std::int16_t> index,
                          std::int16_t first, std::int16_t count);
void CombSortIndexDoubles(std::span<const double> keys, std::span<std::int16_t> index,
                          std::int16_t first, std::int16_t count);
void CombSortIndexStrings(std::span<const std::string> keys, std::span<std::int16_t> index,
                          std::int16_t first, std::int16_t count);
void CombSortLongIndexStrings(std::span<const std::string> keys, std::span<std::int32_t> index,
                              std::int32_t first, std::int32_t count);

// Reverses entries first .. first + count - 1.
void ReverseIndexRange(std::span<std::int16_t> index, std::int16_t first, std::int16_t count);
void ReverseLongIndexRange(std::span<std::int32_t> index, std::int32_t first, std::int32_t count);

// Stable insertion sort of index entries 1 .. n (equal keys keep their input
// order in both directions); descending when the flag is non-zero. Descending
// negates the keys of the 16-bit, single and double variants (a 16-bit key of
// -32768 then throws VbError(Overflow)) and reverses the comparison of the
// 32-bit and text variants.
void InsertionSortIndexByIntegers(std::span<const std::int16_t> keys, std::span<std::int16_t> index,
                                  std::int16_t n, std::int16_t descending);
void InsertionSortIndexByLongs(std::span<const std::int32_t> keys, std::span<std::int16_t> index,
                               std::int16_t n, std::int16_t descending);
void InsertionSortIndexBySingles(std::span<const float> keys, std::span<std::int16_t> index,
                                 std::int16_t n, std::int16_t descending);
void InsertionSortIndexByDoubles(std::span<const double> keys, std::span<std::int16_t> index,
                                 std::int16_t n, std::int16_t descending);
void InsertionSortIndexByStrings(std::span<const std::string> keys, std::span<std::int16_t> index,
                                 std::int16_t n, std::int16_t descending);

} // namespace zn
