// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/extra_point_files.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cmath>

#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Tests how extra point files are encoded, read and described, and how two small text helpers
// behave. Record and Glyphs supply the input: plain records, and a glyph set with predictable
// answers in place of real fonts. The fixture writes encoded records to a temporary folder, and
// the reader fills an array whose entries start at 1, with the number of points held in a separate
// count. That count is also an input: a repeated path is read again only when it is zero.
ExtraPointRecord Record(int kind, int first, int second = 0)
{
    ExtraPointRecord r;
    r.kind = static_cast<std::int16_t>(kind);
    r.firstNumber = static_cast<std::int16_t>(first);
    r.secondNumber = static_cast<std::int16_t>(second);
    return r;
}

// A glyph set whose remapping turns byte 200 into 201.
ExtraPointGlyphs Glyphs()
{
    ExtraPointGlyphs g;
    // Point p gives the single byte 100 + p, so point 7 gives byte 107.
    g.point = [](std::int16_t p) { return std::string(1, static_cast<char>(100 + p)); };
    g.midpoint = [](std::int16_t, std::int16_t) { return std::string("mp"); };
    g.extraChar = [](std::int16_t n) { return "x" + std::to_string(n); };
    // Changes the glyph in place and returns true only if it did. The cast matters where char is
    // signed, since byte 200 would then compare as -56.
    g.extraCharUpdate = [](std::string& glyph) {
        if (!glyph.empty() && static_cast<unsigned char>(glyph[0]) == 200) {
            glyph[0] = static_cast<char>(201);
            return true;
        }
        return false;
    };
    g.spiritGlyph = "S";
    g.otherSpiritGlyph = "T";
    return g;
}

// The state is reset on both sides of a test because the tests here write to global name tables,
// and one relies on finding some of them still unfilled.
class ExtraPointFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder_ = test::MakeTempFolder("points");
    }
    void TearDown() override { test::ResetProgramState(); }
    // Records follow each other with no header or separator, so an empty list makes an empty file.
    // Returns the full path, ready for the reader.
    std::string WriteRecords(const std::string& name, const std::vector<ExtraPointRecord>& records)
    {
        std::string bytes;
        for (const ExtraPointRecord& r : records)
            bytes += EncodeExtraPointRecord(r);
        test::WriteFileBytes(folder_ + name, bytes);
        return folder_ + name;
    }
    std::string folder_;
};

TEST_F(ExtraPointFileTest, RecordRoundTripsByteExact)
{
    ExtraPointRecord r = Record(2, 3, 4);
    r.longitude = 123.5;
    r.fileName = "stars";
    r.name = "Name";
    r.shortName = "Nm";
    r.glyph = "\xC8";
    r.glyphFont = "KV Asteroid 1";
    r.glyphColour = 0x00FF8040;
    const std::string bytes = EncodeExtraPointRecord(r);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kExtraPointRecordBytes));
    // kind | first | second | longitude | file name at 14 | name at 94 ...
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x02\x00\x03\x00\x04\x00", 6));
    // Three two-byte numbers and an eight-byte longitude put the file name at 6 + 8 = 14. Texts
    // are padded with blanks, not ended by a zero.
    EXPECT_EQ(bytes.substr(14, 6), "stars ");
    EXPECT_EQ(bytes.substr(125, 3), std::string("\xC8  ", 3));
    // The colour is stored low byte first, so 0x00FF8040 becomes 40 80 FF 00. The explicit length
    // keeps the final zero byte in the expected string.
    EXPECT_EQ(bytes.substr(168, 4), std::string("\x40\x80\xFF\x00", 4));
    EXPECT_EQ(EncodeExtraPointRecord(DecodeExtraPointRecord(bytes)), bytes);
}

TEST_F(ExtraPointFileTest, ArrayGrowsByTenAsTheFileIsRead)
{
    std::vector<ExtraPointRecord> points;
    std::int32_t count = 0;
    ReadExtraPointsFile(WriteRecords("nine.pte", std::vector<ExtraPointRecord>(9, Record(0, 3))),
                        points, count, Glyphs());
    EXPECT_EQ(count, 9);
    // Entry 0 is unused, so one block of ten makes a size of 11. Nine points fit in it, while the
    // tenth below already brings the next block and a size of 21.
    EXPECT_EQ(points.size(), 11u); // entries 1..10
    ReadExtraPointsFile(WriteRecords("ten.pte", std::vector<ExtraPointRecord>(10, Record(0, 3))),
                        points, count, Glyphs());
    EXPECT_EQ(count, 10);
    EXPECT_EQ(points.size(), 21u); // entries 1..20
    // Each read uses a new file name, because a repeated path with a count above zero would be
    // skipped.
    ReadExtraPointsFile(WriteRecords("empty.pte", {}), points, count, Glyphs());
    EXPECT_EQ(count, 0);
}

// A fixed degree no longitude can be ends the file there, as a damaged
// record: the points before it are read, it is never described.
TEST_F(ExtraPointFileTest, AFixedDegreeOfNoLongitudeEndsTheFile)
{
    // Covers not-a-number, a huge value, minus infinity and a value just past the full circle.
    for (const double bad : {std::nan(""), 1e300, -HUGE_VAL, 360.5}) {
        ExtraPointRecord fixed = Record(2, 0, 0);
        fixed.longitude = bad;
        ExtraPointRecord good = Record(2, 0, 0);
        good.longitude = 359.5;
        std::vector<ExtraPointRecord> points;
        // A fresh zero count makes the reader take the file again, although its path is the same
        // on every pass.
        std::int32_t count = 0;
        ReadExtraPointsFile(WriteRecords("fixed.pte", {good, fixed, good}), points, count,
                            Glyphs());
        // The good record after the bad one is not read either: reading stops there and does not
        // skip ahead.
        EXPECT_EQ(count, 1) << bad;
        EXPECT_EQ(points[1].longitude, 359.5);
    }
}

TEST_F(ExtraPointFileTest, SameFileWithCountIsNotReadAgain)
{
    const std::string path = WriteRecords("a.pte", {Record(0, 3), Record(0, 5)});
    std::vector<ExtraPointRecord> points;
    std::int32_t count = 0;
    ReadExtraPointsFile(path, points, count, Glyphs());
    ASSERT_EQ(count, 2);
    // Marks the entry in memory, so that a second read of the file would show by wiping the mark.
    points[1].name = "mine";
    // The file holds two records, yet a count of 5 is accepted: being above zero is enough to skip
    // the read.
    count = 5;
    ReadExtraPointsFile(path, points, count, Glyphs());
    EXPECT_EQ(points[1].name, "mine");
    count = 0;
    ReadExtraPointsFile(path, points, count, Glyphs());
    EXPECT_EQ(count, 2);
    EXPECT_NE(points[1].name, "mine");
}

TEST_F(ExtraPointFileTest, GlyphsAreBroughtUpToDate)
{
    // An older font name with a glyph the remapping leaves alone: only the font name should
    // change.
    ExtraPointRecord kept = Record(5, 1);
    kept.glyph = "a";
    kept.glyphFont = "KV Asteroid 1";
    // This one already has the newer font name, and its byte 200 must still become 201.
    ExtraPointRecord remapped = Record(5, 2);
    remapped.glyph = "\xC8";
    remapped.glyphFont = "KV Asteroid 1a";
    // The short name marks this as Spirit, so the other glyph T has to give way to S.
    ExtraPointRecord spirit = Record(4, 3);
    spirit.shortName = "Spirit";
    spirit.glyph = "T";
    std::vector<ExtraPointRecord> points;
    std::int32_t count = 0;
    ReadExtraPointsFile(WriteRecords("g.pte", {kept, remapped, spirit}), points, count, Glyphs());
    ASSERT_EQ(count, 3);
    // Glyphs come back padded to their three-byte field.
    EXPECT_EQ(points[1].glyph, "a  ");
    EXPECT_EQ(TrimBlanks(points[1].glyphFont), "KV Asteroid 1a");
    EXPECT_EQ(points[2].glyph, std::string("\xC9  ", 3));
    EXPECT_EQ(points[3].glyph, "S  ");
}

struct StripCase {
    const char* name;
    const char* text;
    const char* expected;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of StripCase. Without
// it a failure would print the struct's raw bytes.
void PrintTo(const StripCase& c, std::ostream* os)
{
    *os << c.name;
}
class StripPrefix : public ::testing::TestWithParam<StripCase> {};
TEST_P(StripPrefix, OfPartNames)
{
    EXPECT_EQ(StripPartOfPrefix(GetParam().text), GetParam().expected);
}
// The prefix matches in either case, and blanks after it and at the end are dropped. A blank
// before it prevents the match, and the text comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, StripPrefix,
                         ::testing::Values(StripCase{"lower case", "part of fortune", "fortune"},
                                           StripCase{"capitals and blanks", "PART OF   Spirit  ",
                                                     "Spirit"},
                                           StripCase{"leading blank", " part of x", " part of x"},
                                           StripCase{"other", "Fortune", "Fortune"}),
                         test::NameOfCase());

TEST_F(ExtraPointFileTest, DescriptionsByKind)
{
    // Descriptions take point names from these global tables, so the test sets the entry it needs.
    PointAbbreviations[7] = "Mar";
    PointLongNames[7] = "Mars";
    std::string name, shortName, glyph;
    DescribeExtraPoint(Record(9, 7, 1), name, shortName, glyph, Glyphs());
    EXPECT_EQ(name, "Sth Node Mars");
    EXPECT_EQ(shortName, "S Mar");
    EXPECT_EQ(glyph, std::string("S") + static_cast<char>(107));
    // Before the tables are filled, lunations and eclipses have no names.
    DescribeExtraPoint(Record(7, 1), name, shortName, glyph, Glyphs());
    EXPECT_EQ(name, "");
    // The glyph does not depend on the name tables, so it is there even while the name is empty.
    EXPECT_EQ(glyph, "l");
    DescribeExtraPoint(Record(8, 3), name, shortName, glyph, Glyphs());
    EXPECT_EQ(glyph, "e");
    FillExtraPointNameTables();
    DescribeExtraPoint(Record(8, 3), name, shortName, glyph, Glyphs());
    EXPECT_EQ(name, "Total Solar Eclipse");
    EXPECT_EQ(shortName, "TSE");
    // Numbers beyond the tables give empty texts and no crash.
    DescribeExtraPoint(Record(0, 300), name, shortName, glyph, Glyphs());
    // The string still held the eclipse's name, so this also shows that old text is cleared.
    EXPECT_EQ(name, "");
    DescribeExtraPoint(Record(7, 9), name, shortName, glyph, Glyphs());
    EXPECT_EQ(name, "");
}

TEST_F(ExtraPointFileTest, RiseSetTimeTexts)
{
    CalcChartSlot slot;
    ParanTimeOptions hours{true, true};
    // -999 and -1 are markers, not angles, and give a sign in place of a time.
    EXPECT_EQ(RiseSetTimeText(slot, -999, hours), "-");
    EXPECT_EQ(RiseSetTimeText(slot, -1, hours), "+");
    // Fifteen degrees make an hour, so 359.999 is about 23:59:59.8. It rounds up to 24:00:00 and
    // does not wrap to zero.
    EXPECT_EQ(RiseSetTimeText(slot, 359.999, hours), "24:00:00");
    EXPECT_EQ(RiseSetTimeText(slot, 15, hours), "01:00:00");
}

} // namespace
} // namespace zn
