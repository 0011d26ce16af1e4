// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "core/messages/messages.h"
#include "pages/wheel/wheel_design.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// A usable current design: 5 rings, 1 wheel, every validated field in range.
WheelDesignRecord GoodDesign()
{
    // Tests take this record and spoil one field, so it must pass validation unchanged. A new
    // validated field needs a value in range here, or the clamp tests stop at their first
    // assertion.
    WheelDesignRecord d;
    d.Version = 2;
    d.NumCircles = 5;
    d.NumCharts = 1;
    d.DesignRadius = 221;
    d.DialDegrees = 360;
    // Fills all 20 rings although NumCircles is 5, with radii falling from 1.0 to 0.24.
    for (size_t k = 0; k < 20; ++k) {
        d.CircleRadius[k] = 1.0f - 0.04f * static_cast<float>(k);
        d.CirclePenWidth[k] = 1;
    }
    for (auto& p : d.SecondPointRing) {
        p.GlyphFontSize = p.DegreeFontSize = p.MinuteFontSize = p.SignFontSize = 9;
        p.ConnectorWidth = 1;
    }
    d.PlanetRing = d.SecondPointRing;
    d.AspectLines.Chart1 = d.AspectLines.Chart2 = 1;
    d.AspectLines.MarkWidth1 = d.AspectLines.MarkWidth2 = 1;
    // Ten elements are five charts times two bands. Band(1, 2) is element 5 and Band(2, 1) is
    // element 1, so the chart number varies fastest.
    for (size_t i = 0; i < 10; ++i) {
        d.CuspLines[i].PenWidth1 = d.CuspLines[i].PenWidth2 = 1;
        d.CuspTexts[i].TextStyle = 1;
        d.CuspTexts[i].SignFontSize = d.CuspTexts[i].DegreeFontSize =
            d.CuspTexts[i].MinuteFontSize = 9;
        d.HouseNumbers[i].FontSize = 9;
        WheelZodiacBandDesign& z = d.ZodiacBands[i];
        z.Style = 2;
        z.FontSize = 9;
        z.Scale = 1;
        z.Divisions = 30;
        z.Interval1 = 10;
        z.Interval2 = 5;
        z.Interval3 = 2;
    }
    return d;
}

// Field offsets of the current record and of a zodiac band within it.
constexpr size_t kRingPenWidth = 274;
// Ten bands of 68 bytes start here and end at 1394 + 680 = 2074.
constexpr size_t kZodiacBands = 1394;
// Follows directly on the five planet rings of 76 bytes: 2474 + 380 = 2854.
constexpr size_t kDialModulus = 2854;

TEST(WheelDesignRecord, CurrentRecordIs2964BytesWithBlocksAtTheirOffsets)
{
    // Gives a few fields in different blocks values of their own, then looks for each at a fixed
    // byte offset. A field added, removed or resized ahead of one of them moves it and fails the
    // test, as it would make existing files unreadable.
    WheelDesignRecord d = GoodDesign();
    d.CirclePenWidth[2] = 4;
    d.ZodiacBands[WheelDesignRecord::Band(1, 2)].FontSize = 12.5f;
    d.ZodiacBands[WheelDesignRecord::Band(1, 1)].ZodiacKind = 3;
    d.AspectLines.MarkWidth2 = 5;
    d.PlanetRing[4].ReservedText = "Point ring 5";
    d.ReservedText98[97] = 'Z';
    const std::string bytes = EncodeWheelDesign(d);
    ASSERT_EQ(bytes.size(), 2964u);
    RecordReader r(bytes);
    // Ring 3 is element 2 of an array of 2-byte numbers: 274 + 4 = 278.
    r.Seek(kRingPenWidth + size_t{2} * 2);
    EXPECT_EQ(r.Int16(), 4);
    // Band (1, 2) is element 5: after five 68-byte bands; FontSize at +12.
    r.Seek(kZodiacBands + size_t{5} * 68 + 12);
    EXPECT_FLOAT_EQ(r.Single(), 12.5f);
    // ZodiacKind takes the last two bytes of the first 68-byte band.
    r.Seek(kZodiacBands + 66);
    EXPECT_EQ(r.Int16(), 3);
    // MarkWidth2 ends the aspect line block, at bytes 2472 and 2473, just before the planet rings
    // start at 2474.
    r.Seek(2454 + 18);
    EXPECT_EQ(r.Int16(), 5);
    // The reserved text of ring 5 starts at 2474 + 304 + 64 = 2842, and its 12 bytes reach exactly
    // to the modulus at 2854.
    EXPECT_EQ(bytes.substr(2474 + 4 * 76 + 64, 12), "Point ring 5");
    r.Seek(kDialModulus);
    EXPECT_FLOAT_EQ(r.Single(), 360.0f);
    // The reserved tail of 98 characters closes the record, so its element 97 is byte 2963.
    EXPECT_EQ(bytes[2963], 'Z');
    // Byte-exact round trip, spare fields included.
    EXPECT_EQ(EncodeWheelDesign(DecodeWheelDesign(bytes)), bytes);
}

TEST(WheelDesignRecord, ShortRecordIsRefused)
{
    const std::string bytes = EncodeWheelDesign(GoodDesign());
    // One byte less than the full 2964 is enough to be refused.
    EXPECT_THROW(DecodeWheelDesign(bytes.substr(0, 2963)), ShortRecordError);
}

// One clamp: a field, the out-of-range value set in it and what validation
// leaves in it.
using ShortField = std::int16_t* (*)(WheelDesignRecord&);
using SingleField = float* (*)(WheelDesignRecord&);
// The field is a function that returns a pointer into the record given to it, so one row can serve
// any record. The variant covers 16-bit and float fields; both values are held as float and cast
// to the field's type.
struct ClampRow {
    const char* name;
    std::variant<ShortField, SingleField> field;
    float spoiled;
    float clamped;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const ClampRow& c, std::ostream* os)
{
    *os << c.name;
}

class WheelDesignClamp : public ::testing::TestWithParam<ClampRow> {};

TEST_P(WheelDesignClamp, ValidationClampsAndReportsTheChange)
{
    const ClampRow& c = GetParam();
    WheelDesignRecord d = GoodDesign();
    // Proves that the record is valid first, so the change reported below can come from nothing
    // but the spoiled field.
    ASSERT_TRUE(ValidateWheelDesign(d));
    std::visit(
        [&](auto field) {
            using Value = std::remove_pointer_t<decltype(field(d))>;
            *field(d) = static_cast<Value>(c.spoiled);
            EXPECT_FALSE(ValidateWheelDesign(d));
            EXPECT_EQ(*field(d), static_cast<Value>(c.clamped));
        },
        c.field);
    EXPECT_TRUE(ValidateWheelDesign(d)); // a second pass finds nothing
}

WheelZodiacBandDesign& Z(WheelDesignRecord& d)
{
    return d.ZodiacBands[0];
}

// The rows show the limits. Flags run from -1 to 0, so +1 becomes off, not on. A ring index is
// limited by the design's own NumCircles, here 5, and not by the 20 elements of the array. NaN
// ends at the lower limit, -1 for a mark length. The lambdas capture nothing and so convert to
// function pointers, whose return type picks the variant's alternative.
INSTANTIATE_TEST_SUITE_P(
    Fields, WheelDesignClamp,
    ::testing::Values(
        ClampRow{"PenWidth9", [](WheelDesignRecord& d) { return &d.CirclePenWidth[2]; }, 9, 5},
        ClampRow{"FlagMinus2", [](WheelDesignRecord& d) { return &d.CircleVisible[0]; }, -2, -1},
        ClampRow{"FlagPlus1", [](WheelDesignRecord& d) { return &d.CircleFilled[4]; }, 1, 0},
        ClampRow{"FontSize30", [](WheelDesignRecord& d) { return &Z(d).FontSize; }, 30, 22.5f},
        ClampRow{"DivisionWidth0", [](WheelDesignRecord& d) { return &Z(d).Divisions; }, 0, 1},
        ClampRow{"LabelWidth0", [](WheelDesignRecord& d) { return &Z(d).Scale; }, 0, 0.1f},
        ClampRow{"RingIndex7Of5", [](WheelDesignRecord& d) { return &Z(d).OuterCircle; }, 7, 5},
        ClampRow{"AspectWheel0", [](WheelDesignRecord& d) { return &d.AspectLines.Chart1; }, 0, 1},
        ClampRow{"PointRingPosition",
                 [](WheelDesignRecord& d) { return &d.SecondPointRing[0].Position[2]; }, 1.5f,
                 1.0f},
        ClampRow{"SubTicks1", [](WheelDesignRecord& d) { return &Z(d).Interval3; }, 1, 2},
        ClampRow{"ZodiacKind4", [](WheelDesignRecord& d) { return &Z(d).ZodiacKind; }, 4, 3},
        ClampRow{"CuspShift", [](WheelDesignRecord& d) { return &d.CuspTexts[5].SignText; }, -3,
                 -1},
        ClampRow{"AspectEndNaN", [](WheelDesignRecord& d) { return &d.AspectLines.MarkLength1; },
                 NAN, -1}),
    test::NameOfCase{});

TEST(WheelDesignRecord, FieldsBeyondTheCountsAreLeftAlone)
{
    // Validation goes as far as NumCircles and NumCharts. The pen width of 9, which is cut to 5
    // within the count, therefore stays 9 in ring 6.
    WheelDesignRecord d = GoodDesign();
    d.CirclePenWidth[5] = 9;                                    // ring 6 of 5
    d.ZodiacBands[WheelDesignRecord::Band(2, 1)].FontSize = 99; // wheel 2 of 1
    d.SecondPointRing[1].ConnectorWidth = 0;
    EXPECT_TRUE(ValidateWheelDesign(d));
    EXPECT_EQ(d.CirclePenWidth[5], 9);
    EXPECT_EQ(d.ZodiacBands[WheelDesignRecord::Band(2, 1)].FontSize, 99);
}

// Like a clamp row but without a corrected value, since these designs are refused and not
// repaired.
struct ShapeRow {
    const char* name;
    std::variant<ShortField, SingleField> field;
    float value;
};

void PrintTo(const ShapeRow& c, std::ostream* os)
{
    *os << c.name;
}

class WheelDesignShape : public ::testing::TestWithParam<ShapeRow> {};

// A design that would index past its arrays or divide by zero is refused
// whole, before any field changes.
TEST_P(WheelDesignShape, UnusableShapeIsRefused)
{
    const ShapeRow& c = GetParam();
    WheelDesignRecord d = GoodDesign();
    std::visit(
        [&](auto field) {
            *field(d) = static_cast<std::remove_pointer_t<decltype(field(d))>>(c.value);
        },
        c.field);
    // A second, correctable fault. It would become 5 if validation reached the fields, so the 9
    // found after the exception shows that the shape is checked first.
    d.CirclePenWidth[0] = 9;
    EXPECT_FALSE(WheelDesignShapeOk(d));
    EXPECT_THROW(ValidateWheelDesign(d), std::out_of_range);
    EXPECT_EQ(d.CirclePenWidth[0], 9);
}

// The counts sit just outside their ranges: 21 rings for 20 elements, 0 and 6 charts for 1 to 5. A
// modulus must be above 0 and at most 360, the value GoodDesign uses. The last two rows show that
// ring radii and the rotation angle must also be finite.
INSTANTIATE_TEST_SUITE_P(
    Counts, WheelDesignShape,
    ::testing::Values(
        ShapeRow{"RingCount21", [](WheelDesignRecord& d) { return &d.NumCircles; }, 21},
        ShapeRow{"RingCountNegative", [](WheelDesignRecord& d) { return &d.NumCircles; }, -1},
        ShapeRow{"WheelCount0", [](WheelDesignRecord& d) { return &d.NumCharts; }, 0},
        ShapeRow{"WheelCount6", [](WheelDesignRecord& d) { return &d.NumCharts; }, 6},
        ShapeRow{"Radius0", [](WheelDesignRecord& d) { return &d.DesignRadius; }, 0},
        ShapeRow{"Modulus0", [](WheelDesignRecord& d) { return &d.DialDegrees; }, 0},
        ShapeRow{"ModulusNegative", [](WheelDesignRecord& d) { return &d.DialDegrees; }, -90},
        // Dials of 50,000,000 or 2.7e20 degrees ran their unit and tick loops
        // and device casts out of all bounds; NaN passed every comparison.
        ShapeRow{"Modulus50000000", [](WheelDesignRecord& d) { return &d.DialDegrees; }, 5e7f},
        ShapeRow{"ModulusHuge", [](WheelDesignRecord& d) { return &d.DialDegrees; }, 2.7e20f},
        ShapeRow{"Modulus361", [](WheelDesignRecord& d) { return &d.DialDegrees; }, 361},
        ShapeRow{"ModulusNaN", [](WheelDesignRecord& d) { return &d.DialDegrees; }, NAN},
        ShapeRow{"RingRadiusInfinite", [](WheelDesignRecord& d) { return &d.CircleRadius[1]; },
                 INFINITY},
        ShapeRow{"FixedLongitudeNaN", [](WheelDesignRecord& d) { return &d.RotationAngle; }, NAN}),
    test::NameOfCase{});

// Builds a version 1 design with 3 rings and 2 charts. This format has a single cusp line, cusp
// text, house number and zodiac block, and keeps the dial's modulus and rotation inside the zodiac
// band.
OldWheelDesignRecord OldDesign()
{
    OldWheelDesignRecord old;
    WheelDesignRecord& h = old.head;
    h.Version = 1;
    // Overwrites the first ten characters in place, which leaves the length of the description
    // field unchanged.
    std::memcpy(h.Description.data(), "Old design", 10);
    h.NumCircles = 3;
    h.NumCharts = 2;
    h.DesignRadius = 200;
    h.ThinLines = -1;
    // Sets ten rings while the count is 3, so the conversion test can see that the rest are
    // dropped.
    for (size_t k = 0; k < 10; ++k) {
        h.CircleRadius[k] = 0.9f - 0.05f * static_cast<float>(k);
        h.CirclePenWidth[k] = 2;
        h.CircleColour[k] = 0x0000FF;
    }
    old.CuspLines.InnerCircle = 1;
    old.CuspLines.OuterCircle = 2;
    old.CuspLines.PenWidth1 = old.CuspLines.PenWidth2 = 1;
    old.CuspTexts.TextStyle = 2;
    old.CuspTexts.SignFontSize = old.CuspTexts.DegreeFontSize = old.CuspTexts.MinuteFontSize = 8;
    old.HouseNumbers.FontSize = 8;
    old.ZodiacBand.InnerCircle = 2;
    old.ZodiacBand.OuterCircle = 3;
    old.ZodiacBand.Style = 2;
    old.ZodiacBand.FontSize = 10;
    old.ZodiacBand.Scale = 1;
    old.ZodiacBand.OldDialDegrees = 90;
    old.ZodiacBand.OldFixedRotation = -1;
    old.ZodiacBand.OldRotationAngle = 15;
    old.ZodiacBand.Divisions = 5;
    old.ZodiacBand.Interval1 = 10;
    old.ZodiacBand.Interval2 = 1;
    old.AspectLines.Chart1 = old.AspectLines.Chart2 = 1;
    old.AspectLines.MarkWidth1 = old.AspectLines.MarkWidth2 = 1;
    for (auto& p : old.PlanetRing) {
        p.InnerCircle = 1;
        p.GlyphFontSize = p.DegreeFontSize = p.MinuteFontSize = p.SignFontSize = 9;
        p.ConnectorWidth = 2;
    }
    return old;
}

TEST(WheelDesignRecord, OldRecordIs962BytesAndConverts)
{
    const OldWheelDesignRecord old = OldDesign();
    const std::string bytes = EncodeOldWheelDesign(old);
    ASSERT_EQ(bytes.size(), 962u);
    EXPECT_EQ(EncodeOldWheelDesign(DecodeOldWheelDesign(bytes)), bytes);
    RecordReader r(bytes);
    // The band starts at 402 and its modulus 24 bytes further on, at 426.
    r.Seek(402 + 24); // the old zodiac band's modulus
    EXPECT_FLOAT_EQ(r.Single(), 90.0f);

    WheelDesignRecord d;
    ConvertOldWheelDesign(DecodeOldWheelDesign(bytes), d);
    EXPECT_EQ(d.Version, 2);
    EXPECT_EQ(d.Description.substr(0, 10), "Old design");
    EXPECT_EQ(d.ThinLines, -1);
    EXPECT_EQ(d.CirclePenWidth[2], 2);
    EXPECT_EQ(d.CirclePenWidth[3], 0); // rings past the old count stay blank
    // Ring 10 was red in the old record; it lies past the count of 3, so its colour is not carried
    // over.
    EXPECT_EQ(d.CircleColour[9], 0);
    const WheelZodiacBandDesign& z = d.ZodiacBands[0];
    EXPECT_EQ(z.InnerCircle, 2);
    // OldDesign sets no Interval3. The converted band has 2, the lowest value validation lets
    // stand.
    EXPECT_EQ(z.Interval3, 2);
    EXPECT_EQ(z.Length3, 0);
    EXPECT_EQ(z.ZodiacKind, 0);
    // The modulus, the fixed rotation flag and the angle move from the old zodiac band to the
    // design itself.
    EXPECT_EQ(d.DialDegrees, 90);
    EXPECT_EQ(d.FixedRotation, -1);
    EXPECT_EQ(d.RotationAngle, 15);
    EXPECT_EQ(d.CuspLines[0].OuterCircle, 2);
    EXPECT_EQ(d.CuspTexts[0].TextStyle, 2);
    EXPECT_EQ(d.PlanetRing[1].ConnectorWidth, 2);
    EXPECT_EQ(d.PlanetRing[2].ConnectorWidth, 0); // wheel 3 of 2
    // The old planet rings had InnerCircle 1, yet the second point rings stay blank: nothing is
    // copied into them.
    EXPECT_EQ(d.SecondPointRing[0].InnerCircle, 0);
    // The single old band goes to the first chart; the second stays blank although NumCharts is 2.
    EXPECT_EQ(d.ZodiacBands[WheelDesignRecord::Band(2, 1)].InnerCircle, 0);
    EXPECT_EQ(EncodeWheelDesign(d).size(), 2964u);
}

TEST(WheelDesignRecord, OldRecordWithTooManyRingsIsRefused)
{
    OldWheelDesignRecord old = OldDesign();
    // One more than the ten rings OldDesign fills, although the current format would allow 11.
    old.head.NumCircles = 11;
    WheelDesignRecord d;
    EXPECT_THROW(ConvertOldWheelDesign(old, d), std::out_of_range);
}

// Puts a recording sink in place of the program-wide message sink and takes it out again after
// each test, so messages can be counted and compared without a window.
class WheelDesignFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        sink_ = std::make_shared<RecordingMessageSink>();
        InstallMessageSink(sink_);
        folder_ = MakeTempFolder("wheels");
    }
    void TearDown() override { InstallMessageSink(nullptr); }
    // Joins text, style and title, so one comparison checks the whole message.
    std::string Last() const
    {
        const MessageRequest& r = sink_->Last();
        return r.text + "|" + std::to_string(r.style) + "|" + r.title;
    }
    std::shared_ptr<RecordingMessageSink> sink_;
    std::string folder_;
};

TEST_F(WheelDesignFile, BothVersionsLoadAndValidate)
{
    WheelDesignRecord good = GoodDesign();
    good.CirclePenWidth[0] = 9;
    const std::string current = folder_ + "uni2.wh1";
    ASSERT_TRUE(WriteWheelDesignFile(current, good));
    WheelDesignRecord d;
    ASSERT_TRUE(ReadWheelDesignFile(current, d));
    // The pen width of 9 comes back as 5 with no message: a corrected field does not make the load
    // fail.
    EXPECT_EQ(d.CirclePenWidth[0], 5);

    const std::string old = folder_ + "old.wh1";
    WriteFileBytes(old, EncodeOldWheelDesign(OldDesign()));
    ASSERT_TRUE(ReadWheelDesignFile(old, d));
    // The same record held 360 from the first file, so 90 shows that the old design replaced it.
    EXPECT_EQ(d.DialDegrees, 90);
    EXPECT_TRUE(sink_->shown.empty());
}

TEST_F(WheelDesignFile, BadFilesAreReportedAndGiveABlankDesign)
{
    const std::string bad = folder_ + "bad.wh1";
    WheelDesignRecord d = GoodDesign();
    // The record has its full length and valid fields, so the version is the one thing wrong with
    // it.
    d.Version = 3;
    WriteFileBytes(bad, EncodeWheelDesign(d));
    WheelDesignRecord loaded = GoodDesign();
    EXPECT_FALSE(ReadWheelDesignFile(bad, loaded));
    EXPECT_EQ(Last(), "Invalid Wheel File Version: " + bad + "|16|Error");
    // A failed read clears the record it was given. LoadWheelDesign differs: it leaves the
    // caller's design as it was.
    EXPECT_EQ(loaded.NumCircles, 0);

    d.Version = 2;
    d.DialDegrees = 0;
    WriteFileBytes(bad, EncodeWheelDesign(d));
    EXPECT_FALSE(ReadWheelDesignFile(bad, loaded));
    // The version is valid again, but 1000 bytes are too few for the 2964 of a current record.
    WriteFileBytes(bad, EncodeWheelDesign(GoodDesign()).substr(0, 1000));
    EXPECT_FALSE(ReadWheelDesignFile(bad, loaded));
    EXPECT_FALSE(ReadWheelDesignFile(folder_ + "missing.wh1", loaded));
    // One message for each failure: wrong version, zero modulus, short file and missing file.
    EXPECT_EQ(sink_->shown.size(), 4u);
}

} // namespace
} // namespace zn::test
