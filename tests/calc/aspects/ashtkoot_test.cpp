// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <deque>

#include "calc/aspects/ashtkoot.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/tables/builtin_tables.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Answers the partner question from a script; an empty script cancels.
class ScriptedGenderAsker : public PartnerGenderAsker {
  public:
    // Hands out the scripted pairs front first and ignores the two numbers it is given.
    bool Ask(int, int, std::string& gender1, std::string& gender2) override
    {
        // Counted before the script is looked at, so a cancelled question counts as asked too.
        ++asked;
        if (answers.empty())
            return false;
        gender1 = answers.front().first;
        gender2 = answers.front().second;
        answers.pop_front();
        return true;
    }
    std::deque<std::pair<std::string, std::string>> answers;
    int asked = 0;
};

// Each test starts from reset program state with the tables filled and its own asker installed.
// The fixture shares that asker, so a test can load answers before the call and read the count
// after it.
class Ashtkoot : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitBuiltinTables();
        InitAshtkootTables();
        asker = std::make_shared<ScriptedGenderAsker>();
        InstallPartnerGenderAsker(asker);
    }
    void TearDown() override { test::ResetProgramState(); }

    // Chart slots 1 and 2 with their event types and Moons.
    void Charts(int type1, int type2)
    {
        // Gives ids 101 and 102 and years 1971 and 1972, different for each slot, so that a
        // mixed-up partner shows in the results.
        for (int slot : {1, 2}) {
            ClearChartSlot(slot);
            ChartSlot(slot).ChartId = static_cast<std::int16_t>(100 + slot);
            ChartSlot(slot).Chart.Details.Name = slot == 1 ? "First" : "Second";
            ChartSlot(slot).Chart.Details.DateTime.year = static_cast<std::int16_t>(1970 + slot);
        }
        ChartSlot(1).Chart.EventType = static_cast<std::uint8_t>(type1);
        ChartSlot(2).Chart.EventType = static_cast<std::uint8_t>(type2);
        ChartSlot(1).Longitude[ptMoon] = 5;   // Aries 5
        ChartSlot(2).Longitude[ptMoon] = 220; // Scorpio 10
    }
    std::shared_ptr<ScriptedGenderAsker> asker;
};

// The values the tests store in Chart.EventType. EventTypeNames is indexed one higher, so etMale
// has its name at 2.
enum EventType { etUnspecified = 0, etMale = 1, etFemale = 2, etEvent = 3 };

// One row of the gender matrix: the two event types, the scripted answers and what must come of
// them.
struct GenderCase {
    const char* name;
    int type1, type2;
    std::vector<std::pair<std::string, std::string>> answers;
    // Whether the question must be put at all; the test turns it into a count of 1 or 0.
    bool asked;
    // The expected return value, false when the question is cancelled.
    bool settled;
    const char* male;   // chart name entered as the male partner, "" none
    const char* female; // and as the female partner
};
void PrintTo(const GenderCase& c, std::ostream* os)
{
    *os << c.name;
}
class GenderSettling : public Ashtkoot, public ::testing::WithParamInterface<GenderCase> {};

// Checks the return value, the number of questions and the record together, so a case fails if the
// right partners come from a needless question.
TEST_P(GenderSettling, EntersEachChartWithItsGender)
{
    const GenderCase& c = GetParam();
    Charts(c.type1, c.type2);
    asker->answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(SettleAshtkootGenders(1, 2), c.settled);
    EXPECT_EQ(asker->asked, c.asked ? 1 : 0);
    // After a cancelled question both names are expected to be empty.
    EXPECT_EQ(AshtkootRecord.Male.ChartName, c.male);
    EXPECT_EQ(AshtkootRecord.Female.ChartName, c.female);
}

// One known gender settles the other without a question: with an event first and a male second,
// the second stays male and the first becomes the female partner. Two equal genders, or none
// known, lead to one question. Where both answers are Female, the first chart keeps Female and the
// second becomes the male, so Second is entered as male and First as female.
INSTANTIATE_TEST_SUITE_P(
    Matrix, GenderSettling,
    ::testing::Values(
        GenderCase{"male and female", etMale, etFemale, {}, false, true, "First", "Second"},
        GenderCase{
            "female and male keep their own", etFemale, etMale, {}, false, true, "Second", "First"},
        GenderCase{"event and male", etEvent, etMale, {}, false, true, "Second", "First"},
        GenderCase{
            "male and unspecified", etMale, etUnspecified, {}, false, true, "First", "Second"},
        GenderCase{
            "unspecified and female", etUnspecified, etFemale, {}, false, true, "First", "Second"},
        GenderCase{
            "two males ask", etMale, etMale, {{"Female", "Male"}}, true, true, "Second", "First"},
        GenderCase{"two females asked and cancelled", etFemale, etFemale, {}, true, false, "", ""},
        GenderCase{"neither asks",
                   etEvent,
                   etUnspecified,
                   {{"Male", "Female"}},
                   true,
                   true,
                   "First",
                   "Second"},
        GenderCase{"the same answer twice makes the second the opposite",
                   etUnspecified,
                   etUnspecified,
                   {{"Female", "Female"}},
                   true,
                   true,
                   "Second",
                   "First"}),
    test::NameOfCase{});

TEST_F(Ashtkoot, GenderWordsIgnoreCaseAndBlanks)
{
    // The second chart is an event, which has no gender, hence the empty word expected for it.
    Charts(etMale, etEvent);
    EventTypeNames[etMale + 1] = "  mAlE "; // names are 1-based
    EXPECT_EQ(ChartGenderWord(1), "MALE");
    EXPECT_EQ(ChartGenderWord(2), "");
}

TEST_F(Ashtkoot, PartnerFieldsFromTheChart)
{
    // Longitude 5 lies in the first sign at 5.00. Longitude 220 is 7 x 30 + 10, so it lies in the
    // eighth sign at 10.00. The record holds all of these as text.
    Charts(etMale, etFemale);
    ASSERT_TRUE(SettleAshtkootGenders(1, 2));
    EXPECT_EQ(AshtkootRecord.Male.MoonDegree, "5.00");
    EXPECT_EQ(AshtkootRecord.Male.MoonSign, "1");
    EXPECT_EQ(AshtkootRecord.Male.BirthYear, "1971");
    EXPECT_EQ(AshtkootRecord.Male.ChartId, "101");
    EXPECT_EQ(AshtkootRecord.Female.MoonDegree, "10.00");
    EXPECT_EQ(AshtkootRecord.Female.MoonSign, "8");
}

// Male Moon Aries 5: Ashwini (tara 1, Horse, Deva, Adi), Vaishya, quadruped,
// Mars. Female Moon Scorpio 10: Anuradha, nakshatra 17 (tara 8, Hare, Deva,
// Madhya), Brahmin, Keeta, Mars. Varna 0 (Brahmin is below Vaishya), Vasya
// 2, Tara 1.5 + 1.5, Yoni 3, Graha Maitri 5, Gana 6, Rasi 0 (Scorpio is the
// 8th from Aries), Nadi 8: 27.
TEST_F(Ashtkoot, ScoresOfAPair)
{
    Charts(etMale, etFemale);
    ASSERT_TRUE(SettleAshtkootGenders(1, 2));
    const std::optional<double> total = ScoreAshtkoot();
    ASSERT_TRUE(total);
    EXPECT_EQ(*total, 27);
    // The score texts of rows 1 to 8, which stand in column 3 of KootaTable. The array counts from
    // 0, hence k - 1 below; the two halves of Tara appear as one 3.
    const char* scores[] = {"0", "2", "3", "3", "5", "6", "0", "8"};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(KootaTable[k][3], scores[k - 1]) << KootaTable[k][0];
    EXPECT_EQ(AshtkootRecord.Male.Yoni, "Horse");
    EXPECT_EQ(AshtkootRecord.Female.Yoni, "Hare");
    EXPECT_EQ(AshtkootRecord.Female.Nakshatra, "Anuradha");
    EXPECT_EQ(AshtkootRecord.Male.Varna, "Vaishya");
    EXPECT_EQ(AshtkootRecord.Female.Nadi, "Madhya");

    // The other way round the yoni table is not symmetric: male Hare with
    // female Horse scores 1.
    std::swap(AshtkootRecord.Male, AshtkootRecord.Female);
    // Scoring works from the record alone, so swapping the partners there is enough and the
    // genders need not be settled again.
    ASSERT_TRUE(ScoreAshtkoot());
    EXPECT_EQ(KootaTable[4][3], "1");
}

// The record is filled by hand, without charts. Sign 3 begins at 60, so the Moons stand at 67 and
// 69.5, both inside the sixth nakshatra, which runs from 66.67 to 80. Row 8 (Nadi) then gives
// nothing, while row 4 (Yoni) gives 4 and row 7 (Rasi) gives 7.
TEST_F(Ashtkoot, SameNakshatraGivesNadiNoneAndYoniFull)
{
    AshtkootRecord.Male.MoonSign = AshtkootRecord.Female.MoonSign = "3";
    AshtkootRecord.Male.MoonDegree = "7.00";
    AshtkootRecord.Female.MoonDegree = "9.50";
    ASSERT_TRUE(ScoreAshtkoot());
    EXPECT_EQ(AshtkootRecord.Male.Nakshatra, AshtkootRecord.Female.Nakshatra);
    EXPECT_EQ(KootaTable[8][3], "0");
    EXPECT_EQ(KootaTable[4][3], "4");
    EXPECT_EQ(KootaTable[7][3], "7");
}

// Pins the edge of the rule: exactly 15.00 still counts as the first half and 15.01 as the second.
// The two halves fall in different Vasya classes, so row 2 gives 0.5 although the sign is the
// same.
TEST_F(Ashtkoot, SagittariusBeyondFifteenDegreesIsQuadruped)
{
    AshtkootRecord.Male.MoonSign = AshtkootRecord.Female.MoonSign = "9";
    AshtkootRecord.Male.MoonDegree = "15.00";
    AshtkootRecord.Female.MoonDegree = "15.01";
    ASSERT_TRUE(ScoreAshtkoot());
    EXPECT_EQ(AshtkootRecord.Male.Vasya, "BiPed/Dwipada");
    EXPECT_EQ(AshtkootRecord.Female.Vasya, "Quadruped/Chatushpada");
    EXPECT_EQ(KootaTable[2][3], "0.5");
}

TEST_F(Ashtkoot, AMissingPartnerCannotBeComputedRatherThanScoringZero)
{
    Charts(etMale, etEvent);
    SetAshtkootPartner(1, true, "");
    EXPECT_FALSE(ScoreAshtkoot());
    // The score cells must be blank, since a "0" would read as a real score.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(KootaTable[k][3], "");
    // Signs count from 1 to 12, so 13 must be refused even beside a valid degree.
    AshtkootRecord.Female.MoonSign = "13";
    AshtkootRecord.Female.MoonDegree = "1.00";
    EXPECT_FALSE(ScoreAshtkoot());
}

} // namespace
} // namespace zn
