// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <sys/stat.h>

#include <cmath>

#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_file.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::Bytes;
using test::F32At;
using test::I16At;

// Header: version 0 | description 2 (80) | title 82 (20) | abbreviation 102 (5)
// | chart count 107 | placements 109 (12 x 20) = 349 bytes.
std::string Header(int16_t version, int16_t numCharts)
{
    // The fields are laid down one after the other, so their widths must add up to the record: 2 +
    // 80 + 20 + 5 + 2 + 12 * 20 = 349.
    Bytes b(349);
    b.I16(version).Text("Old page", 80).Text("Title", 20).Text("Old", 5).I16(numCharts);
    for (int i = 0; i < 12; ++i)
        b.Text("Chart " + std::to_string(i + 1), 20);
    return b;
}

// Format: objects 0 | YRatio 2 | NoTextYRatio 6 | margins 10 14 18 22 (left,
// top, right, bottom) | XPixels 26 | YPixels 28 | LogPixels 30 | ForPrinter 32.
std::string FormatRecord(int16_t objects, int16_t xPixels = 800)
{
    Bytes b(34);
    // The ratios and the four margins all differ, so a reader that swapped two of them would be
    // caught.
    b.I16(objects).F32(0.75f).F32(0.5f).F32(0.01f).F32(0.02f).F32(0.03f).F32(0.04f);
    // The last field is the printer flag; -1 is how Visual Basic stores True. The record ends at 2
    // + 6 * 4 + 4 * 2 = 34.
    b.I16(xPixels).I16(600).I16(96).I16(-1);
    return b;
}

// Object, shared part: class 0 | charts 2 | legacy chart numbers 4 (4 x 2) |
// origin 12 16 | length 20 24 | justify 28 | bottom-up 30 | lines 32 |
// blocks 34 | ratio 36 | frame 40 | v2 names 42-101 | columns 102 (64) |
// rulerships 166 | modulus 168 | orb 172 | font 176 | weighted 180 |
// title 182 | caption 184 (20) | options 204.
Bytes ObjectBase(size_t length, int16_t classId, int16_t charts)
{
    Bytes b(length);
    b.I16(classId).I16(charts);
    // Numbers 1 to 4 differ from the 0 of an unset place, so a test can see which were taken over.
    for (int i = 0; i < 4; ++i)
        b.I16(i + 1);
    b.F32(0.1f).F32(0.2f).F32(0.6f).F32(0.7f);
    // The length ends at 28, so this jump passes over justify and bottom-up. Lines, blocks, ratio
    // and frame then fill 32 to 41, just before the version 2 names.
    b.At(32).I16(12).I16(2).F32(1.0f).I16(2);
    // The 64 columns take one byte each; only the first two are given values here.
    b.At(102).U8(1).U8(4);
    // Runs without a gap from the modulus at 168 to the options at 204. The options value 1 is
    // read back as AnchorBottom.
    b.At(168).F32(45.0f).F32(3.0f).F32(8.0f).I16(-1).I16(0).Text("Caption", 20).U8(1);
    return b;
}

// Version 2 names: wheel 42 (8) | further file 50 (12) | points 62 (4 x 8) |
// aspects 94 (8).
std::string ObjectV2(int16_t charts)
{
    Bytes b = ObjectBase(212, 4, charts);
    // The names take 8 + 12 + 4 * 8 + 8 = 60 bytes and so fill 42 to 101 exactly, up to the
    // columns.
    b.At(42).Text("tri2", 8).Text("stars", 12);
    for (int i = 0; i < 4; ++i)
        b.Text("pts" + std::to_string(i + 1), 8);
    b.Text("Major", 8);
    return b;
}

// Version 3: zodiac 220 | wheel 460 (80) | further 540 (255) | points 795
// (4 x 80) | aspects 1115 (80) = 1195 bytes.
std::string ObjectV3(int16_t charts)
{
    Bytes b = ObjectBase(1195, 4, charts);
    b.At(220).I16(2);
    // From here the names run on to the end of the record: 460 + 80 + 255 + 4 * 80 + 80 = 1195.
    b.At(460).Text("tri2", 80).Text("stars", 255);
    for (int i = 0; i < 4; ++i)
        b.Text("Points " + std::to_string(i + 1), 80);
    b.Text("Major", 80);
    return b;
}

class PageFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::MakeStandardCatalogue();
        folder = test::MakeTempFolder("pag");
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        test::WriteFileBytes(folder + name, bytes);
        return folder + name;
    }

    // A two-format page: a bi-wheel and a caption, then a printer format with
    // a points list.
    static PagePtr SamplePage()
    {
        auto page = std::make_shared<PageClass>();
        page->InitNewPage();
        // Ten characters more than the 80-byte field holds, so the write has to cut it.
        page->Description = std::string(90, 'D');
        page->Title = "Bi-wheel";
        page->NumCharts = 2;
        auto wheel = std::make_shared<PageObject>();
        wheel->ObjectClassID = 3;
        wheel->NumCharts = 2;
        // Places 1 and 2 use charts 1 and 2, while the other places stay 0.
        wheel->SetChartNum(2, 2);
        wheel->WheelFile = "bi2";
        wheel->AspectsFile = "Major";
        wheel->SetPointsFile(1, "Natal");
        wheel->SetPointsFile(2, "Transit");
        wheel->AnchorBottom = true;
        wheel->Zodiac = 2;
        wheel->ForceLineColor = 1;
        auto caption = std::make_shared<PageObject>();
        caption->ObjectClassID = 1;
        // The accented letter is two bytes here in UTF-8 and a single byte, 0xE9, in the file.
        caption->UserCaption = "Caf\xc3\xa9";
        page->GetFormat(1)->AddObject(wheel);
        page->GetFormat(1)->AddObject(caption);
        auto print = std::make_shared<PageFormat>();
        print->InitNewFormat();
        print->ForPrinter = true;
        auto points = std::make_shared<PageObject>();
        points->ObjectClassID = 12;
        // Sets the first and the last of the 64 columns, so that both ends of the byte array are
        // checked.
        points->SetPL_Columns(1, 28);
        points->SetPL_Columns(64, 4);
        print->AddObject(points);
        page->AddFormat(print);
        return page;
    }

    std::string folder;
    ScopedRecordingMessages messages;
};

TEST_F(PageFileTest, VersionFourRoundTripIsByteExact)
{
    const std::string path = folder + "bi.pag";
    ASSERT_TRUE(WritePageFile(path, *SamplePage()));
    const std::string bytes = test::ReadFileBytes(path);
    // The header, then a format record with two objects, then one with a single object; a version
    // 4 object has 1605 bytes, so the file has 5232.
    ASSERT_EQ(bytes.size(), 349u + 34 + 2 * 1605 + 34 + 1605);

    EXPECT_EQ(I16At(bytes, 0), 4);
    EXPECT_EQ(bytes.substr(2, 80), std::string(80, 'D'));
    EXPECT_EQ(bytes.substr(82, 20), "Bi-wheel            ");
    EXPECT_EQ(bytes.substr(102, 5), "New  ");
    EXPECT_EQ(I16At(bytes, 107), 2);
    // The twelfth placement starts at 109 + 11 * 20 = 329 and ends with the header at 349.
    EXPECT_EQ(bytes.substr(109 + 20 * 11, 20), "Chart 12            ");

    const size_t f1 = 349;
    EXPECT_EQ(I16At(bytes, f1), 2);
    EXPECT_FLOAT_EQ(F32At(bytes, f1 + 2), 0.75f);
    EXPECT_EQ(I16At(bytes, f1 + 26), 800);
    EXPECT_EQ(I16At(bytes, f1 + 32), 0);

    const size_t w = f1 + 34;
    EXPECT_EQ(I16At(bytes, w), 3);
    EXPECT_EQ(I16At(bytes, w + 2), 2);
    // Version 4 keeps the older places for chart numbers and names but fills them with zeros; the
    // values themselves stand in the part added at 1195.
    EXPECT_EQ(bytes.substr(w + 4, 8), std::string(8, '\0'));    // legacy chart numbers
    EXPECT_EQ(bytes.substr(w + 42, 60), std::string(60, '\0')); // legacy names
    EXPECT_EQ(I16At(bytes, w + 40), 1);                         // FrameType
    EXPECT_EQ(I16At(bytes, w + 182), -1);                       // TitleOn
    EXPECT_EQ(bytes[w + 204], 1);                               // AnchorBottom
    EXPECT_EQ(bytes.substr(w + 205, 15), std::string(15, '\0'));
    EXPECT_EQ(I16At(bytes, w + 220), 2);
    EXPECT_EQ(I16At(bytes, w + 222), 1);
    EXPECT_EQ(bytes.substr(w + 224, 236), std::string(236, '\0'));
    EXPECT_EQ(bytes.substr(w + 460, 4), "bi2 ");
    EXPECT_EQ(bytes.substr(w + 795, 320), std::string(320, '\0'));
    EXPECT_EQ(bytes.substr(w + 1115, 6), "Major ");
    // The added part holds five chart numbers of 2 bytes, then from 1205 five points names of 80
    // bytes, which ends at 1605.
    EXPECT_EQ(I16At(bytes, w + 1195), 1);
    EXPECT_EQ(I16At(bytes, w + 1197), 2);
    EXPECT_EQ(I16At(bytes, w + 1199), 0);
    EXPECT_EQ(bytes.substr(w + 1205 + 80, 8), "Transit ");
    // Names 3 to 5 were not set. An unset name is stored as NUL bytes, while a name that is set is
    // padded with blanks.
    EXPECT_EQ(bytes.substr(w + 1205 + 160, 240), std::string(240, '\0'));

    const size_t c = w + 1605;
    EXPECT_EQ(bytes.substr(c + 184, 5), "Caf\xe9 "); // Windows-1252 in the file

    // Steps over the caption object and the 34 bytes of the second format record to reach the
    // points list.
    const size_t p = c + 1605 + 34;
    EXPECT_EQ(static_cast<uint8_t>(bytes[p + 102]), 28);
    // Column 64 is the last byte of the array: 102 + 63 = 165.
    EXPECT_EQ(static_cast<uint8_t>(bytes[p + 165]), 4);

    // An index of -1 reads the objects of all formats, which a page needs before it can be written
    // again.
    const PagePtr back = ReadPageFile(path, -1, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ReadVersion, 4);
    EXPECT_EQ(back->Description, std::string(80, 'D'));
    EXPECT_EQ(back->GetFormat(1)->Object(2)->UserCaption, "Caf\xc3\xa9");
    ASSERT_TRUE(WritePageFile(folder + "again.pag", *back));
    // The description was cut on the first write, so the page read back differs from the sample,
    // yet writing it gives the same bytes.
    EXPECT_EQ(test::ReadFileBytes(folder + "again.pag"), bytes);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PageFileTest, FormatIndexChoosesWhoseObjectsAreRead)
{
    std::string bytes = Header(3, 1);
    // Each format has its own width, so the order of the formats can be checked even where their
    // objects are not read.
    for (int16_t x : std::initializer_list<int16_t>{640, 800, 1024})
        bytes += FormatRecord(2, x) + ObjectV3(1) + ObjectV3(1);
    const std::string path = Write("three.pag", bytes);

    const PagePtr page = ReadPageFile(path, 2, true);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->NumFormats(), 3);
    EXPECT_EQ(page->GetFormat(1)->XPixels, 640);
    // The right width here shows that the objects of the first format were stepped over by their
    // full size, 2 * 1195 = 2390 bytes.
    EXPECT_EQ(page->GetFormat(3)->XPixels, 1024);
    for (int16_t f : std::initializer_list<int16_t>{1, 3}) {
        // A format whose objects were skipped still reports how many it has; ObjectsLoaded tells
        // the two states apart.
        EXPECT_EQ(page->GetFormat(f)->NumObjects(), 2);
        EXPECT_FALSE(page->GetFormat(f)->ObjectsLoaded());
    }
    EXPECT_TRUE(page->GetFormat(2)->ObjectsLoaded());
    EXPECT_EQ(page->GetFormat(2)->Object(2)->WheelFile, "tri2");

    // A page read in part is never written back.
    const std::string target = Write("keep.pag", "old bytes");
    EXPECT_FALSE(WritePageFile(target, *page));
    EXPECT_EQ(test::ReadFileBytes(target), "old bytes");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Save Error");

    // Index 0 matches no format, yet the call still returns a page with its header fields.
    const PagePtr none = ReadPageFile(path, 0, true);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->NumCharts, 1);
    EXPECT_EQ(none->ChartPlacementDesc(3), "Chart 3");
}

TEST_F(PageFileTest, VersionThreeReadsAndWritesBackAsFour)
{
    // The object claims five charts, but a version 3 record has room for four chart numbers and
    // four points names, so the fifth place must come back as 0 and empty.
    const std::string path = Write("v3.pag", Header(3, 1) + FormatRecord(1) + ObjectV3(5));
    const PagePtr page = ReadPageFile(path, -1, true);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ReadVersion, 3);
    EXPECT_EQ(page->Description, "Old page");
    EXPECT_EQ(page->Title, "Title");
    const PageFormat& f = *page->GetFormat(1);
    EXPECT_FLOAT_EQ(f.NoTextYRatio, 0.5f);
    // The second margin in the record, the top one, is read as (2, 1), and the third, the right
    // one, as (1, 2).
    EXPECT_FLOAT_EQ(f.Margin(2, 1), 0.02f);
    EXPECT_FLOAT_EQ(f.Margin(1, 2), 0.03f);
    EXPECT_TRUE(f.ForPrinter);
    const PageObject& o = *f.Object(1);
    EXPECT_EQ(o.ObjectClassID, 4);
    EXPECT_EQ(o.WheelFile, "tri2");
    EXPECT_EQ(o.GenericFile, "stars");
    EXPECT_EQ(o.AspectsFile, "Major");
    for (int16_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(o.ChartNum(i), i);
        EXPECT_EQ(o.PointsFile(i), "Points " + std::to_string(i));
    }
    EXPECT_EQ(o.ChartNum(5), 0);
    EXPECT_EQ(o.PointsFile(5), "");
    EXPECT_EQ(o.Zodiac, 2);
    EXPECT_EQ(o.ForceLineColor, 0);
    EXPECT_TRUE(o.AnchorBottom);
    EXPECT_TRUE(o.Weighted);
    EXPECT_FALSE(o.TitleOn);
    EXPECT_EQ(o.UserCaption, "Caption");
    EXPECT_EQ(o.PL_Columns(2), 4);
    EXPECT_FLOAT_EQ(o.Modulus, 45);
    EXPECT_FLOAT_EQ(o.Length(2), 0.7f);

    const std::string out = folder + "v3as4.pag";
    ASSERT_TRUE(WritePageFile(out, *page));
    const std::string bytes = test::ReadFileBytes(out);
    EXPECT_EQ(bytes.size(), 349u + 34 + 1605);
    EXPECT_EQ(I16At(bytes, 0), 4);
    // The object starts at 349 + 34 = 383. The points names have moved from 795 in the version 3
    // record to 1205 in the version 4 one.
    EXPECT_EQ(bytes.substr(383 + 1205 + 3 * 80, 9), "Points 4 ");
}

TEST_F(PageFileTest, VersionTwoNamesComeBackTrimmed)
{
    const std::string path = Write("v2.pag", Header(2, 1) + FormatRecord(1) + ObjectV2(3));
    const PagePtr page = ReadPageFile(path, -1, true);
    ASSERT_TRUE(page);
    const PageObject& o = *page->GetFormat(1)->Object(1);
    EXPECT_EQ(o.WheelFile, "tri2");
    EXPECT_EQ(o.GenericFile, "stars");
    EXPECT_EQ(o.AspectsFile, "Major");
    EXPECT_EQ(o.PointsFile(3), "pts3");
    EXPECT_EQ(o.ChartNum(3), 3);
    EXPECT_EQ(o.PointsFile(4), ""); // beyond the record's chart count
    // A version 2 object ends at 212, before the place of the zodiac at 220, so the value stays 0.
    EXPECT_EQ(o.Zodiac, 0);
    EXPECT_TRUE(o.AnchorBottom);

    const std::string out = folder + "v2as4.pag";
    ASSERT_TRUE(WritePageFile(out, *page));
    EXPECT_EQ(test::ReadFileBytes(out).size(), 349u + 34 + 1605);
}

TEST_F(PageFileTest, ObjectTextsStopAtNul)
{
    // Copies a whole object, then goes back to 460 and overwrites the wheel name and the field
    // after it. The text with the NUL is joined from pieces, because a string made from one
    // literal would stop at the NUL.
    const std::string obj = Bytes()
                                .Raw(ObjectV3(1))
                                .At(460)
                                .Text("", 80, '\0')
                                .Text(std::string("logo") + '\0' + "junk", 255, '\0');
    const PagePtr page =
        ReadPageFile(Write("nul.pag", Header(3, 1) + FormatRecord(1) + obj), -1, true);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetFormat(1)->Object(1)->WheelFile, "");
    EXPECT_EQ(page->GetFormat(1)->Object(1)->GenericFile, "logo");
}

TEST_F(PageFileTest, HeaderOnlyIsAPageWithoutFormats)
{
    const PagePtr page = ReadPageFile(Write("h.pag", Header(4, 3)), -1, true);
    ASSERT_TRUE(page);
    // A file that ends right after the header is complete: no bytes for a further format simply
    // means no more formats.
    EXPECT_EQ(page->NumFormats(), 0);
    EXPECT_EQ(GetPageChartCount(folder + "h.pag"), 3);
    // A file that does not exist counts as one chart, and reading it gives null without a message
    // even when messages are asked for.
    EXPECT_EQ(GetPageChartCount(folder + "missing.pag"), 1);
    EXPECT_EQ(ReadPageFile(folder + "missing.pag", -1, true), nullptr);
    EXPECT_TRUE(messages->shown.empty());
}

struct DamagedCase {
    const char* name;
    // The whole content of the page file, built from the record helpers.
    std::string bytes;
    const char* description;
};

// GoogleTest calls this to describe the parameter; without it, a failure would print the raw bytes
// of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedPageFileTest : public PageFileTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPageFileTest, RefusedWithTheReadMessage)
{
    const DamagedCase& c = GetParam();
    const std::string path = Write("bad.pag", c.bytes);
    // The third argument decides whether a failure is reported. The silent read comes first, so
    // the single message counted below must come from the second one.
    EXPECT_EQ(ReadPageFile(path, -1, false), nullptr);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ReadPageFile(path, -1, true), nullptr);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Open Error");
    EXPECT_EQ(messages->Last().style, msg::Critical);
    EXPECT_EQ(messages->Last().text,
              "Error whilst attempting to read page formats " + path + "\r\n\r\n" + c.description);
}

std::string WithObject(const std::string& obj, int16_t charts = 1)
{
    // The header says version 3 because the objects passed in have the 1195-byte layout of that
    // version.
    return Header(3, charts) + FormatRecord(1) + obj;
}

std::string ObjectWith(size_t at, int16_t value)
{
    // Overwrites one 16-bit field of a sound object: offset 0 is the kind, offset 2 the number of
    // charts.
    return Bytes().Raw(ObjectV3(1)).At(at).I16(value);
}

std::string ObjectSingle(size_t at, float value)
{
    // Does the same for a 4-byte float, so that a case differs from a sound file in one field
    // only.
    return Bytes().Raw(ObjectV3(1)).At(at).F32(value);
}

std::string Repeated(const std::string& record, int times)
{
    std::string out;
    // The largest case repeats a 34-byte record 32,768 times, about 1.1 million bytes, so the
    // space is set aside once.
    out.reserve(record.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += record;
    return out;
}

// Most counts and numbers lie just outside their range: versions 1 and 5 around 2 to 4, 13 charts
// against 12, kinds 0 and 92 around 1 to 91, and 6 object charts against 5. The short files stop
// inside a record, at 300 of 349 bytes, 20 of 34 and 1000 of 1195. The float cases show that a
// finite value such as 3e38 is refused as well as NaN and infinity.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPageFileTest,
    ::testing::Values(
        DamagedCase{"VersionOne", Header(1, 1), "Invalid file format"},
        DamagedCase{"VersionFive", Header(5, 1), "Invalid file format"},
        DamagedCase{"ChartCountThirteen", Header(4, 13), "Invalid file format"},
        DamagedCase{"NegativeChartCount", Header(4, -1), "Invalid file format"},
        DamagedCase{"NegativeObjectCount", Header(4, 1) + FormatRecord(-1), "Invalid file format"},
        DamagedCase{"KindZero", WithObject(ObjectWith(0, 0)), "Invalid file format"},
        DamagedCase{"KindNinetyTwo", WithObject(ObjectWith(0, 92)), "Invalid file format"},
        DamagedCase{"SixObjectCharts", WithObject(ObjectWith(2, 6)), "Invalid file format"},
        DamagedCase{"ShortHeader", Header(4, 1).substr(0, 300), "Input past end of file"},
        DamagedCase{"ShortFormat", Header(4, 1) + FormatRecord(0).substr(0, 20),
                    "Input past end of file"},
        DamagedCase{"ShortObject", WithObject(ObjectV3(1).substr(0, 1000)),
                    "Input past end of file"},
        // The format count is an Int16: the 32,768th format overflows it.
        DamagedCase{"FormatCount32768", Header(4, 1) + Repeated(FormatRecord(0), 32768),
                    "Overflow"},
        DamagedCase{"OriginNaN", WithObject(ObjectSingle(12, std::nanf(""))),
                    "Invalid file format"},
        DamagedCase{"LengthHuge", WithObject(ObjectSingle(24, 3e38f)), "Invalid file format"},
        DamagedCase{"FontSizeInfinite", WithObject(ObjectSingle(176, INFINITY)),
                    "Invalid file format"},
        DamagedCase{"FormatRatioNaN",
                    Header(4, 1) + Bytes().Raw(FormatRecord(0)).At(2).F32(std::nanf("")).Str(),
                    "Invalid file format"}),
    test::NameOfCase{});

TEST_F(PageFileTest, FailedWriteKeepsTheOldFile)
{
    // A read-only page file cannot be replaced, even by root.
    const std::string path = Write("page.pag", "previous");
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(WritePageFile(path, *SamplePage()));
    EXPECT_EQ(test::ReadFileBytes(path), "previous");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Save Error");
    // A search from the end that may start only at place 0 matches just the beginning, so the
    // reason that follows the path is left open.
    EXPECT_EQ(messages->Last().text.rfind("Error whilst attempting to save page " + path, 0), 0u);
    chmod(path.c_str(), 0644);
}

TEST_F(PageFileTest, ObjectWithTooManyChartsIsNotWritten)
{
    const PagePtr page = SamplePage();
    // An object record has five places for chart numbers and points names, so six charts cannot be
    // stored. The old content must survive the refusal.
    page->GetFormat(1)->Object(1)->NumCharts = 6;
    const std::string path = Write("keep.pag", "old");
    EXPECT_FALSE(WritePageFile(path, *page));
    EXPECT_EQ(test::ReadFileBytes(path), "old");
}

// What the reader refuses is never written: a NaN or huge origin, length or
// font size is refused at the save with its message, the old file kept.
TEST_F(PageFileTest, AnObjectTheReaderWouldRefuseIsNotWritten)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry spoils one field of the wheel; the field is set directly on the object, so it is
    // the save that has to notice.
    const std::vector<std::function<void(PageObject&)>> damages = {
        [nan](PageObject& o) { o.SetOrigin(1, nan); },
        [](PageObject& o) { o.SetOrigin(2, 1e30f); },
        [](PageObject& o) { o.FontSize = std::numeric_limits<float>::infinity(); },
        [nan](PageObject& o) { o.Orb = nan; },
    };
    for (std::size_t n = 0; n < damages.size(); ++n) {
        // A new page for each round keeps the damage of the round before out of this one.
        const PagePtr page = SamplePage();
        damages[n](*page->GetFormat(1)->Object(1));
        const std::string path = Write("kept.pag", "old");
        // The messages add up over the rounds, so they are cleared for the count of one below to
        // hold.
        messages->Clear();
        EXPECT_FALSE(WritePageFile(path, *page)) << n;
        EXPECT_EQ(test::ReadFileBytes(path), "old") << n;
        EXPECT_EQ(messages->shown.size(), 1u) << n;
    }
    // The sample page itself still round-trips.
    const std::string path = Write("sound.pag", "old");
    ASSERT_TRUE(WritePageFile(path, *SamplePage()));
    EXPECT_NE(ReadPageFile(path, 0, false), nullptr);
}

} // namespace
} // namespace zn
