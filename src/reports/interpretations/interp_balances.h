// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zn {

// The balance kinds of the interpretation file's header, in its order; the
// number is the index into InterpBalanceTable plus one.
enum InterpBalanceKind : int {
    ibQuadrants = 1,
    ibHemispheres = 2,
    ibElements = 3,
    ibModes = 4,
    ibRays = 5,
    ibHouses = 6,
    ibSigns = 7,
};

// Emphasis of a balance item and of a topic: 0 Definition, 1 Weak, 2 Strong
// (StrengthNames 1..3).
constexpr int kEmphasisNone = 0;
constexpr int kEmphasisWeak = 1;
constexpr int kEmphasisStrong = 2;

// How the chart's shown points fall among the n items of a balance (info
// type 4 signs, 5 elements, 6 modes, 7 houses, 8 quadrants, 9 hemispheres,
// 11 rays). A point counts for its sign's element, mode ...; for houses,
// quadrants and hemispheres the Ascendant and Midheaven are left out; for
// hemispheres a point counts twice (Northern/Southern by houses 1-6/7-12,
// Eastern/Western by houses 10-3/4-9); for rays once per ray of its sign,
// weighted by the point weight times the ray's ratio. Scores (items 1..n) are
// the weights when `weighted`, else the counts, rounded half to even; an item
// is Weak when its share is below low / n and Strong when it is at least
// high / n (Strong wins). A total of 0 gives every share 0.
struct BalanceResult {
    std::vector<int> scores;   // 1..n (element 0 unused)
    std::vector<int> emphasis; // 1..n
};
BalanceResult BalanceScores(int slot, int infoType, int n, bool weighted, float low, float high);

// The text of a balance topic of InterpTopic's first chart for the current
// info type: "Scores: " line, then per emphasised item its heading (name and
// emphasis word, or name and "Empty" for an empty sign or house, in
// capitals) and the file text of `category` with items (item, emphasis);
// "The <label>s are balanced in this chart." when none is emphasised. File
// texts are left as read (tags and all); the caller prepares them.
std::string BalanceText(int slot, int infoType, int category, int n, int descriptor,
                        const std::vector<std::string>& itemNames, const std::string& labelWord);

} // namespace zn
