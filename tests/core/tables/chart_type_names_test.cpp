// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks how the numeric class, type and event codes of a chart become the words shown for it:
// short names, full texts, descriptions of a whole record, option words, titles and
// superimposition captions. Most checks are table-driven: a case struct holds the codes and the
// expected text, a parameterised fixture runs one test per case, and the case's name labels it.
// Those fixtures share this base, which fills the name tables the functions look words up in. The
// caption tests stand apart from it; the last one writes to the program settings and so resets the
// program state itself.
class ChartNamesEnv : public ::testing::Test {
  protected:
    // Being static, this runs once before the first test of a suite, not before each test. Each
    // suite built on this class runs it again, which just refills the same entries.
    static void SetUpTestSuite()
    {
        InitBuiltinTables();
        // The point names the cases use, as the vocabulary set-up fills them.
        PointNames[1] = "Moon";
        PointNames[3] = "Sun";
        PointNames[7] = "Mars";
    }
};

// The name becomes part of the test's name, so it must be unique within its list and made of
// letters and digits.
struct ShortNameCase {
    const char* name;
    int cls, type, event;
    const char* expected;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the
// struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const ShortNameCase& c, std::ostream* os)
{
    *os << c.name;
}

// The base already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChartTypeShortNameTest : public ChartNamesEnv,
                               public ::testing::WithParamInterface<ShortNameCase> {};

TEST_P(ChartTypeShortNameTest, Name)
{
    const auto& c = GetParam();
    EXPECT_EQ(ChartTypeShortName(c.cls, c.type, c.event), c.expected);
}

// Class 1 takes its word from the event, so event 2 gives "Female", while event 3 on a class 4
// return changes nothing. Classes 5 and 6 depend on the type instead: 15 is "Davison" but 3 is
// "Composite", and 71 stays "Harmonic" where 72 is "Analogue". All-zero codes fall back to
// "Natal".
INSTANTIATE_TEST_SUITE_P(Cases, ChartTypeShortNameTest,
                         ::testing::Values(ShortNameCase{"Progression", 2, 3, 0, "Progressed"},
                                           ShortNameCase{"TertiaryTrue", 15, 1, 0, "Progressed"},
                                           ShortNameCase{"FemaleNatal", 1, 1, 2, "Female"},
                                           ShortNameCase{"Unspecified", 1, 1, 0, "Natal"},
                                           ShortNameCase{"BadCodes", 0, 0, 0, "Natal"},
                                           ShortNameCase{"EventOnReturnIgnored", 4, 5, 3, "Return"},
                                           ShortNameCase{"Davison", 5, 15, 0, "Davison"},
                                           ShortNameCase{"Coalescent", 5, 37, 0, "Coalescent"},
                                           ShortNameCase{"Composite", 5, 3, 0, "Composite"},
                                           ShortNameCase{"LongEquivStaysHarmonic", 6, 71, 0,
                                                         "Harmonic"},
                                           ShortNameCase{"Analogue", 6, 72, 0, "Analogue"},
                                           ShortNameCase{"Contrascia", 7, 13, 0, "Contrascia"},
                                           ShortNameCase{"VanDam", 18, 1, 0, "van Dam"}),
                         test::NameOfCase{});

struct TypeTextCase {
    const char* name;
    const char* lead;
    int cls, type, phase;
    const char* expected;
};

void PrintTo(const TypeTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartTypeTextTest : public ChartNamesEnv,
                          public ::testing::WithParamInterface<TypeTextCase> {};

TEST_P(ChartTypeTextTest, Text)
{
    const auto& c = GetParam();
    EXPECT_EQ(ChartTypeText(c.lead, c.cls, c.type, c.phase), c.expected);
}

// A phase holds two points as hundreds and units: 307 is points 3 and 7, "Sun/Mars", while a plain
// 7 names one point and drops the word "Phase". The lead of a return must bring its own space
// ("2nd "), but a harmonic adds one after "5th". An unknown class gives "Natal Chart".
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartTypeTextTest,
    ::testing::Values(TypeTextCase{"SolarReturn", "", 4, 5, 0, "Solar Return"},
                      TypeTextCase{"LeadingText", "2nd ", 4, 6, 0, "2nd Lunar Return"},
                      TypeTextCase{"PhaseReturn", "", 4, 7, 307, "Sun/Mars Phase Return"},
                      TypeTextCase{"PointReturn", "", 4, 7, 7, "Mars Return"},
                      TypeTextCase{"LunarEclipse", "", 10, 9, 0, "Lun Eclipse"},
                      TypeTextCase{"PlainPhase", "", 10, 1, 0, "Lun.Phase"},
                      TypeTextCase{"Conception", "", 1, 16, 0, "Natal from Conception"},
                      TypeTextCase{"JayneUranus", "", 1, 21, 0, "Natal from Uranus (C)"},
                      TypeTextCase{"Relocated", "", 1, 43, 0, "Natal Relocated"},
                      TypeTextCase{"ProgressionMethod", "", 2, 4, 0, "Sec.Prog. Naibod in RA"},
                      TypeTextCase{"Davison", "", 5, 15, 0, "Relationship - Davison"},
                      TypeTextCase{"Composite", "", 5, 2, 0, "Composite - Midpoints"},
                      TypeTextCase{"ArcTransform", "", 6, 38, 0, "Harmonic Arc Transform"},
                      TypeTextCase{"HarmonicAge", "5th", 6, 48, 0, "5th Harmonic Age"},
                      TypeTextCase{"LongEquiv", "", 6, 70, 0, "Long Equiv Decl"},
                      TypeTextCase{"Contrascia", "", 7, 13, 0, "Contrascia - 0° Ari"},
                      TypeTextCase{"BadCodesFallBack", "", 99, 0, 0, "Natal Chart"}),
    test::NameOfCase{});

// The three parameters and the rate mean different things by class. For a return p1 and p2 are
// points and p3 is the harmonic; the rate is the harmonic number in class 6 and a multiplier in
// class 3.
struct DescriptionCase {
    const char* name;
    int cls, type, event, variant, p1, p2, p3;
    double rate;
    const char* expected;
};

void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartTypeDescriptionTest : public ChartNamesEnv,
                                 public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(ChartTypeDescriptionTest, Description)
{
    const auto& c = GetParam();
    ChartRecord r;
    // The record keeps its codes in single bytes, so case values must lie in 0 to 255; a 256 would
    // silently become 0.
    r.ChartClass = static_cast<std::uint8_t>(c.cls);
    r.ChartType = static_cast<std::uint8_t>(c.type);
    r.EventType = static_cast<std::uint8_t>(c.event);
    r.TypeVariant = static_cast<std::uint8_t>(c.variant);
    r.TypeParam1 = static_cast<std::uint8_t>(c.p1);
    r.TypeParam2 = static_cast<std::uint8_t>(c.p2);
    r.TypeParam3 = static_cast<std::uint8_t>(c.p3);
    r.TypeValue = c.rate;
    EXPECT_EQ(ChartTypeDescription(r), c.expected);
}

// Whole harmonics read as ordinals ("5th"), fractions as plain numbers ("2.5"). A directed rate of
// 1.005 is left out, yet 2 adds "x2". Variant 1 turns Q2 into Q1 for type 5 and adds "Bija" to
// type 1 in class 2, but not in class 12. A return harmonic of 1 is not mentioned, where 4 gives
// "4th Harm.". Class 0 yields an empty text here, with no fallback to "Natal Chart".
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartTypeDescriptionTest,
    ::testing::Values(
        DescriptionCase{"ClassZero", 0, 1, 0, 0, 0, 0, 0, 0, ""},
        DescriptionCase{"Event", 1, 1, 3, 0, 0, 0, 0, 0, "Event Chart"},
        DescriptionCase{"Natal", 1, 1, 0, 0, 0, 0, 0, 0, "Natal Chart"},
        DescriptionCase{"Davison", 5, 15, 0, 0, 0, 0, 0, 0, "Relationship - Davison"},
        DescriptionCase{"WholeHarmonic", 6, 1, 0, 0, 0, 0, 0, 5, "5th Harmonic Chart"},
        DescriptionCase{"FractionHarmonic", 6, 1, 0, 0, 0, 0, 0, 2.5, "2.5 Harmonic Chart"},
        DescriptionCase{"ArcTransform", 6, 38, 0, 0, 3, 1, 0, 0, "Sun-Moon Arc Transform"},
        DescriptionCase{"DirectedUnitRate", 3, 8, 0, 0, 0, 0, 0, 1.005, "Directed - Solar Arc"},
        DescriptionCase{"DirectedDoubleRate", 3, 8, 0, 0, 0, 0, 0, 2, "Directed - Solar Arc x2"},
        DescriptionCase{"QuotidianQ2", 2, 5, 0, 0, 0, 0, 0, 0, "Sec.Prog. Q2 Mean Quotidian"},
        DescriptionCase{"QuotidianQ1", 11, 5, 0, 1, 0, 0, 0, 0, "Tert.Prog. Q1 Mean Quotidian"},
        DescriptionCase{"Bija", 2, 1, 0, 1, 0, 0, 0, 0, "Sec.Prog. Bija SA in Long"},
        DescriptionCase{"MinorIgnoresBija", 12, 1, 0, 1, 0, 0, 0, 0, "Minor Prog. SA in Long"},
        DescriptionCase{"UserRate", 13, 2, 0, 0, 0, 0, 0, 1.5, "Prog 1.5 SA in RA"},
        DescriptionCase{"HarmonicReturn", 4, 5, 0, 0, 0, 0, 4, 0, "4th Harm. Solar Return"},
        DescriptionCase{"PhaseReturn", 4, 7, 0, 0, 3, 1, 0, 0, "Sun/Moon Phase Return"},
        DescriptionCase{"PointReturn", 4, 7, 0, 0, 7, 0, 1, 0, "Mars Return"},
        DescriptionCase{"Locality", 14, 39, 0, 0, 0, 0, 0, 0, "Johndro (R.A.)"},
        DescriptionCase{"GeodeticNoLongitude", 14, 41, 0, 0, 0, 0, 0, 0, "Geodetic (R.A.)"}),
    test::NameOfCase{});

TEST_F(ChartNamesEnv, DirectedArcAndGeodeticLongitudeCarryTheirAngle)
{
    ChartRecord r;
    r.ChartClass = 3;
    r.ChartType = 11;
    r.TypeValue = 1.5;
    const std::string perYear = ChartTypeDescription(r);
    // Searching backwards from position 0 can match at the start alone, so this is a starts-with
    // test. The angle's own format is left unchecked.
    EXPECT_EQ(perYear.rfind("Directed - User Arc ", 0), 0u) << perYear;
    EXPECT_EQ(perYear.substr(perYear.size() - 3), "/yr");
    // With the same value, type 46 must give the same text as type 11 without the "/yr" ending.
    r.ChartType = 46;
    const std::string plain = ChartTypeDescription(r);
    EXPECT_EQ(plain, perYear.substr(0, perYear.size() - 3));

    r.ChartClass = 14;
    r.ChartType = 42;
    r.TypeValue = -10.5;
    EXPECT_NE(ChartTypeDescription(r).find("Geodetic (Long.) "), std::string::npos);
    // The prefix was found above, so a longer text means that an angle follows it.
    EXPECT_GT(ChartTypeDescription(r).size(), std::string("Geodetic (Long.) ").size());
}

TEST_F(ChartNamesEnv, OptionWordsEntryKindAndTitles)
{
    ChartRecord r;
    EXPECT_EQ(ChartOptionWords(r), "");
    r.OptionBits = OptionConverse;
    // "Converse " keeps its trailing space even when it stands alone, which lets the next word be
    // appended directly.
    EXPECT_EQ(ChartOptionWords(r), "Converse ");
    r.OptionBits = OptionConverse | OptionPrecessionCorrected;
    EXPECT_EQ(ChartOptionWords(r), "Converse Precession Corrected");

    EXPECT_EQ(EntryChartKindText(1, 1), "Natal/Event");
    EXPECT_EQ(EntryChartKindText(1, 43), "Relocated");
    EXPECT_EQ(EntryChartKindText(8, 16), "Bailey Conception");

    // The padding imitates a fixed-width field; the title has to come back without it.
    r.Details.Name = "Jane Smith" + std::string(40, ' ');
    EXPECT_EQ(ChartRecordTitle(r), "Jane Smith");
    EXPECT_EQ(ChartRecordSubtitle(r), "");
    // The explicit length of 15 keeps the zero byte and the text behind it, 10 + 1 + 4 characters;
    // built from the literal alone, the string would end at the zero. The title must stop there.
    r.BaseDetails.Name = std::string("John Brown\0junk", 15);
    EXPECT_EQ(ChartRecordTitle(r), "John Brown");
    // Once the base details have a name it takes the title, and the record's own name moves down
    // to the subtitle.
    EXPECT_EQ(ChartRecordSubtitle(r), "Jane Smith");

    r.ChartClass = 7;
    r.ChartType = 13;
    EXPECT_EQ(ChartClassName(r), "Contrascia");
    r.ChartType = 12;
    EXPECT_EQ(ChartClassName(r), "Antiscia");
}

TEST(SuperimpositionCaptionTest, ByTypeAndPoints)
{
    // Points other than 22 are labelled by number, so the caption shows which argument landed in
    // which place.
    const auto label = [](int p) { return p == 22 ? std::string("Asc") : "P" + std::to_string(p); };
    EXPECT_EQ(SuperimpositionCaption(0, 22, 22, label), "");
    EXPECT_EQ(SuperimpositionCaption(2, 22, 22, label), "Superimposed Asc by Position");
    // With two different points the third argument is named first, as the one that is moved, and
    // the second is its target. With equal points, as above, the point is named once.
    EXPECT_EQ(SuperimpositionCaption(1, 22, 3, label), "Superimposed P3 to Asc by Sign");
}

} // namespace
} // namespace zn

#include "core/settings/program_settings.h"
#include "core/tables/planet_order.h"
#include "core/values/chart_points.h"
#include "support/program_state.h"

namespace zn {
namespace {

// The overload without arguments takes type and points from the settings and the label from the
// point abbreviations. There is no fixture here, so the test resets the global state at both ends;
// EXPECT failures do not return early, so the closing reset still runs.
TEST(SuperimpositionCaptionTest, FromTheSettingsWithTheAscendantLabel)
{
    test::ResetProgramState();
    PointAbbreviations[22] = "Asc";
    ProgramSettings.SuperType = 2;
    ProgramSettings.SuperPoint = 22;
    ProgramSettings.SuperPoint2 = 22;
    EXPECT_EQ(SuperimpositionCaption(), "Superimposed " + PointLabel(22) + " by Position");
    EXPECT_EQ(PointLabel(22), "Asc");
    ProgramSettings.SuperType = 0;
    EXPECT_EQ(SuperimpositionCaption(), "");
    test::ResetProgramState();
}

} // namespace
} // namespace zn
