// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/search/criteria_text.h"
#include "calc/search/search_criteria.h"

namespace zn {

struct AspectSet;

// The enabled states of the criteria editor's list and file buttons.
struct ListButtonStates {
    bool clear = false, remove = false, andOr = false, negate = false, brackets = false,
         replace = false, save = false, search = true;
    bool fileAdd = false, fileRemove = false, fileClear = false;
    friend bool operator==(const ListButtonStates&, const ListButtonStates&) = default;
};

// lines: conditions listed; selected: the highlighted line (0-based, -1
// none); fileOption 2 lists its own files, of which there are fileCount.
ListButtonStates ListButtonStatesFor(int lines, int selected, int fileOption, int fileCount);

// The nesting level of each condition (0-based): the openings of conditions
// 1..i and the closings of 1..i-1.
std::vector<int> NestingLevels(const SearchCriteria& criteria);

// Repairs the bracket counts: closings that would take the level below zero
// are dropped, brackets left open close at the last condition, and pairs that
// enclose the whole list go (all of them for a single condition).
void NormaliseBrackets(SearchCriteria& criteria);

// Adds or removes a pair of brackets around conditions first..last (1-based),
// then normalises. A run of one is left alone; the whole list and runs at
// varying levels are refused with a message. True when the counts changed.
bool ToggleBrackets(SearchCriteria& criteria, int first, int last);

// The brackets button: ToggleBrackets for every run of selected lines.
void ToggleSelectedBrackets(SearchCriteria& criteria, const std::vector<bool>& selected);

// The And/Or button: AND becomes OR, OR and XOR become AND and OR.
void FlipSelectedJoiners(SearchCriteria& criteria, const std::vector<bool>& selected);
// The Not button.
void FlipSelectedNegation(SearchCriteria& criteria, const std::vector<bool>& selected);

// Deletes condition index (0-based): its opening brackets go to the next
// condition, its closing ones to the previous (dropped where there is none).
// The line to highlight afterwards (-1 for an empty list).
int DeleteCondition(SearchCriteria& criteria, int index);

// Appends a condition; false at 32767 conditions.
bool AppendCondition(SearchCriteria& criteria, const SearchCriterion& criterion);

// The list's lines, each with its joiner word.
std::vector<std::string> ConditionLines(const SearchCriteria& criteria,
                                        const SearchTextGlyphs& glyphs);

// Whether every aspect condition (types 1 and 3) can be matched in a newly
// chosen aspect set; the codes that name no aspect of a set (below 1) do.
bool AspectConditionsMatch(const SearchCriteria& criteria, const AspectSet& present,
                           const AspectSet& chosen);
// The last two aspects of a set keep their places when the count changes:
// present count n becomes the chosen count m, n - 1 becomes m - 1. The
// 0-based positions of the conditions renumbered.
std::vector<int> RenumberLastAspects(SearchCriteria& criteria, int presentCount, int chosenCount);

// Conditions read from a file: the count kept to the list and the brackets
// normalised.
void TakeLoadedConditions(SearchCriteria& criteria);

} // namespace zn
