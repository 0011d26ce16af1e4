// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/tables/resource_strings.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/text_cleaning.h"
#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_record_codec.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::Bytes;
using test::MakeTempFolder;
using test::ReadFileBytes;
using test::WriteFileBytes;

// A 115-byte ChartDetails: "Ren\xE9e" (Windows-1252 e acute), place "Z\xFCrich".
//   0 name(50) | 50 place(20) | 70 country(20) | 90 lon f32 | 94 lat f32 |
//  98 year i16 | 100 mon | 101 day | 102 hh | 103 mm | 104 ss | 105 zone f32 |
// 109 abbr(5) | 114 style
std::string DetailsBytes(std::string_view name)
{
    Bytes d(115);
    d.Text(name, 50).Text("Z\xFCrich", 20).Text("Switzerland", 20);
    // East longitudes and zones east of Greenwich are negative in these records: Zurich at 8.55
    // degrees east is -8.55, and CET, one hour ahead, is -1.0.
    d.At(90).F32(-8.55f).F32(47.3667f).I16(1962).U8(7).U8(14);
    d.At(102).U8(13).U8(45).U8(30).F32(-1.0f).Text("CET", 5).U8(1);
    return d.Str();
}

// A 292-byte ChartRecord.
//   0 class | 1 type | 2 details(115) | 117 event | 118 rating(2) | 120 source(30) |
// 150 res | 151 house | 152 zodiac | 153 svp f32 | 157 coords | 158 link i32 |
// 162 base details(115) | 277 res i16 | 279 variant | 280 p1 | 281 p2 | 282 opts |
// 283 p3 | 284 value f64
std::string ChartBytes(std::string_view name, int chartClass = 2, int link = 0)
{
    // Byte 150 and the word at 277 are skipped by At and keep the buffer's fill. The round trip
    // below compares whole records, so the writer has to produce the same bytes there.
    Bytes c(292);
    c.U8(chartClass).U8(3).Raw(DetailsBytes(name)).U8(2).Text("AA", 2);
    c.Text("Birth certificate", 30).At(151).U8(7).U8(9).F32(24.5f).U8(2);
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
    // two encodings apart.
    c.I32(link).Raw(DetailsBytes("Base \x80")).At(279).U8(4).U8(11).U8(12);
    c.U8(3).U8(5).F64(1.25);
    return c.Str();
}

// Shared fixture: messages are recorded for the checks, and each test gets its own folder. Held
// files live in a global list that outlives a test body, so the reset is in TearDown, which runs
// even when an ASSERT ends the test early.
class ChartFiles : public ::testing::Test {
  protected:
    void TearDown() override { test::ResetProgramState(); }
    ScopedRecordingMessages messages;
    std::string folder = MakeTempFolder("charts");
};

TEST_F(ChartFiles, ChartRecordDecodesFieldByFieldWithWindows1252Letters)
{
    // The literal is split because a hex escape takes all the hex digits that follow it, so the
    // final e would be read as part of the escape.
    std::string bytes = ChartBytes("Ren\xE9"
                                   "e");
    RecordReader in(bytes);
    ChartRecord c;
    ReadChartRecordBytes(in, c);
    // The reader has to consume the full 292 bytes, as the next record in a file starts right
    // there.
    EXPECT_EQ(in.Position(), 292u);
    EXPECT_EQ(c.ChartClass, 2);
    EXPECT_EQ(c.ChartType, 3);
    EXPECT_EQ(StripAtNull(c.Details.Name), "Ren\u00E9e");
    EXPECT_EQ(StripAtNull(c.Details.Place), "Z\u00FCrich");
    EXPECT_EQ(StripAtNull(c.Details.Country), "Switzerland");
    EXPECT_FLOAT_EQ(c.Details.Longitude, -8.55f);
    EXPECT_FLOAT_EQ(c.Details.Latitude, 47.3667f);
    EXPECT_EQ(c.Details.DateTime.year, 1962);
    EXPECT_EQ(c.Details.DateTime.month, 7);
    EXPECT_EQ(c.Details.DateTime.day, 14);
    EXPECT_EQ(c.Details.DateTime.hour, 13);
    EXPECT_EQ(c.Details.DateTime.minute, 45);
    EXPECT_EQ(c.Details.DateTime.second, 30);
    EXPECT_FLOAT_EQ(c.Details.Zone.hours, -1.0f);
    EXPECT_EQ(StripAtNull(c.Details.Zone.abbreviation), "CET");
    EXPECT_EQ(c.Details.CalendarStyle, 1);
    EXPECT_EQ(c.EventType, 2);
    EXPECT_EQ(StripAtNull(c.Rating), "AA");
    EXPECT_EQ(StripAtNull(c.Source), "Birth certificate");
    EXPECT_EQ(c.HouseSystem, 7);
    EXPECT_EQ(c.Zodiac, 9);
    EXPECT_FLOAT_EQ(c.UserSVP, 24.5f);
    EXPECT_EQ(c.Coordinates, 2);
    EXPECT_EQ(StripAtNull(c.BaseDetails.Name), "Base \u20AC");
    EXPECT_EQ(c.TypeVariant, 4);
    EXPECT_EQ(c.TypeParam1, 11);
    EXPECT_EQ(c.TypeParam2, 12);
    EXPECT_EQ(c.OptionBits, 3);
    EXPECT_EQ(c.TypeParam3, 5);
    EXPECT_DOUBLE_EQ(c.TypeValue, 1.25);
    // Writing the decoded chart back also covers what no check above names, such as the other base
    // details.
    RecordWriter out;
    WriteChartRecordBytes(out, c);
    EXPECT_EQ(out.Bytes(), bytes);
}

TEST_F(ChartFiles, Kind0RecordWithSecondsFlagAndEastLongitude)
{
    //   0 name(30) | 30 class | 32 type | 34 place(20) | 54 country(20) | 74 zone f32 |
    //  78 abbr(5) | 83 d | 85 m | 87 y | 89 h | 91 mi | 93 s | 95 londeg | 97 lonmin |
    //  99 east | 101 latdeg | 103 latmin | 105 north | 107 house | 109 zodiac | 111 - | 113 flag
    Bytes r(115);
    r.Text("Old \xC6thel", 30).I16(19).I16(2).Text("London", 20).Text("England", 20);
    r.At(74).F32(0.0f).Text("GMT", 5).I16(3).I16(4).I16(1901).I16(5).I16(6).I16(7);
    // With the word at 113 set to 2, the minute fields hold minutes and seconds together: 3015 is
    // 30 minutes 15 seconds and 3000 is 30 minutes. The north flag here is 0, and the latitude
    // comes out negative.
    r.At(95).I16(74).I16(3015).I16(1).I16(51).I16(3000).I16(0).I16(4).I16(1).At(113).I16(2);
    RecordReader in(r.Str());
    LegacyChartRecord0 old;
    ReadLegacyChartRecord0(in, old);
    ChartRecord c;
    ConvertLegacyChartRecord0(old, c, 23.5f);
    ClampChartClassAndType(c);
    EXPECT_EQ(c.ChartClass, 1) << "class 19 is out of range";
    EXPECT_EQ(StripAtNull(c.Details.Name), "Old \u00C6thel");
    // The 30-byte field is padded out to the 50 characters of the current record, so the size does
    // not depend on the name's own length.
    EXPECT_EQ(c.Details.Name.size(), 51u) << "50 characters, one of them two UTF-8 bytes";
    EXPECT_NEAR(c.Details.Longitude, -(74 + 30 / 60.0 + 15 / 3600.0), 1e-5);
    EXPECT_NEAR(c.Details.Latitude, -(51 + 30 / 60.0), 1e-5) << "north flag not -1: south";
    EXPECT_EQ(c.Coordinates, 2);
    EXPECT_EQ(c.Details.DateTime.year, 1901);
    EXPECT_EQ(c.Details.DateTime.day, 3);
    EXPECT_EQ(c.HouseSystem, 4);
    EXPECT_FLOAT_EQ(c.UserSVP, 23.5f);
}

// Only -1 in the kind-0 north flag means north; every other value is south.
TEST_F(ChartFiles, Kind0NorthFlagOnlyMinusOneIsNorth)
{
    // 255 is what -1 looks like in its low byte alone, and 1 and 2 would pass a test for non-zero;
    // each is a way to get north wrongly.
    for (std::int16_t flag :
         std::initializer_list<std::int16_t>{-1, 0, 1, 2, -2, 255, 32767, -32768}) {
        SCOPED_TRACE(flag);
        Bytes r(115);
        r.Text("Flag", 30).I16(1).I16(1).At(83).I16(15).I16(6).I16(1950);
        // The word at 113 is left unset in this record, so 30 is plain minutes: 40 + 30 / 60 =
        // 40.5.
        r.At(101).I16(40).I16(30).I16(flag);
        RecordReader in(r.Str());
        LegacyChartRecord0 old;
        ReadLegacyChartRecord0(in, old);
        ChartRecord c;
        ConvertLegacyChartRecord0(old, c, 0.0f);
        EXPECT_NEAR(c.Details.Latitude, flag == -1 ? 40.5 : -40.5, 1e-5);
    }
}

// Both chart file error boxes take their title from the loaded language.
TEST_F(ChartFiles, ErrorTitlesFollowTheLoadedLanguage)
{
    test::WriteFileBytes(folder + "ZN5DE.strings", "91=Fehler beim Dateizugriff\r\n");
    ASSERT_TRUE(LoadLanguageResources(2, "de", "ZN5", folder));
    // The first word, 7, is not a known kind. The length is given because the text contains a
    // null, at which a plain conversion would stop.
    test::WriteFileBytes(folder + "odd.ZNcht", std::string("\x07\x00rest", 6));
    std::int32_t count = 0;
    EXPECT_EQ(OpenChartFile(folder + "odd.ZNcht", count), 0) << "unknown version word";
    HeldChartFile image;
    EXPECT_FALSE(WriteChartFileImage(folder + "old.cht", ChartFileV12, image))
        << "the oldest kind is never written";
    FreeLanguageResources();
    ASSERT_EQ(messages->shown.size(), 2u);
    for (const MessageRequest& shown : messages->shown)
        EXPECT_EQ(shown.title, "Fehler beim Dateizugriff") << shown.text;
}

TEST_F(ChartFiles, Kind1RecordRoundTripAndSouthernLatitude)
{
    ChartRecord c;
    c.Details.Name = "A name that is longer than thirty characters";
    c.Details.Latitude = -33.5f;
    // The float nearest to 151.2 is slightly below it, about 151.199997. Plain truncation would
    // give 11 minutes, so the conversion has to round before it splits off the minutes to arrive
    // at 12.
    c.Details.Longitude = 151.2f - 0.0000001f;
    c.OptionBits = 2;
    LegacyChartRecord1 r = ConvertChartRecordToV34(c);
    // Sign 0 marks the negative side, south, and sign 1 the positive side, as for the longitude
    // below.
    EXPECT_EQ(r.LatitudeSign, 0);
    EXPECT_EQ(r.LatitudeDegrees, 33);
    EXPECT_EQ(r.LatitudeMinutes, 30);
    EXPECT_EQ(r.LatitudeSeconds, 0);
    EXPECT_EQ(r.LongitudeSign, 1);
    EXPECT_EQ(r.LongitudeMinutes, 12);
    RecordWriter out;
    WriteLegacyChartRecord1(out, r);
    ASSERT_EQ(out.Bytes().size(), 110u);
    EXPECT_EQ(out.Bytes()[2], 2) << "option bits written at offset 2";
    RecordReader in(out.Bytes());
    LegacyChartRecord1 back;
    ReadLegacyChartRecord1(in, back);
    ChartRecord read;
    ConvertLegacyChartRecord1(back, read);
    EXPECT_EQ(StripAtNull(read.Details.Name), "A name that is longer than thi");
    EXPECT_NEAR(read.Details.Latitude, -33.5, 1e-6);
    EXPECT_EQ(read.OptionBits, 0) << "not read back";
}

// A kind-3 file: 86-byte header, then per chart record(292), events, comment.
std::string Kind3File()
{
    // The header is 2 bytes of kind, 80 of title and 4 of chart count, 86 in all; the count
    // therefore sits at 82.
    Bytes header(86);
    header.I16(3).Text("My charts \xE9t\xE9", 80).I32(2);
    std::string file = header.Str();
    // The link of 77 leads nowhere: kind 3 keeps the comment behind the chart, and the odd value
    // lets a test see it replaced by the record number.
    file += ChartBytes("First", 1, 77);
    // One event: count, 115 bytes of details, text length and 5 bytes of text, 128 in all. With
    // the 7 bytes of the comment block this gives the offset of the second chart, 86 + 292 + 128 +
    // 7 = 513.
    Bytes events(4 + 115 + 4 + 5);
    events.I32(1).Raw(DetailsBytes("Wedding")).I32(5).Raw("vows\x85");
    file += events.Str();
    Bytes comment(4 + 3);
    comment.I32(3).Raw("Hi!");
    file += comment.Str();
    file += ChartBytes("Second", 1, 0);
    file += std::string(8, '\0'); // no events, no comment
    return file;
}

TEST_F(ChartFiles, Kind3FileDecodesSharesAndRewritesByteIdentical)
{
    std::string path = folder + "a.ZNcht";
    std::string original = Kind3File();
    WriteFileBytes(path, original);
    std::int32_t count = 0;
    int a = OpenChartFile(path, count);
    ASSERT_NE(a, 0);
    EXPECT_EQ(CurrentChartFileKind, 3);
    EXPECT_EQ(count, 2);
    std::int32_t again = 0;
    // A second open of the same path joins the copy already held and returns its number; each open
    // needs a close of its own.
    int b = OpenChartFile(path, again);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ChartFileTitle(3, a), "My charts \u00E9t\u00E9");
    ChartRecord c;
    ASSERT_TRUE(ReadChartFileRecord(3, a, 1, c));
    EXPECT_EQ(c.CommentLink, 1) << "a held chart's link is its record number";
    EventList events;
    ReadChartEvents(3, a, 1, events);
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(StripAtNull(events.At(1).Details.Name), "Wedding");
    EXPECT_EQ(events.At(1).Text, "vows\u2026");
    // No a.chm exists. For kind 3 the name just leads to the chart file beside it, and the link is
    // the record number.
    EXPECT_EQ(ReadChartComment(3, folder + "a.chm", 1), "Hi!");

    CloseChartFile(3, b);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(ReadChartFileRecord(3, a, 2, c)) << "still held by the first opener";
    // Kept in a second variable because the close sets the caller's number to 0.
    const int stale = a;
    CloseChartFile(3, a);
    EXPECT_FALSE(ReadChartFileRecord(3, stale, 1, c)) << "stale number";
    std::int32_t otherCount = 0;
    WriteFileBytes(folder + "other.ZNcht", original);
    int other = OpenChartFile(folder + "other.ZNcht", otherCount);
    EXPECT_NE(other, stale) << "numbers are never handed out again";
    CloseChartFile(3, other);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "unchanged: not rewritten";

    // Rewrite: the link field is stored as the record number on the way out.
    const std::string expected =
        test::Bytes().Raw(original).At(86 + 158).I32(1).At(86 + 292 + 128 + 7 + 158).I32(2);
    // The expected bytes differ from the original in the two link fields, 158 bytes into each
    // record: 77 becomes 1 and 0 becomes 2. The rest has to survive the rewrite unchanged.
    a = OpenChartFile(path, count);
    ASSERT_TRUE(ReadChartFileRecord(3, a, 2, c));
    ASSERT_TRUE(WriteChartFileRecord(3, a, 2, c));
    // The rewrite happens at this close, as no other opener is left, and puts the previous content
    // into the .bak file.
    CloseChartFile(3, a);
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(ReadFileBytes(path + ".bak"), original);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ChartFiles, WritingBeyondCountGrowsHeldFile)
{
    std::string path = folder + "g.ZNcht";
    int status = 1;
    CreateChartFile(path, 3, "T", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ReadFileBytes(path).size(), 86u);
    std::int32_t count = -1;
    int f = OpenChartFile(path, count);
    EXPECT_EQ(count, 0);
    ChartRecord c;
    c.Details.Name = "Third";
    // Record 3 is written into a file with no records, so 1 and 2 are filled in as blank charts
    // and the count becomes 3.
    ASSERT_TRUE(WriteChartFileRecord(3, f, 3, c));
    CloseChartFile(3, f);
    f = OpenChartFile(path, count);
    EXPECT_EQ(count, 3);
    ReadChartFileRecord(3, f, 1, c);
    EXPECT_EQ(StripAtNull(c.Details.Name), "");
    ReadChartFileRecord(3, f, 3, c);
    EXPECT_EQ(StripAtNull(c.Details.Name), "Third");
    EventList events;
    // The first event stays empty, to see that it is stored and not skipped. Events counts from 0
    // and At from 1, so Events[1] comes back as At(2).
    events.Events.resize(2);
    events.Events[1].Text = "second event";
    StoreChartEvents(3, f, 3, events);
    CloseChartFile(3, f);
    f = OpenChartFile(path, count);
    ReadChartEvents(3, f, 3, events);
    ASSERT_EQ(events.Count(), 2);
    EXPECT_EQ(events.At(2).Text, "second event");
    // events still holds two entries from the previous read; reading a chart without events has to
    // clear them.
    ReadChartEvents(3, f, 2, events);
    EXPECT_EQ(events.Count(), 0);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure; without
// it the struct would be dumped as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedKind3 : public ChartFiles, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKind3, IsRefusedWithMessageAndLeftUntouched)
{
    std::string path = folder + "d.ZNcht";
    WriteFileBytes(path, GetParam().bytes);
    std::int32_t count = 0;
    EXPECT_EQ(OpenChartFile(path, count), 0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "File Open Error");
    EXPECT_NE(messages->Last().text.find(path + "\r\n\r\nError "), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), GetParam().bytes);
    // A refused file must not stay in the held list, or the next open would get the broken copy
    // instead of reading the disk again.
    EXPECT_TRUE(HeldChartFiles.empty());
}

// Overwrites the chart count and cuts bytes off the end. With a count of 2 and a cut of 5, the
// second chart's closing 8 zero bytes shrink to 3, so the file ends inside its event count.
std::string WithCount(std::int32_t count, size_t cut = 0)
{
    std::string f = Kind3File();
    Bytes b;
    b.Raw(f);
    b.At(82).I32(count);
    return b.Str().substr(0, b.size() - cut);
}

std::string AbsurdEventCount()
{
    Bytes b;
    b.Raw(Kind3File());
    // The first chart's event count follows its record, at 378. The largest 32-bit value would
    // overflow if multiplied by the 115 bytes of an event, or exhaust memory if reserved up front.
    b.At(86 + 292).I32(0x7FFFFFFF);
    return b.Str();
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedKind3,
                         ::testing::Values(DamagedCase{"Truncated", WithCount(2, 5)},
                                           DamagedCase{"AbsurdChartCount", WithCount(100000000)},
                                           DamagedCase{"NegativeChartCount", WithCount(-3)},
                                           DamagedCase{"AbsurdEventCount", AbsurdEventCount()},
                                           DamagedCase{"UnknownVersionWord",
                                                       std::string("\x07\0rest", 6)}),
                         test::NameOfCase{});

TEST_F(ChartFiles, Kind2FileReadsCountsAndRewritesRecordsInPlace)
{
    // 292-byte header record (kind word, title), then records.
    Bytes header(292);
    header.I16(2).Text("Five", 80);
    // The file is 976 bytes: header, two records and 100 spare bytes. (976 - 292) / 292 rounds
    // down to 2.
    std::string original =
        header.Str() + ChartBytes("One") + ChartBytes("Two") + std::string(100, 'x');
    std::string path = folder + "b.cht";
    WriteFileBytes(path, original);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ASSERT_NE(f, 0);
    EXPECT_EQ(CurrentChartFileKind, 2);
    EXPECT_EQ(count, 2) << "a partial record does not count";
    EXPECT_EQ(ChartFileTitle(2, f), "Five");
    ChartRecord c;
    ASSERT_TRUE(ReadChartFileRecord(2, f, 2, c));
    EXPECT_EQ(StripAtNull(c.Details.Name), "Two");
    // The record is written in place, so the same chart leaves the bytes as they were, the partial
    // tail included.
    ASSERT_TRUE(WriteChartFileRecord(2, f, 2, c));
    CloseChartFile(2, f);
    EXPECT_EQ(ReadFileBytes(path), original);
}

TEST_F(ChartFiles, Kind1FileDecodesAndRewritesByteIdentical)
{
    // 110-byte header record (kind word, title), then 110-byte records:
    //   0 class | 1 type | 2..4 written only | 5 name(30) | 35 place(20) | 55 country(20) |
    //  75 zone f32 | 79 abbr(5) | 84 d | 85 m | 86 y i16 | 88 h | 89 mi | 90 s |
    //  91 lon sign,deg,min,sec | 95 lat sign,deg,min,sec | 99 house | 100 zodiac |
    // 101 svp f32 | 105 coords | 106 link i32
    Bytes header(110);
    header.I16(1).Text("Old \xA3 file", 80);
    Bytes r(110);
    r.U8(8).U8(2).At(5).Text("Fran\xE7oise", 30).Text("S\xE3o Paulo", 20).Text("Brasil", 20);
    r.At(75).F32(3.0f).Text("BRT", 5).U8(29).U8(2).I16(1964).U8(23).U8(5).U8(7);
    // Longitude sign 1 is west and positive, latitude sign 0 is south and negative, which places
    // the chart at 46.6336 and -23.5475.
    r.At(91).U8(1).U8(46).U8(38).U8(1).U8(0).U8(23).U8(32).U8(51);
    r.At(99).U8(2).U8(1).F32(24.1f).U8(1).I32(5);
    std::string original = header.Str() + r.Str();
    std::string path = folder + "v34.cht";
    WriteFileBytes(path, original);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ASSERT_EQ(CurrentChartFileKind, 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ChartFileTitle(1, f), "Old \u00A3 file");
    ChartRecord c;
    ASSERT_TRUE(ReadChartFileRecord(1, f, 1, c));
    EXPECT_EQ(c.ChartClass, 8);
    EXPECT_EQ(c.ChartType, 2);
    EXPECT_EQ(StripAtNull(c.Details.Name), "Fran\u00E7oise");
    EXPECT_EQ(StripAtNull(c.Details.Place), "S\u00E3o Paulo");
    EXPECT_EQ(c.Details.DateTime.year, 1964);
    EXPECT_EQ(c.Details.DateTime.month, 2);
    EXPECT_EQ(c.Details.DateTime.day, 29);
    EXPECT_EQ(c.Details.DateTime.hour, 23);
    EXPECT_NEAR(c.Details.Longitude, 46 + 38 / 60.0 + 1 / 3600.0, 1e-5);
    EXPECT_NEAR(c.Details.Latitude, -(23 + 32 / 60.0 + 51 / 3600.0), 1e-5);
    EXPECT_EQ(c.HouseSystem, 2);
    EXPECT_EQ(c.CommentLink, 5);
    // Kind 1 has no field for the calendar style, so it reads as 0.
    EXPECT_EQ(c.Details.CalendarStyle, 0);
    // The read turned degrees, minutes and seconds into floats, so the writer has to round and not
    // truncate to be sure of getting the arc seconds 1 and 51 back.
    ASSERT_TRUE(WriteChartFileRecord(1, f, 1, c));
    CloseChartFile(1, f);
    EXPECT_EQ(ReadFileBytes(path), original);
}

TEST_F(ChartFiles, ReadOnlyFileOpensForReadingAndRefusesWrites)
{
    std::string path = folder + "ro.cht";
    int status = -1;
    CreateChartFile(path, 2, "Locked", status);
    ASSERT_EQ(status, 0);
    ::chmod(path.c_str(), 0444);
    std::string before = ReadFileBytes(path);
    std::int32_t count = 0;
    // The open succeeds for reading, and the refusal comes with each attempt to change the file:
    // the record write and the title below give one message each.
    int f = OpenChartFile(path, count);
    ASSERT_NE(f, 0);
    EXPECT_EQ(ChartFileTitle(2, f), "Locked");
    EXPECT_FALSE(WriteChartFileRecord(2, f, 1, ChartRecord{}));
    SetChartFileTitle(2, f, "New");
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(ReadFileBytes(path), before);
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u) << "never made writable";
}

TEST_F(ChartFiles, CreateTruncatesExistingFileAndNewFileSizes)
{
    struct Case {
        int kind;
        const char* name;
        size_t size;
    };
    // Kinds 1 and 2 start with 82 bytes, the kind word and the title, which is shorter than one of
    // their header records; an open still has to count no charts. Kind 3 adds the 4-byte count.
    for (Case k : {Case{1, "k1.cht", 82}, Case{2, "k2.cht", 82}, Case{3, "k3.ZNcht", 86},
                   Case{-1, "k.ost", 80}}) {
        std::string path = folder + k.name;
        WriteFileBytes(path, std::string(5000, 'Z'));
        int status = -1;
        CreateChartFile(path, k.kind, "Title", status);
        EXPECT_EQ(status, 0) << k.name;
        EXPECT_EQ(ReadFileBytes(path).size(), k.size) << k.name;
        std::int32_t count = 5;
        int f = OpenChartFile(path, count);
        EXPECT_EQ(count, 0) << k.name;
        EXPECT_EQ(ChartFileTitle(CurrentChartFileKind, f), "Title") << k.name;
        int kind = CurrentChartFileKind;
        CloseChartFile(kind, f);
    }
}

TEST_F(ChartFiles, NewChartFileVersions)
{
    // ".cht" asks for a version 3 file under the program's own extension.
    ASSERT_TRUE(CreateNewChartFile(folder + "new.cht", ".cht"));
    EXPECT_FALSE(std::filesystem::exists(folder + "new.cht"));
    std::int32_t count = 5;
    int f = OpenChartFile(folder + "new.ZNcht", count);
    ASSERT_NE(f, 0);
    EXPECT_EQ(CurrentChartFileKind, 3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ChartFileTitle(3, f), "New Chart File");
    int kind = CurrentChartFileKind;
    CloseChartFile(kind, f);
    // Any other extension: version 0 under the path as given.
    ASSERT_TRUE(CreateNewChartFile(folder + "other.ZNcht", ".ZNcht"));
    EXPECT_TRUE(std::filesystem::exists(folder + "other.ZNcht"));
    EXPECT_EQ(CurrentChartFileKind, 0);
    // The folder "gone" does not exist, so the file cannot be made. The single message also shows
    // that the two calls before it were silent.
    EXPECT_FALSE(CreateNewChartFile(folder + "gone/failed.ZNcht", ".ZNcht"))
        << "a failed write says so";
    EXPECT_EQ(messages->shown.size(), 1u);
}

// Runs a step with the process's file size limit at `limit` bytes: a write
// beyond it fails part-way (EFBIG) instead of ending the process.
template <typename Step> void WithFileSizeLimit(rlim_t limit, Step step)
{
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process, so it is ignored while the step runs; the old handler
    // comes back after the limit is lifted.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone is lowered. A process without privileges cannot raise its hard limit
    // again, and the limit would then stay for all later tests.
    struct rlimit tight = old;
    tight.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    // A failed EXPECT does not throw and an ASSERT in a lambda leaves just the lambda, so the
    // limit is put back in both cases.
    step();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(ChartFiles, FailedAppendIsCutBack)
{
    const std::string path = folder + "append.cht";
    int status = -1;
    CreateChartFile(path, 2, "Append", status);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ChartRecord c;
    c.Details.Name = "First";
    ASSERT_TRUE(WriteChartFileRecord(2, f, 1, c));
    const std::string before = ReadFileBytes(path);
    // 100 of the record's 292 bytes fit under the limit, so the write fails in the middle of the
    // record.
    WithFileSizeLimit(before.size() + 100, [&] {
        c.Details.Name = "Half written";
        EXPECT_FALSE(WriteChartFileRecord(2, f, 2, c));
    });
    EXPECT_EQ(ReadFileBytes(path), before) << "no partial record at the end";
    ASSERT_EQ(messages->shown.size(), 1u);
    CloseChartFile(2, f);
    f = OpenChartFile(path, count);
    EXPECT_EQ(count, 1);
    CloseChartFile(2, f);
}

TEST_F(ChartFiles, DeleteKeepsAReadOnlyFile)
{
    const std::string path = folder + "keep.cht";
    int status = -1;
    CreateChartFile(path, 2, "Keep", status);
    ::chmod(path.c_str(), 0444);
    // Removing a file depends on the permissions of its folder, not its own, so the system would
    // allow this. The refusal has to come from a look at the file's mode.
    EXPECT_FALSE(DeleteChartFile(2, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, path + "\r\n\r\nError 70: Permission denied");
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(DeleteChartFile(2, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(DeleteChartFile(2, path)) << "nothing to delete";
}

TEST_F(ChartFiles, Kind0TitleIsVersionNameAndNeverWritten)
{
    std::string path = folder + "old.cht";
    // 5 + 110 bytes make exactly one 115-byte record. Files of this kind have no header, so
    // neither a kind word nor a title is stored.
    std::string bytes = std::string("Alpha") + std::string(110, ' ');
    WriteFileBytes(path, bytes);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    EXPECT_EQ(CurrentChartFileKind, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ChartFileTitle(0, f), "ZNv1/2");
    SetChartFileTitle(0, f, "X");
    EXPECT_FALSE(WriteChartFileRecord(0, f, 1, ChartRecord{}));
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

// Covers the two kinds with a separate comment file, where a chart and its comment are tied
// together by the link number alone.
class ImageRewrite : public ChartFiles, public ::testing::WithParamInterface<int> {};

TEST_P(ImageRewrite, RebuildsCommentChainsSoCommentsStayWithTheirCharts)
{
    const int kind = GetParam();
    HeldChartFile image;
    image.Header.Title = "Img";
    image.Header.Count = 2;
    image.Entries.resize(2);
    image.Entries[0].Chart.Details.Name = "No comment";
    image.Entries[0].Chart.CommentLink = 99; // stale link beyond the old file
    image.Entries[1].Chart.Details.Name = "Commented";
    image.Entries[1].Comment = "Keep me with my chart";
    std::string path = folder + "img.cht";
    WriteFileBytes(folder + "img.chm", std::string(320, '\x01')); // old, unrelated chains
    ASSERT_TRUE(WriteChartFileImage(path, kind, image));
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
    EXPECT_FALSE(std::filesystem::exists(folder + "img.chm~"));
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ASSERT_EQ(CurrentChartFileKind, kind);
    ASSERT_EQ(count, 2);
    ChartRecord c;
    ReadChartFileRecord(kind, f, 1, c);
    EXPECT_EQ(c.CommentLink, 0);
    ReadChartFileRecord(kind, f, 2, c);
    // Record 1 of a comment file holds the head of the free list, so the first chain of the
    // rebuilt file starts at 2.
    EXPECT_EQ(c.CommentLink, 2);
    EXPECT_EQ(ReadChartComment(kind, folder + "img.chm", c.CommentLink), "Keep me with my chart");
    EXPECT_EQ(ReadFileBytes(folder + "img.chm.bak"), std::string(320, '\x01'));

    // Without comments the comment file goes (its old content kept as the
    // backup). A comment is dropped with its link; a link alone keeps it.
    image.Entries[1].Comment.clear();
    image.Entries[1].Chart.CommentLink = 0;
    ASSERT_TRUE(WriteChartFileImage(path, kind, image));
    EXPECT_FALSE(std::filesystem::exists(folder + "img.chm"));
}

TEST_P(ImageRewrite, CarriesCommentsTheCallerDidNotLoad)
{
    const int kind = GetParam();
    const std::string path = folder + "carry.cht";
    int status = -1;
    CreateChartFile(path, kind, "Carry", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    HeldChartFile image;
    // Path and Kind name the file the charts are read from, whose comment file the links lead
    // into.
    image.Path = path;
    image.Kind = static_cast<std::int16_t>(kind);
    image.Header.Count = 3;
    image.Entries.resize(3);
    const char* notes[] = {"first note", "", "a third note, longer than one piece of the chain"};
    for (std::int32_t n = 1; n <= 3; ++n) {
        ChartRecord c;
        c.Details.Name = "Chart " + std::to_string(n);
        // The comment goes first because it sets c.CommentLink, which the record then stores.
        WriteChartComment(kind, folder + "carry.chm", c.CommentLink, notes[n - 1]);
        ASSERT_TRUE(WriteChartFileRecord(kind, f, n, c));
        // The image takes the records with their links but not the texts, so a link with an empty
        // Comment means a comment that was not loaded, not one that was deleted.
        ASSERT_TRUE(
            ReadChartFileRecord(kind, f, n, image.Entries[static_cast<size_t>(n - 1)].Chart));
    }
    CloseChartFile(kind, f);
    image.Entries[0].Comment = "first note, edited"; // loaded and changed: the text wins

    ASSERT_TRUE(WriteChartFileImage(path, kind, image));
    f = OpenChartFile(path, count);
    ASSERT_EQ(count, 3);
    const char* expected[] = {"first note, edited", "", notes[2]};
    for (std::int32_t n = 1; n <= 3; ++n) {
        ChartRecord c;
        ASSERT_TRUE(ReadChartFileRecord(kind, f, n, c));
        EXPECT_EQ(ReadChartComment(kind, folder + "carry.chm", c.CommentLink), expected[n - 1])
            << n;
    }
    CloseChartFile(kind, f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImageRewrite, ::testing::Values(1, 2),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST_F(ChartFiles, FailedWriteBackKeepsChangesForTheNextClose)
{
    std::string path = folder + "keep.ZNcht";
    int status = -1;
    CreateChartFile(path, 3, "Keep", status);
    WriteFileBytes(path + ".bak", "older backup");
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ChartRecord c;
    c.Details.Name = "Unsaved";
    ASSERT_TRUE(WriteChartFileRecord(3, f, 1, c));
    std::string before = ReadFileBytes(path);
    ::chmod(path.c_str(), 0444);
    // The write-back fails because the file is read-only. The number is closed, yet the changed
    // copy stays in HeldChartFiles, as it is the one place the new chart exists.
    CloseChartFile(3, f);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(
        messages->Last().text.rfind("Unable to save chart file: " + path + "\r\n\r\nError ", 0),
        0u);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
    ASSERT_EQ(HeldChartFiles.size(), 1u);
    EXPECT_TRUE(HeldChartFiles.front().Changed);

    ::chmod(path.c_str(), 0644);
    // This open is served from the held copy: the file on disk still has no charts, while the
    // count is 1.
    f = OpenChartFile(path, count);
    EXPECT_EQ(count, 1) << "the unsaved chart is still there";
    CloseChartFile(3, f);
    EXPECT_TRUE(HeldChartFiles.empty());
    f = OpenChartFile(path, count);
    ASSERT_TRUE(ReadChartFileRecord(3, f, 1, c));
    EXPECT_EQ(StripAtNull(c.Details.Name), "Unsaved");
    EXPECT_EQ(ReadFileBytes(path + ".bak"), before) << "an older backup is replaced";
}

TEST_F(ChartFiles, InlineCommentOfAFileNotHeldIsWrittenAtOnce)
{
    std::string path = folder + "inline.ZNcht";
    WriteFileBytes(path, Kind3File());
    // For kind 3 the link is the record number, here the second chart, and not an address in a
    // comment file.
    std::int32_t link = 2;
    WriteChartComment(3, folder + "inline.chm", link, "New note");
    EXPECT_TRUE(HeldChartFiles.empty());
    EXPECT_EQ(ReadChartComment(3, path, 2), "New note");
    EXPECT_EQ(ReadChartComment(3, path, 1), "Hi!");
    std::string bytes = ReadFileBytes(path);
    // The second chart is last in the file, so its comment ends it: a 4-byte length of 8 and the 8
    // characters, 12 bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("\x08\0\0\0New note", 12));
}

TEST_F(ChartFiles, ImageWrittenOverAHeldFileIsWhatItsOpenersSee)
{
    std::string path = folder + "held.ZNcht";
    WriteFileBytes(path, Kind3File());
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ASSERT_EQ(count, 2);
    ChartRecord c;
    c.Details.Name = "Pending edit";
    ASSERT_TRUE(WriteChartFileRecord(3, f, 2, c)); // the held copy is now changed

    HeldChartFile image;
    image.Header.Title = "Rewritten";
    image.Header.Count = 1;
    image.Entries.resize(1);
    image.Entries[0].Chart.Details.Name = "Only";
    image.Entries[0].Comment = "kept";
    // The write replaces the held copy as well as the file. Otherwise the pending edit would go
    // back to disk at the close of f and overwrite the new image.
    ASSERT_TRUE(WriteChartFileImage(path, 3, image));
    const std::string written = ReadFileBytes(path);

    EXPECT_EQ(ChartFileTitle(3, f), "Rewritten");
    ASSERT_TRUE(ReadChartFileRecord(3, f, 1, c));
    EXPECT_EQ(StripAtNull(c.Details.Name), "Only");
    EXPECT_EQ(c.CommentLink, 1);
    EXPECT_FALSE(ReadChartFileRecord(3, f, 2, c)) << "the old second chart is gone";
    EXPECT_EQ(ReadChartComment(3, path, 1), "kept");
    CloseChartFile(3, f);
    EXPECT_EQ(ReadFileBytes(path), written) << "the old charts are not written back";

    // Written as another kind, the held copy is let go: its number does nothing.
    f = OpenChartFile(path, count);
    ASSERT_TRUE(WriteChartFileImage(path, 2, image));
    const std::string kind2 = ReadFileBytes(path);
    EXPECT_EQ(kind2.substr(0, 2), std::string("\x02\0", 2));
    // Kind 2 is read and written in place on disk, so no held copy can stand for the file any more
    // and f has to go dead.
    EXPECT_FALSE(ReadChartFileRecord(3, f, 1, c));
    EXPECT_FALSE(WriteChartFileRecord(3, f, 1, c));
    CloseChartFile(3, f);
    EXPECT_EQ(ReadFileBytes(path), kind2);
    EXPECT_TRUE(HeldChartFiles.empty());
    EXPECT_TRUE(messages->shown.empty());
}

// A backup name taken by a folder makes one of the two replacements fail.
class FailedImageWrite : public ChartFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedImageWrite, LeavesChartAndCommentFilesAsTheyWere)
{
    std::string path = folder + "f.cht";
    int status = -1;
    CreateChartFile(path, 2, "Both or neither", status);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ChartRecord c;
    WriteChartComment(2, folder + "f.chm", c.CommentLink, "old comment");
    ASSERT_TRUE(WriteChartFileRecord(2, f, 1, c));
    CloseChartFile(2, f);
    const std::string chart = ReadFileBytes(path);
    const std::string comments = ReadFileBytes(folder + "f.chm");
    // The inner folder keeps the backup name from being an empty directory, which could simply be
    // removed to make room; rename cannot put a file over a folder.
    std::filesystem::create_directories(folder + GetParam() + "/blocked");

    HeldChartFile image;
    image.Header.Count = 2;
    image.Entries.resize(2);
    // With a comment in the image both files need replacing, so whichever backup is blocked, the
    // other file has to end up with its old bytes too.
    image.Entries[1].Comment = "a new comment for the second chart";
    EXPECT_FALSE(WriteChartFileImage(path, 2, image));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text.rfind("Unable to save chart file: ", 0), 0u);
    EXPECT_EQ(ReadFileBytes(path), chart);
    EXPECT_EQ(ReadFileBytes(folder + "f.chm"), comments);
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
    EXPECT_FALSE(std::filesystem::exists(folder + "f.chm~"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedImageWrite, ::testing::Values("f.cht.bak", "f.chm.bak"),
                         [](const auto& info) {
                             return std::string(info.param) == "f.cht.bak" ? "ChartBackup"
                                                                           : "CommentBackup";
                         });

TEST_F(ChartFiles, RenameTakesTheCommentFileAlongAndNeverReplacesAFile)
{
    std::string path = folder + "r.cht";
    int status = -1;
    CreateChartFile(path, 2, "Renamed", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ChartRecord c;
    c.Details.Name = "Commented";
    WriteChartComment(2, folder + "r.chm", c.CommentLink, "travels with the file");
    ASSERT_EQ(c.CommentLink, 2);
    ASSERT_TRUE(WriteChartFileRecord(2, f, 1, c));
    CloseChartFile(2, f);

    const std::string taken = folder + "taken.cht";
    WriteFileBytes(taken, "another file");
    const std::string chart = ReadFileBytes(path);
    // A bare rename would replace an existing target without a word, so this has to be ruled out.
    // The refusal shows no message; the return value is what tells the caller.
    EXPECT_FALSE(RenameChartFile(2, path, taken));
    EXPECT_EQ(ReadFileBytes(taken), "another file");
    EXPECT_EQ(ReadFileBytes(path), chart);

    // The links in the records are numbers inside the comment file, not names, so they stay valid
    // when both files move together.
    ASSERT_TRUE(RenameChartFile(2, path, folder + "s.cht"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(folder + "r.chm"));
    f = OpenChartFile(folder + "s.cht", count);
    ASSERT_EQ(count, 1);
    ASSERT_TRUE(ReadChartFileRecord(2, f, 1, c));
    EXPECT_EQ(ReadChartComment(2, folder + "s.chm", c.CommentLink), "travels with the file");
    CloseChartFile(2, f);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ChartFiles, CommentsOfAHeldFileStayInMemoryUntilItIsClosed)
{
    std::string path = folder + "mem.ZNcht";
    const std::string original = Kind3File();
    WriteFileBytes(path, original);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ChartRecord c;
    ASSERT_TRUE(ReadChartFileRecord(3, f, 2, c));
    c.Details.Name = "Edited";
    ASSERT_TRUE(WriteChartFileRecord(3, f, 2, c));

    // The held copy already has a changed chart 2. Reading a comment through the file name must
    // use that copy and not write it back on the way.
    EXPECT_EQ(ReadChartComment(3, folder + "mem.chm", 1), "Hi!");
    EXPECT_EQ(ReadFileBytes(path), original) << "reading a comment writes nothing";
    std::int32_t link = 2;
    WriteChartComment(3, folder + "mem.chm", link, "Second note");
    EXPECT_EQ(ReadFileBytes(path), original) << "written back only when closed";
    EXPECT_EQ(ReadChartComment(3, path, 2), "Second note");
    ASSERT_EQ(HeldChartFiles.size(), 1u);

    CloseChartFile(3, f);
    EXPECT_TRUE(HeldChartFiles.empty());
    // No opener is left, so this read goes to the file and shows that the close stored the
    // comment.
    EXPECT_EQ(ReadChartComment(3, path, 2), "Second note");
    f = OpenChartFile(path, count);
    ASSERT_TRUE(ReadChartFileRecord(3, f, 2, c));
    EXPECT_EQ(StripAtNull(c.Details.Name), "Edited");
}

// Comment chains on in-memory comment files.
std::string CommentRecordBytes(std::int32_t next, std::string_view text)
{
    Bytes r(32);
    r.I32(next).Text(text, 28);
    return r.Str();
}

TEST(CommentChains, PieceBoundariesAt28And29Characters)
{
    std::string file;
    std::string text28(28, 'a');
    EXPECT_EQ(WriteCommentChain(file, text28), 2);
    EXPECT_EQ(file.size(), 64u) << "record 1 and one record";
    std::string text29 = std::string(28, 'b') + "c";
    // 29 characters need two records, 3 and 4, so the file ends at 4 * 32 = 128.
    EXPECT_EQ(WriteCommentChain(file, text29), 3);
    ASSERT_EQ(file.size(), 128u);
    EXPECT_EQ(file.substr(64, 32), CommentRecordBytes(4, std::string(28, 'b')));
    EXPECT_EQ(file.substr(96, 32), CommentRecordBytes(0, "c"));
    EXPECT_EQ(ReadCommentChain(file, 3), text29);
    // A text of exactly 28 characters leaves no room for an end mark; the next number alone has to
    // stop the read before record 3.
    EXPECT_EQ(ReadCommentChain(file, 2), text28);
}

TEST(CommentChains, FreedChainIsReusedInChainOrder)
{
    std::string file;
    std::int32_t link = WriteCommentChain(file, std::string(28 * 2 + 5, 'x')); // records 2,3,4
    ASSERT_EQ(link, 2);
    RemoveCommentChain(file, link);
    EXPECT_EQ(link, 0);
    EXPECT_EQ(file.substr(0, 4), std::string("\x02\0\0\0", 4)) << "freed chain heads the free list";
    // 29 characters take two of the three freed records, 2 and 3. Record 3 used to lead to 4, and
    // that number has to become 0, or the comment would run on into the free list.
    std::int32_t again = WriteCommentChain(file, std::string(28 + 1, 'y'));
    EXPECT_EQ(again, 2);
    EXPECT_EQ(file.substr(32, 4), std::string("\x03\0\0\0", 4));
    EXPECT_EQ(file.substr(64, 4), std::string("\0\0\0\0", 4));
    EXPECT_EQ(file.substr(0, 4), std::string("\x04\0\0\0", 4)) << "record 4 left free";
    EXPECT_EQ(file.size(), 128u) << "no record appended";
}

TEST(CommentChains, DamagedChainsEnd)
{
    // record 1 free head 0; record 2 -> 3; record 3 points to itself.
    std::string file = CommentRecordBytes(0, "") + CommentRecordBytes(3, std::string(28, 'p')) +
                       CommentRecordBytes(3, "q");
    // Record 3 names itself as its successor; its text is taken once and the read ends there.
    EXPECT_EQ(ReadCommentChain(file, 2), std::string(28, 'p') + "q" + "");
    // A loop 2 -> 3 -> 2 ends too.
    std::string loop =
        CommentRecordBytes(0, "") + CommentRecordBytes(3, "ab") + CommentRecordBytes(2, "cd");
    EXPECT_LT(ReadCommentChain(loop, 2).size(), 100u);
    std::int32_t link = 2;
    // Freeing the damaged chain has to cut record 3's link to itself, or the next write would take
    // the same record twice.
    RemoveCommentChain(file, link);
    EXPECT_EQ(link, 0);
    // The free list is one proper chain: writing three pieces uses 2, 3, then appends 4.
    EXPECT_EQ(WriteCommentChain(file, std::string(28 * 2 + 1, 'z')), 2);
    EXPECT_EQ(file.size(), 128u);
    EXPECT_EQ(ReadCommentChain(file, 2), std::string(28 * 2 + 1, 'z'));
}

TEST(CommentChains, NonEmptyTextWithLinkChangesNothing)
{
    ScopedRecordingMessages messages;
    std::string folder = MakeTempFolder("chm");
    std::string path = folder + "c.chm";
    std::int32_t link = 0;
    WriteChartComment(2, path, link, "first");
    ASSERT_EQ(link, 2);
    std::string before = ReadFileBytes(path);
    WriteChartComment(2, path, link, "second");
    EXPECT_EQ(link, 2);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ReadChartComment(2, path, link), "first");
    // A missing comment file reads as no comment, not as an error.
    EXPECT_EQ(ReadChartComment(2, folder + "missing.chm", 2), "");
}

} // namespace
} // namespace zn
