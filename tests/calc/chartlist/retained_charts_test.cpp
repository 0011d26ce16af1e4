// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "calc/chartlist/retained_charts.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_record_bytes.h"
#include "core/text/text_cleaning.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Fills an image with values that mostly depend on the index, so that an element read from the
// wrong offset gives a wrong number. The values compared after narrowing are exact in single
// precision: point 1 has the declination 23.4375 - 1 = 22.4375. The id goes into ChartId alone, so
// images of different ids differ in that field.
CalcChartImage SampleImage(std::int16_t id)
{
    CalcChartImage m;
    m.Chart.Details.Name = "Retained \u00C5sa";
    m.Chart.ChartClass = 4;
    m.NodeType = -1;
    m.EphemerisJulianDay = 2451545.25;
    for (int i = 0; i < 12; ++i) {
        m.Cusps[i] = 30.0 * i + 0.5;
        m.DrawingValues[i] = 1.5f * static_cast<float>(i);
    }
    m.DisplayedPointCount = 3;
    m.PointFile = "natal.pts";
    for (int p = 0; p < CalcChartImage::Points; ++p) {
        m.Longitude[p] = p + 0.125;
        m.Latitude[p] = -p / 8.0;
        m.LongitudeSpeed[p] = 1.0 / (p + 1);
        m.LatitudeSpeed[p] = p * 0.001;
        m.Declination[p] = 23.4375 - p;
        m.RightAscension[p] = 3.5 * p;
        // Flags are -1 for true, as with Saved below. Odd points get it, so point 0 reads 0 and
        // point 1 reads -1.
        m.Retrograde[p] = p % 2 ? -1 : 0;
        m.DisplayAngle[p] = 2.0 * p;
        m.DisplayedPoints[p] = static_cast<std::int16_t>(100 - p);
        // House numbers stay within 1 to 12: point 11 gives 12 and point 12 starts again at 1.
        m.PointHouse[p] = static_cast<std::int16_t>(p % 12 + 1);
        m.Distance[p] = 1.0 + p;
        m.DistanceSpeed[p] = -0.5;
        m.OrderedPoints[p] = static_cast<std::int16_t>(p + 1);
    }
    // The two raw blocks get different fill bytes, so the checks at 8336 and 9936 show where one
    // ends and the next begins.
    m.ReservedRoom = std::string(CalcChartImage::ReservedRoomBytes, '\x11');
    m.StationBlock = std::string(CalcChartImage::StationBlockBytes, '\x22');
    m.HouseSlot = 7;
    m.LatitudeUsed = 51.25;
    m.SiderealTime = 12.5;
    m.ChartId = id;
    m.Saved = -1;
    m.Retained = 0;
    m.SavedFile = "/home/u/Charts/family.ZNcht";
    m.RecordNumber = 42;
    return m;
}

// Pins the layout by offset. The arrays lie end to end: six arrays of 100 doubles from 488 take
// 4800 bytes, which puts the retrograde flags at 5288. A field that changes its width shifts what
// follows it and breaks the later checks.
TEST(RetainedImages, CurrentLayoutOffsetsAndRoundTrip)
{
    std::string bytes = EncodeRetainedSlotImage(SampleImage(12));
    // The record number is the last field: four bytes at 14863 end the image at 14867.
    ASSERT_EQ(bytes.size(), 14867u);
    EXPECT_EQ(bytes[0], 4) << "chart record first";
    EXPECT_EQ(test::I16At(bytes, 292), -1);
    EXPECT_DOUBLE_EQ(test::F64At(bytes, 298), 2451545.25);
    // Cusps count from 0 here, eight bytes apart, so the second one is 30 * 1 + 0.5 = 30.5.
    EXPECT_DOUBLE_EQ(test::F64At(bytes, 310 + 8), 30.5);
    EXPECT_EQ(bytes.substr(408, 9), "natal.pts");
    EXPECT_DOUBLE_EQ(test::F64At(bytes, 488 + 8 * 99), 99.125);
    EXPECT_EQ(test::I16At(bytes, 5288 + 2), -1);
    EXPECT_FLOAT_EQ(test::F32At(bytes, 6688 + 4), 1.5f);
    EXPECT_DOUBLE_EQ(test::F64At(bytes, 6736), 1.0);
    EXPECT_EQ(bytes[8336], '\x11');
    EXPECT_EQ(bytes[9936], '\x22');
    EXPECT_EQ(test::I16At(bytes, 14336), 1);
    EXPECT_EQ(test::I16At(bytes, 14536), 7);
    EXPECT_DOUBLE_EQ(test::F64At(bytes, 14538), 51.25);
    EXPECT_DOUBLE_EQ(test::F64At(bytes, 14586), 12.5);
    EXPECT_EQ(test::I16At(bytes, 14594), 12);
    EXPECT_EQ(bytes.substr(14608, 4), "/hom");
    EXPECT_EQ(test::I32At(bytes, 14863), 42);

    CalcChartImage back;
    ASSERT_TRUE(DecodeRetainedSlotImage(bytes, back));
    EXPECT_EQ(StripAtNull(back.Chart.Details.Name), "Retained \u00C5sa");
    // Encoding the decoded image again and comparing the whole string also covers the fields that
    // have no offset check of their own.
    EXPECT_EQ(EncodeRetainedSlotImage(back), bytes);
    // One byte short is already too short: a partial image is refused, not filled up.
    EXPECT_FALSE(DecodeRetainedSlotImage(bytes.substr(0, 14866), back));
}

TEST(RetainedImages, VersionFiveLayoutKeeps36Points)
{
    std::string v5 = ConvertSlotToV5(SampleImage(3));
    ASSERT_EQ(v5.size(), 3171u);
    // Both layouts share their first 408 bytes, up to the point file name.
    EXPECT_EQ(v5.substr(0, 408), EncodeRetainedSlotImage(SampleImage(3)).substr(0, 408));
    // Index 35 is the last of the 36 points. 488 + 36 * 8 = 776 is then the start of the
    // latitudes, where point 1 holds -1 / 8 = -0.125.
    EXPECT_DOUBLE_EQ(test::F64At(v5, 488 + 8 * 35), 35.125);
    EXPECT_DOUBLE_EQ(test::F64At(v5, 776 + 8), -0.125);
    // Declination and right ascension are four-byte floats in this layout, so 36 of them take 144
    // bytes and lead from 1640 to 1784.
    EXPECT_FLOAT_EQ(test::F32At(v5, 1640 + 4), 22.4375f) << "declination narrowed";
    EXPECT_FLOAT_EQ(test::F32At(v5, 1784 + 4), 3.5f);
    EXPECT_EQ(test::I16At(v5, 1928 + 2), -1);
    EXPECT_DOUBLE_EQ(test::F64At(v5, 2000 + 8), 2.0);
    EXPECT_EQ(test::I16At(v5, 2288), 100);
    EXPECT_EQ(test::I16At(v5, 2360), 1);
    EXPECT_FLOAT_EQ(test::F32At(v5, 2432 + 4), 1.5f);
    EXPECT_DOUBLE_EQ(test::F64At(v5, 2480), 1.0);
    EXPECT_EQ(test::I16At(v5, 2768), 1);
    EXPECT_EQ(test::I16At(v5, 2840), 7);
    EXPECT_DOUBLE_EQ(test::F64At(v5, 2842), 51.25);
    EXPECT_EQ(test::I16At(v5, 2898), 3);
    EXPECT_EQ(test::I32At(v5, 3167), 42);
}

// A damaged image (a latitude no place has) is neither shown nor calculated.
TEST(RetainedImages, ImageOutOfRangeIsRefused)
{
    // The undamaged image is decoded first as a control, so the later refusal can come from
    // nothing but the four changed bytes.
    CalcChartImage image;
    image.Chart.Details.Latitude = 51.5f;
    std::string bytes = EncodeRetainedSlotImage(image);
    CalcChartImage back;
    ASSERT_TRUE(DecodeRetainedSlotImage(bytes, back));
    // NaN compares false with both ends of a range, so a test of the form "below the minimum or
    // above the maximum" would let it pass.
    bytes = test::Bytes().Raw(bytes).At(2 + 94).F32(
        std::numeric_limits<float>::quiet_NaN()); // the chart's latitude
    EXPECT_FALSE(DecodeRetainedSlotImage(bytes, back));
}

class RetainedFiles : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The optional lets the home be made here, after the program state is reset, and not
        // together with the fixture object.
        home.emplace();
        ASSERT_TRUE(MakeFolderPath(FolderPaths[fpAppDataRoaming]));
        ASSERT_TRUE(MakeFolderPath(FolderPaths[fpAppDataLocal]));
        // The count is a global that outlasts a test, so it has to start from 0 for the counts
        // checked below.
        RetainedChartCount = 0;
    }
    void TearDown() override { test::ResetProgramState(); }
    std::optional<test::TempHome> home;
};

// Gives each event a text that differs from its name, "Move" and "about Move", so that a mix-up of
// the two fields shows.
EventList Events(std::initializer_list<const char*> names)
{
    EventList list;
    for (const char* name : names) {
        EventRecord e;
        e.Details.Name = name;
        e.Text = std::string("about ") + name;
        list.Events.push_back(e);
    }
    return list;
}

TEST_F(RetainedFiles, NamesAndCompanions)
{
    // The id is padded to five digits after the layout digit: 12 becomes 00012, behind a 7 or,
    // with the last argument true, a 5. Id 0 names the shared retain file in the roaming folder
    // instead.
    std::string own = RetainedChartFileName(12, 1, false);
    EXPECT_EQ(own, FolderPaths[fpAppDataLocal] + "~S700012.CH~");
    EXPECT_EQ(RetainedChartFileName(12, 1, true), FolderPaths[fpAppDataLocal] + "~S500012.CH~");
    EXPECT_EQ(RetainedChartFileName(0, 0, false), FolderPaths[fpAppDataRoaming] + "retain7.cha");
    EXPECT_EQ(RetainedChartFileName(0, 0, true), FolderPaths[fpAppDataRoaming] + "retain5.cha");
    // The companion keeps the path and swaps the H of the extension for the letter given.
    EXPECT_EQ(RetainedCompanionName(own, 'M'), FolderPaths[fpAppDataLocal] + "~S700012.CM~");
    EXPECT_EQ(RetainedCompanionName(own, 'E'), FolderPaths[fpAppDataLocal] + "~S700012.CE~");
}

TEST_F(RetainedFiles, CommentLineBreaksAndEventsComeBack)
{
    CalcChartImage m = SampleImage(5);
    std::string path = RetainedChartFileName(5, 1, false);
    WriteRetainedChartFile(path, m, "a\r\nb", Events({"Move"}), 1);
    // Both bytes of the line break are stored as 01, so the length stays 4. The literal is split
    // because the b would otherwise be read as a further hex digit of the escape.
    EXPECT_EQ(test::ReadFileBytes(RetainedCompanionName(path, 'M')), "a\x01\x01"
                                                                     "b");
    // Positions count from 1, so a second comment after four stored bytes starts at 1 + 4 = 5.
    EXPECT_EQ(m.CommentPosition, 1);
    EXPECT_EQ(m.CommentLength, 4);
    WriteRetainedChartFile(path, m, "second", Events({"Move"}), 1);
    EXPECT_EQ(m.CommentPosition, 5) << "appended after the older comment";

    CalcChartImage read;
    std::string comment;
    EventList events;
    ASSERT_TRUE(LoadRetainedChart(5, read, comment, events));
    // Both comments are still in the companion; the position and length kept in the image select
    // the later one.
    EXPECT_EQ(comment, "second");
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.At(1).Text, "about Move");
    EXPECT_EQ(read.ChartId, 5);
}

TEST_F(RetainedFiles, EventsCompanionGrowsAndIsAlwaysRewritten)
{
    std::string path = RetainedChartFileName(0, 0, false);
    CalcChartImage m = SampleImage(1);
    WriteRetainedChartFile(path, m, "", Events({"One"}), 1);
    // Record 3 is written straight after record 1, which leaves a gap at record 2. The companion's
    // leading count becomes 3, and the gap reads as an empty list, not as a failure.
    WriteRetainedChartFile(path, m, "", Events({"Three", "Four"}), 3);
    std::string e = test::ReadFileBytes(RetainedCompanionName(path, 'E'));
    EXPECT_EQ(test::I32At(e, 0), 3);
    CalcChartImage read;
    std::string comment;
    EventList events;
    ASSERT_TRUE(ReadRetainedChartFile(path, read, comment, events, 2));
    EXPECT_EQ(events.Count(), 0) << "the list between is empty";
    ASSERT_TRUE(ReadRetainedChartFile(path, read, comment, events, 1));
    EXPECT_EQ(events.Count(), 1);
    // The chart of record 1 loses its events: the old ones must not come back.
    WriteRetainedChartFile(path, m, "", EventList{}, 1);
    ASSERT_TRUE(ReadRetainedChartFile(path, read, comment, events, 1));
    EXPECT_EQ(events.Count(), 0);
    // Emptying the list of record 1 must leave the longer list behind it readable, although its
    // place in the companion may move.
    ASSERT_TRUE(ReadRetainedChartFile(path, read, comment, events, 3));
    EXPECT_EQ(events.Count(), 2);
}

TEST_F(RetainedFiles, DamagedFilesReadWhatTheyCanAndLeaveTheSlot)
{
    std::string path = RetainedChartFileName(9, 1, false);
    CalcChartImage m = SampleImage(9);
    WriteRetainedChartFile(path, m, "kept", Events({"E"}), 1);
    // A comment length beyond the M companion and an absurd event count.
    std::string bytes = test::ReadFileBytes(path);
    RecordWriter patch(bytes);
    patch.Seek(14602);
    // The companion holds the four bytes of "kept", so a length of 1000000 runs far beyond its
    // end.
    patch.Int32(1000000);
    test::WriteFileBytes(path, patch.Bytes());
    std::string e = test::ReadFileBytes(RetainedCompanionName(path, 'E'));
    RecordWriter patchE(e);
    // The four bytes before this hold the number of lists. The value written is the largest signed
    // 32-bit number, so a reader must check it before it reserves room or loops.
    patchE.Seek(4);
    patchE.Int32(0x7FFFFFFF);
    test::WriteFileBytes(RetainedCompanionName(path, 'E'), patchE.Bytes());
    CalcChartImage read;
    // Both outputs start with old content, so the empty results prove that the reader clears them.
    std::string comment = "x";
    EventList events = Events({"stale"});
    ASSERT_TRUE(ReadRetainedChartFile(path, read, comment, events, 1));
    EXPECT_EQ(comment, "");
    EXPECT_EQ(events.Count(), 0);

    CalcChartImage untouched = SampleImage(77);
    // A hundred bytes are less than one record. The read fails and must not have changed the
    // caller's image, which still has id 77.
    test::WriteFileBytes(path, bytes.substr(0, 100));
    EXPECT_FALSE(ReadRetainedChartFile(path, untouched, comment, events, 1));
    EXPECT_EQ(untouched.ChartId, 77);
}

TEST_F(RetainedFiles, RetainFileRebuiltInChartIdOrder)
{
    CalcChartImage a = SampleImage(1), b = SampleImage(2);
    ClearRetainedCharts();
    AppendRetainedChart(a, "", EventList{});
    AppendRetainedChart(b, "", EventList{});
    EXPECT_EQ(RetainedChartCount, 2);
    std::string retain = RetainedChartFileName(0, 0, false);
    EXPECT_EQ(test::ReadFileBytes(retain).size(), 2u * 14867);
    EXPECT_EQ(test::ReadFileBytes(RetainedChartFileName(0, 0, true)).size(), 2u * 3171);

    // The callback supplies the chart for each id up to 4, and the Retained flag decides what is
    // written. Ids 2 and 4 pass, so id 4 becomes record 2.
    SaveRetainedCharts(4, [](int id, CalcChartImage& m, std::string& comment, EventList&) {
        m = SampleImage(static_cast<std::int16_t>(id));
        m.Retained = (id == 2 || id == 4) ? -1 : 0;
        comment = id == 4 ? "four" : "";
        return true;
    });
    // Still two records: the file is rebuilt. Appending to the older two would have given 4 *
    // 14867 bytes.
    EXPECT_EQ(test::ReadFileBytes(retain).size(), 2u * 14867);
    CalcChartImage read;
    std::string comment;
    EventList events;
    ASSERT_TRUE(ReadRetainedChartFile(retain, read, comment, events, 2));
    EXPECT_EQ(read.ChartId, 4);
    EXPECT_EQ(comment, "four");

    ClearRetainedCharts();
    EXPECT_EQ(RetainedChartCount, 0);
    EXPECT_FALSE(std::filesystem::exists(retain));
    EXPECT_FALSE(std::filesystem::exists(RetainedCompanionName(retain, 'M')));
}

} // namespace
} // namespace zn
