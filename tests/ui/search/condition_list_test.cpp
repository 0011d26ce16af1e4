// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/condition_list_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/search/criteria_file.h"
#include "ui/search/search_test_env.h"

namespace zn {
namespace {

// These tests check the functions that edit a list of search conditions, mostly through tables of
// bracket counts before and after a call. A positive count opens that many brackets before its
// condition and a negative one closes that many after it, so {1, 1, -2} reads (A (B C)).
// WithBrackets builds a list from such counts and Counts reads them back. The rest covers joiners,
// negation, deletion, button states and the renumbering of aspects when the aspect set changes.
// Refusals are read from the recorded messages.
class ConditionListTest : public test::SearchWindowTest {};

// Count is stored apart from the vector and has to agree with its size, so it is set here once all
// conditions are in.
SearchCriteria WithBrackets(const std::vector<int>& counts)
{
    SearchCriteria criteria;
    for (int count : counts) {
        SearchCriterion c;
        c.Brackets = static_cast<std::int16_t>(count);
        criteria.Criteria.push_back(c);
    }
    criteria.Count = static_cast<std::int16_t>(counts.size());
    return criteria;
}

// This reads the vector and not Count, so a test that cares about Count has to check it
// separately.
std::vector<int> Counts(const SearchCriteria& criteria)
{
    std::vector<int> counts;
    for (const SearchCriterion& c : criteria.Criteria)
        counts.push_back(c.Brackets);
    return counts;
}

TEST_F(ConditionListTest, BracketToggles)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        int first, last;
        std::vector<int> after;
        const char* message; // nullptr: none
    };
    // First and last are numbered from 1 and both are included. In "varying levels" condition 3 is
    // inside a group and 4 is outside, so no pair can go round them. In "outer pair" A (B C) D
    // becomes (A (B C)) D, so the closing count of the third condition grows from -1 to -2. A run
    // of one changes nothing and shows no message.
    const std::vector<Case> cases = {
        {"add around 1-2", {0, 0, 0}, 1, 2, {1, -1, 0}, nullptr},
        {"remove around 1-2", {1, -1, 0}, 1, 2, {0, 0, 0}, nullptr},
        {"whole list",
         {0, 0, 0},
         1,
         3,
         {0, 0, 0},
         "Cannot apply brackets because all records are selected."},
        {"two conditions",
         {0, 0},
         1,
         2,
         {0, 0},
         "Cannot apply brackets because all records are selected."},
        {"varying levels",
         {0, 1, -1, 0},
         3,
         4,
         {0, 1, -1, 0},
         "Cannot apply or remove brackets because selected records are at varying levels of "
         "nesting."},
        {"outer pair", {0, 1, -1, 0}, 1, 3, {1, 1, -2, 0}, nullptr},
        {"a run of one", {0, 0, 0}, 2, 2, {0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        // All cases share one message recorder, so it is emptied before each for the count of one
        // below to hold.
        messages->Clear();
        SearchCriteria criteria = WithBrackets(c.before);
        ToggleBrackets(criteria, c.first, c.last);
        EXPECT_EQ(Counts(criteria), c.after) << c.name;
        if (c.message == nullptr) {
            EXPECT_TRUE(messages->shown.empty()) << c.name;
        } else {
            ASSERT_EQ(messages->shown.size(), 1u) << c.name;
            EXPECT_EQ(messages->Last().text, c.message);
            EXPECT_EQ(messages->Last().title, "Cannot apply");
        }
    }
}

TEST_F(ConditionListTest, NormalisingRepairsCounts)
{
    struct Case {
        const char* name;
        std::vector<int> before, after;
    };
    // A pair round the whole list groups nothing and is taken off, so (A (B C)) becomes A (B C).
    // In {1, -1, 1, -1} the first bracket closes at the second condition, so although the list
    // starts with an opening and ends with a closing, no pair spans it and both groups stay.
    const std::vector<Case> cases = {
        {"excess closing dropped", {0, -2, 0}, {0, 0, 0}},
        {"open brackets closed at the end", {0, 1, 0, 0}, {0, 1, 0, -1}},
        {"whole-list pair removed", {1, 0, -1}, {0, 0, 0}},
        {"inner group kept", {1, 1, -2}, {0, 1, -1}},
        {"single condition", {2}, {0}},
        {"two groups kept", {1, -1, 1, -1}, {1, -1, 1, -1}},
    };
    for (const Case& c : cases) {
        SearchCriteria criteria = WithBrackets(c.before);
        NormaliseBrackets(criteria);
        EXPECT_EQ(Counts(criteria), c.after) << c.name;
    }
}

TEST_F(ConditionListTest, ConditionsFromAFileKeepTheirInnerGroup)
{
    // (A (B C)) as a criteria file holds it.
    const SearchCriteria written = WithBrackets({1, 1, -2});
    SearchCriteria read;
    // The conditions go through the file's bytes in memory. TakeLoadedConditions then removes the
    // outer pair, which spans the whole list, and must leave the inner one.
    ASSERT_TRUE(DecodeCriteriaFile(CriteriaFileBytes(written), read, "standard"));
    TakeLoadedConditions(read);
    EXPECT_EQ(Counts(read), (std::vector<int>{0, 1, -1}));
}

TEST_F(ConditionListTest, SelectedRunsAreBracketedSeparately)
{
    SearchCriteria criteria = WithBrackets({0, 0, 0, 0, 0});
    // The unselected third condition splits the selection into two runs, and each gets its own
    // pair. A single pair from the first to the last selected condition would span the whole list.
    ToggleSelectedBrackets(criteria, {true, true, false, true, true});
    EXPECT_EQ(Counts(criteria), (std::vector<int>{1, -1, 0, 1, -1}));
}

TEST_F(ConditionListTest, JoinersAndNegation)
{
    SearchCriteria criteria = WithBrackets({0, 0, 0, 0});
    // The joiner is -1 for AND and 0 for OR. The value 1 is also shown as OR in the list.
    criteria.Criteria[1].AndWithPrevious = -1;
    criteria.Criteria[2].AndWithPrevious = 0;
    criteria.Criteria[3].AndWithPrevious = 1; // exclusive OR from a file
    const std::vector<std::string> before = ConditionLines(criteria, {});
    EXPECT_EQ(before[3].substr(0, 3), "OR\t");
    // Flipping swaps -1 and 0, while 1 becomes 0, so the last line reads OR both before and after.
    // The first condition is left out because it has nothing before it to join.
    FlipSelectedJoiners(criteria, {false, true, true, true});
    EXPECT_EQ(criteria.Criteria[1].AndWithPrevious, 0);
    EXPECT_EQ(criteria.Criteria[2].AndWithPrevious, -1);
    EXPECT_EQ(criteria.Criteria[3].AndWithPrevious, 0);
    EXPECT_EQ(ConditionLines(criteria, {})[3].substr(0, 3), "OR\t");
    FlipSelectedNegation(criteria, {true, false, false, false});
    EXPECT_EQ(criteria.Criteria[0].Negate, -1);
    EXPECT_EQ(ConditionLines(criteria, {})[0].substr(0, 9), "FIND\tNot ");
}

TEST_F(ConditionListTest, DeletionCarriesItsBrackets)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        int index;
        std::vector<int> after;
        int highlighted;
    };
    // The index counts from 0, unlike the range in ToggleBrackets. Openings move to the next
    // condition: deleting the first of {2, 0, -2} gives {2, -2}. Closings move to the previous
    // one, and brackets with no neighbour to take them are dropped. The highlight stays at the
    // same index, or goes to the new last condition, or is -1 when the list is empty.
    const std::vector<Case> cases = {
        {"openings to the next", {2, 0, -2}, 0, {2, -2}, 0},
        {"closings to the previous", {0, 1, 0, -1}, 3, {0, 1, -1}, 2},
        {"openings past the end dropped", {0, 0, 1}, 2, {0, 0}, 1},
        {"closings past the start dropped", {-1, 0}, 0, {0}, 0},
        {"last condition", {0}, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SearchCriteria criteria = WithBrackets(c.before);
        EXPECT_EQ(DeleteCondition(criteria, c.index), c.highlighted) << c.name;
        EXPECT_EQ(Counts(criteria), c.after) << c.name;
        EXPECT_EQ(criteria.Count, static_cast<int>(c.after.size())) << c.name;
    }
}

TEST_F(ConditionListTest, ButtonStates)
{
    struct Case {
        int lines, selected, option, files;
        ListButtonStates want;
    };
    // Replace and save are expected to follow clear, and clearing the files follows removing one,
    // so seven flags describe the whole state.
    auto states = [](bool clear, bool remove, bool andOr, bool negate, bool brackets, bool fileAdd,
                     bool fileRemove) {
        ListButtonStates s;
        s.clear = clear;
        s.remove = remove;
        s.andOr = andOr;
        s.negate = negate;
        s.brackets = brackets;
        s.replace = s.save = clear;
        s.fileAdd = fileAdd;
        s.fileRemove = s.fileClear = fileRemove;
        return s;
    };
    const std::vector<Case> cases = {
        {0, -1, 0, 0, states(false, false, false, false, false, false, false)},
        {1, 0, 0, 0, states(true, true, false, true, false, false, false)},
        {3, -1, 2, 0, states(true, false, false, true, true, true, false)},
        {3, 2, 2, 1, states(true, true, true, true, true, true, true)},
        {2, 1, 1, 4, states(true, true, true, true, true, false, false)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListButtonStatesFor(c.lines, c.selected, c.option, c.files), c.want)
            << c.lines << " " << c.selected << " " << c.option;
}

TEST_F(ConditionListTest, AspectSetChangeRenumbersTheLastTwoAspects)
{
    AspectSet present;
    MakeStandardAspectSet(present);
    ASSERT_EQ(present.Count, 26);
    for (int n = 1; n <= 26; ++n)
        present.Record(n).Enabled = true;
    // The chosen set is a copy cut to 20 aspects, so its first 20 records are the same as in the
    // present set.
    AspectSet chosen = present;
    chosen.Count = 20;
    SearchCriteria criteria;
    for (auto [type, code] :
         {std::pair{sctAspect, 26}, std::pair{sctAtPosition, 25}, std::pair{sctAspect, -3},
          std::pair{sctAspect, 3}, std::pair{sctAtPosition, 0}, std::pair{sctAspect, -5},
          std::pair{sctInSign, 26}}) {
        SearchCriterion c;
        c.Type = type;
        c.Operand = static_cast<std::int16_t>(code);
        AppendCondition(criteria, c);
    }
    EXPECT_TRUE(AspectConditionsMatch(criteria, present, chosen));
    // The last two aspects keep their distance from the end of the set: 26 of 26 becomes 20 of 20,
    // and 25 becomes 19. The result lists the changed conditions by index from 0. Generic codes,
    // aspect 3 and the In Sign condition with operand 26 stay as they are.
    EXPECT_EQ(RenumberLastAspects(criteria, 26, 20), (std::vector<int>{0, 1}));
    std::vector<int> codes;
    for (const SearchCriterion& c : criteria.Criteria)
        codes.push_back(c.Operand);
    EXPECT_EQ(codes, (std::vector<int>{20, 19, -3, 3, 0, -5, 26}));

    // An aspect the chosen set has switched off cannot be matched.
    chosen.Record(3).Enabled = false;
    // The fourth condition uses aspect 3, so switching that off in the chosen set is enough to
    // fail the match.
    EXPECT_FALSE(AspectConditionsMatch(criteria, present, chosen));
    // The same set again matches and renumbers nothing.
    EXPECT_TRUE(AspectConditionsMatch(criteria, present, present));
    EXPECT_TRUE(RenumberLastAspects(criteria, 26, 26).empty());
}

} // namespace
} // namespace zn
