// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/condition_list_model.h"

#include <algorithm>

#include "calc/aspects/aspect_set.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Edits a list of search conditions in place, and works out the nesting, text lines and button
// states shown for it. Nesting is held as one signed number per condition: positive opens that
// many brackets before it, negative closes that many after it. Toggling brackets and taking loaded
// conditions both end in NormaliseBrackets, which restores the balance. Loops here are bounded by
// the smaller of Count and the vector's length, so a Count that is too large cannot index past the
// end.
int CountOf(const SearchCriteria& criteria)
{
    return std::min<int>(criteria.Count, static_cast<int>(criteria.Criteria.size()));
}

// The range test must come first, as it keeps codes outside 1..Count from reaching Record.
bool InUse(const AspectSet& set, int code)
{
    return code >= 1 && code <= set.Count && set.Record(code).Enabled;
}

} // namespace

ListButtonStates ListButtonStatesFor(int lines, int selected, int fileOption, int fileCount)
{
    ListButtonStates s;
    const bool any = lines > 0;
    s.clear = any;
    s.remove = selected >= 0 && any;
    // The first line has no condition before it to be joined to, so position 0 does not enable
    // this button.
    s.andOr = selected > 0 && any;
    s.negate = any;
    s.brackets = lines > 1;
    s.replace = any;
    s.save = any;
    s.search = true;
    s.fileAdd = fileOption == 2;
    // Relies on fileAdd being set just above: removing needs file option 2 as well as at least one
    // file.
    s.fileRemove = fileCount >= 1 && s.fileAdd;
    s.fileClear = s.fileRemove;
    return s;
}

std::vector<int> NestingLevels(const SearchCriteria& criteria)
{
    const int n = CountOf(criteria);
    std::vector<int> levels(static_cast<size_t>(n), 0);
    int level = 0;
    for (int i = 0; i < n; ++i) {
        const int count = criteria.Criteria[static_cast<size_t>(i)].Brackets;
        // Openings count before the level is stored and closings after it, so a condition that
        // closes a bracket still lies inside it. Counts 1, 0, -1, 0 give levels 1, 1, 1, 0.
        if (count > 0)
            level += count;
        levels[static_cast<size_t>(i)] = level;
        if (count < 0)
            level += count;
    }
    return levels;
}

void NormaliseBrackets(SearchCriteria& criteria)
{
    const int n = CountOf(criteria);
    if (n == 0)
        return;
    auto bracket = [&criteria](int i) -> std::int16_t& {
        return criteria.Criteria[static_cast<size_t>(i)].Brackets;
    };
    int level = 0;
    for (int i = 0; i < n; ++i) {
        const int count = bracket(i);
        level += count;
        if (level < 0) {
            // The level is negative here, so subtracting it drops just the surplus closings. With
            // counts 1, -2 the level reaches -1, and -2 becomes -1.
            bracket(i) = static_cast<std::int16_t>(count - level);
            level = 0;
        }
    }
    // Whatever is still open closes at the last condition, so from here on the counts add up to
    // zero. The stripping of outer pairs below depends on that.
    if (level > 0)
        bracket(n - 1) = static_cast<std::int16_t>(bracket(n - 1) - level);
    if (n == 1) {
        bracket(0) = 0;
        return;
    }
    // A pair opened at the first condition that closes only at the last
    // encloses the whole list: it says nothing.
    for (;;) {
        // Each pass strips one outer pair, so double brackets around the whole list take two
        // passes. The loop ends because bracket(0) drops by one each time.
        if (bracket(0) <= 0 || bracket(n - 1) >= 0)
            return;
        int running = 0;
        for (int i = 0; i < n - 1; ++i) {
            running += bracket(i);
            // Level zero before the last condition means the first bracket has already closed, so
            // the outer brackets are not one pair. Counts 1, -1, 1, -1 stop here at the second
            // condition and stay as they are.
            if (running <= 0)
                return;
        }
        bracket(0) = static_cast<std::int16_t>(bracket(0) - 1);
        bracket(n - 1) = static_cast<std::int16_t>(bracket(n - 1) + 1);
    }
}

bool ToggleBrackets(SearchCriteria& criteria, int first, int last)
{
    const int n = CountOf(criteria);
    if (first == last || first < 1 || last > n || first > last)
        return false;
    // NormaliseBrackets would strip a pair around the whole list straight away, so it is refused
    // with a message instead.
    if (first == 1 && last == n) {
        ShowMessage("Cannot apply brackets because all records are selected.", msg::Critical,
                    "Cannot apply");
        return false;
    }
    const std::vector<int> levels = NestingLevels(criteria);
    // Only a level below that of the first selected condition is refused, since the run would then
    // reach out of a bracket it began in. Deeper levels are accepted: they are groups nested
    // within the run. With levels 1, 1, 0, selecting 2..3 is refused.
    for (int i = first + 1; i <= last; ++i)
        if (levels[static_cast<size_t>(i - 1)] < levels[static_cast<size_t>(first - 1)]) {
            ShowMessage("Cannot apply or remove brackets because selected records are at varying "
                        "levels of nesting.",
                        msg::Critical, "Cannot apply");
            return false;
        }
    std::int16_t& a = criteria.Criteria[static_cast<size_t>(first - 1)].Brackets;
    std::int16_t& b = criteria.Criteria[static_cast<size_t>(last - 1)].Brackets;
    // A run that opens at its first condition and closes at its last loses one pair; any other run
    // gains one. Both ends change together, so the sum of the counts stays the same.
    if (a > 0 && b < 0) {
        --a;
        ++b;
    } else {
        ++a;
        --b;
    }
    NormaliseBrackets(criteria);
    return true;
}

void ToggleSelectedBrackets(SearchCriteria& criteria, const std::vector<bool>& selected)
{
    const int n = CountOf(criteria);
    if (n == 0)
        return;
    int start = 0;
    // Runs one step past the last condition, where nothing counts as selected, so that a run
    // reaching the end is also closed. With conditions 2 and 3 of 3 selected, step 4 toggles 2..3.
    for (int i = 1; i <= n + 1; ++i) {
        const bool on = i <= n && i - 1 < static_cast<int>(selected.size()) &&
                        selected[static_cast<size_t>(i - 1)];
        if (on && start == 0)
            start = i;
        if (!on && start != 0) {
            ToggleBrackets(criteria, start, i - 1);
            start = 0;
        }
    }
}

void FlipSelectedJoiners(SearchCriteria& criteria, const std::vector<bool>& selected)
{
    const int n = CountOf(criteria);
    for (int i = 0; i < n && i < static_cast<int>(selected.size()); ++i)
        if (selected[static_cast<size_t>(i)]) {
            std::int16_t& joiner = criteria.Criteria[static_cast<size_t>(i)].AndWithPrevious;
            // Stored values are -1 for AND and 0 for OR. Any other value becomes 0, so this button
            // cannot bring XOR back.
            joiner = static_cast<std::int16_t>(joiner == -1 ? 0 : joiner == 0 ? -1 : 0);
        }
}

void FlipSelectedNegation(SearchCriteria& criteria, const std::vector<bool>& selected)
{
    const int n = CountOf(criteria);
    for (int i = 0; i < n && i < static_cast<int>(selected.size()); ++i)
        if (selected[static_cast<size_t>(i)]) {
            std::int16_t& negate = criteria.Criteria[static_cast<size_t>(i)].Negate;
            negate = negate != 0 ? 0 : -1;
        }
}

int DeleteCondition(SearchCriteria& criteria, int index)
{
    const int n = CountOf(criteria);
    if (index < 0 || index >= n)
        return n > 0 ? 0 : -1;
    // The brackets must move before the erase, while the neighbours can still be found by index.
    // Adding the counts lets an emptied pair vanish: deleting the first of 1, -1 leaves the other
    // with 0.
    const int count = criteria.Criteria[static_cast<size_t>(index)].Brackets;
    if (count > 0 && index + 1 < n)
        criteria.Criteria[static_cast<size_t>(index) + 1].Brackets = static_cast<std::int16_t>(
            criteria.Criteria[static_cast<size_t>(index) + 1].Brackets + count);
    else if (count < 0 && index > 0)
        criteria.Criteria[static_cast<size_t>(index - 1)].Brackets = static_cast<std::int16_t>(
            criteria.Criteria[static_cast<size_t>(index - 1)].Brackets + count);
    criteria.Criteria.erase(criteria.Criteria.begin() + index);
    criteria.Count = static_cast<std::int16_t>(n - 1);
    if (criteria.Count == 0)
        return -1;
    // Highlights the line before the deleted one, or the new first line when the first was
    // deleted.
    return std::max(index - 1, 0);
}

bool AppendCondition(SearchCriteria& criteria, const SearchCriterion& criterion)
{
    if (criteria.Count >= 32767)
        return false;
    // Cuts off entries beyond Count first, so the new condition directly follows the last counted
    // one.
    criteria.Criteria.resize(static_cast<size_t>(CountOf(criteria)));
    criteria.Criteria.push_back(criterion);
    criteria.Count = static_cast<std::int16_t>(criteria.Criteria.size());
    return true;
}

std::vector<std::string> ConditionLines(const SearchCriteria& criteria,
                                        const SearchTextGlyphs& glyphs)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= CountOf(criteria); ++i)
        lines.push_back(CriterionLineText(criteria, i, true, glyphs));
    return lines;
}

bool AspectConditionsMatch(const SearchCriteria& criteria, const AspectSet& present,
                           const AspectSet& chosen)
{
    const int oldCount = present.Count;
    const int newCount = chosen.Count;
    for (int i = 0; i < CountOf(criteria); ++i) {
        const SearchCriterion& c = criteria.Criteria[static_cast<size_t>(i)];
        if (c.Type != sctAspect && c.Type != sctAtPosition)
            continue;
        const int code = c.Operand;
        if (code < 1)
            continue;
        if (code <= 24) {
            if (!InUse(chosen, code))
                return false;
        } else if (code == oldCount - 1) {
            if (!InUse(chosen, newCount - 1))
                return false;
        } else if (code == oldCount) {
            if (!InUse(chosen, newCount))
                return false;
        }
    }
    return true;
}

std::vector<int> RenumberLastAspects(SearchCriteria& criteria, int presentCount, int chosenCount)
{
    std::vector<int> changed;
    if (presentCount == chosenCount)
        return changed;
    for (int i = 0; i < CountOf(criteria); ++i) {
        SearchCriterion& c = criteria.Criteria[static_cast<size_t>(i)];
        if (c.Type != sctAspect && c.Type != sctAtPosition)
            continue;
        // The else-if chain changes a condition at most once. Going from 26 to 27 aspects, code 25
        // becomes 26 and is not then taken for the old 26.
        if (c.Operand == presentCount)
            c.Operand = static_cast<std::int16_t>(chosenCount);
        else if (c.Operand == presentCount - 1)
            c.Operand = static_cast<std::int16_t>(chosenCount - 1);
        else
            continue;
        changed.push_back(i);
    }
    return changed;
}

void TakeLoadedConditions(SearchCriteria& criteria)
{
    // Makes the vector exactly Count long before the brackets are repaired: extra entries go, and
    // default conditions fill any shortfall.
    criteria.Criteria.resize(static_cast<size_t>(std::max<int>(criteria.Count, 0)));
    NormaliseBrackets(criteria);
}

} // namespace zn
