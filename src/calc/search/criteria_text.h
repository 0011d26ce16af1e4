// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "calc/search/search_criteria.h"

namespace zn {

struct AspectSet;

// What the texts take from the glyph set and the search, handed in by the
// window that shows them: the text of a point 1..99 and of a sign 1..12 in
// the glyph set, and the aspect set whose glyphs name specific aspects
// (nullptr: the search's own aspect set).
struct SearchTextGlyphs {
    std::function<std::string(int)> point;
    std::function<std::string(int)> sign;
    const AspectSet* aspects = nullptr;
    // How a window writes a plain number of the program's form ("1.5"), as
    // its number boxes do; empty: as the program writes it, with '.'.
    std::function<std::string(const std::string&)> number;
};

// A point code with its modifier: "Sun", "10th Cusp", "Almuten of 10th Cusp".
// A code that stands for nothing gives the modifier's words alone.
std::string PointCodeText(std::int16_t code, std::int32_t modifier, const SearchTextGlyphs& glyphs);

// An aspect code with its mode: " Any Applying Aspect", " Radix Angle",
// " " + the aspect's glyph.
std::string AspectOperandText(std::int16_t code, std::int32_t mode, const SearchTextGlyphs& glyphs);

// A position quantity's value: longitude as a zodiac position, right
// ascension and azimuth as plain degrees, the others signed; above 9 empty.
std::string QuantityValueText(double value, std::int32_t quantity);

// One criterion, its negation and radix words included, without brackets.
std::string CriterionText(const SearchCriterion& criterion, const SearchTextGlyphs& glyphs);

// Criterion number index (1-based) with its brackets; with the connector
// preceded by "FIND", "AND" or "OR" and a tab.
std::string CriterionLineText(const SearchCriteria& criteria, int index, bool withConnector,
                              const SearchTextGlyphs& glyphs);

// The whole list on one line, each criterion in brackets, and the radix chart
// when a criterion refers to it (read from its slot).
std::string CriteriaText(const SearchCriteria& criteria, const SearchTextGlyphs& glyphs);

} // namespace zn
