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
    WheelDesignRecord d;
    d.Version = 2;
    d.RingCount = 5;
    d.WheelCount = 1;
    d.DesignRadius = 221;
    d.DialModulus = 360;
    for (size_t k = 0; k < 20; ++k) {
        d.RingRadius[k] = 1.0f - 0.04f * static_cast<float>(k);
        d.RingPenWidth[k] = 1;
    }
    for (auto& p : d.PointRingsA) {
        p.Size1 = p.Size2 = p.Size3 = p.Size4 = 9;
        p.Style = 1;
    }
    d.PointRingsB = d.PointRingsA;
    d.Aspects.WheelA = d.Aspects.WheelB = 1;
    d.Aspects.StyleA = d.Aspects.StyleB = 1;
    for (size_t i = 0; i < 10; ++i) {
        d.LinePairBlocks[i].PenWidthA = d.LinePairBlocks[i].PenWidthB = 1;
        d.CuspBands[i].Style = 1;
        d.CuspBands[i].Size1 = d.CuspBands[i].Size2 = d.CuspBands[i].Size3 = 9;
        d.HouseNumberBands[i].FontSize = 9;
        ZodiacBand& z = d.ZodiacBands[i];
        z.LabelKind = 2;
        z.FontSize = 9;
        z.LabelWidth = 1;
        z.DivisionWidth = 30;
        z.MajorTickStep = 10;
        z.MinorTickStep = 5;
        z.SubTicks = 2;
    }
    return d;
}

// Field offsets of the current record and of a zodiac band within it.
constexpr size_t kRingPenWidth = 274;
constexpr size_t kZodiacBands = 1394;
constexpr size_t kDialModulus = 2854;

TEST(WheelDesignRecord, CurrentRecordIs2964BytesWithBlocksAtTheirOffsets)
{
    WheelDesignRecord d = GoodDesign();
    d.RingPenWidth[2] = 4;
    d.ZodiacBands[WheelDesignRecord::Band(1, 2)].FontSize = 12.5f;
    d.ZodiacBands[WheelDesignRecord::Band(1, 1)].ZodiacKind = 3;
    d.Aspects.StyleB = 5;
    d.PointRingsB[4].PointRingText = "Point ring 5";
    d.SpareTail[97] = 'Z';
    const std::string bytes = EncodeWheelDesign(d);
    ASSERT_EQ(bytes.size(), 2964u);
    RecordReader r(bytes);
    r.Seek(kRingPenWidth + size_t{2} * 2);
    EXPECT_EQ(r.Int16(), 4);
    // Band (1, 2) is element 5: after five 68-byte bands; FontSize at +12.
    r.Seek(kZodiacBands + size_t{5} * 68 + 12);
    EXPECT_FLOAT_EQ(r.Single(), 12.5f);
    r.Seek(kZodiacBands + 66);
    EXPECT_EQ(r.Int16(), 3);
    r.Seek(2454 + 18);
    EXPECT_EQ(r.Int16(), 5);
    EXPECT_EQ(bytes.substr(2474 + 4 * 76 + 64, 12), "Point ring 5");
    r.Seek(kDialModulus);
    EXPECT_FLOAT_EQ(r.Single(), 360.0f);
    EXPECT_EQ(bytes[2963], 'Z');
    // Byte-exact round trip, spare fields included.
    EXPECT_EQ(EncodeWheelDesign(DecodeWheelDesign(bytes)), bytes);
}

TEST(WheelDesignRecord, ShortRecordIsRefused)
{
    const std::string bytes = EncodeWheelDesign(GoodDesign());
    EXPECT_THROW(DecodeWheelDesign(bytes.substr(0, 2963)), ShortRecordError);
}

// One clamp: a field, the out-of-range value set in it and what validation
// leaves in it.
using ShortField = std::int16_t* (*)(WheelDesignRecord&);
using SingleField = float* (*)(WheelDesignRecord&);
struct ClampRow {
    const char* name;
    std::variant<ShortField, SingleField> field;
    float spoiled;
    float clamped;
};

void PrintTo(const ClampRow& c, std::ostream* os)
{
    *os << c.name;
}

class WheelDesignClamp : public ::testing::TestWithParam<ClampRow> {};

TEST_P(WheelDesignClamp, ValidationClampsAndReportsTheChange)
{
    const ClampRow& c = GetParam();
    WheelDesignRecord d = GoodDesign();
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

ZodiacBand& Z(WheelDesignRecord& d)
{
    return d.ZodiacBands[0];
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WheelDesignClamp,
    ::testing::Values(
        ClampRow{"PenWidth9", [](WheelDesignRecord& d) { return &d.RingPenWidth[2]; }, 9, 5},
        ClampRow{"FlagMinus2", [](WheelDesignRecord& d) { return &d.RingVisible[0]; }, -2, -1},
        ClampRow{"FlagPlus1", [](WheelDesignRecord& d) { return &d.RingFilled[4]; }, 1, 0},
        ClampRow{"FontSize30", [](WheelDesignRecord& d) { return &Z(d).FontSize; }, 30, 22.5f},
        ClampRow{"DivisionWidth0", [](WheelDesignRecord& d) { return &Z(d).DivisionWidth; }, 0, 1},
        ClampRow{"LabelWidth0", [](WheelDesignRecord& d) { return &Z(d).LabelWidth; }, 0, 0.1f},
        ClampRow{"RingIndex7Of5", [](WheelDesignRecord& d) { return &Z(d).OuterRing; }, 7, 5},
        ClampRow{"AspectWheel0", [](WheelDesignRecord& d) { return &d.Aspects.WheelA; }, 0, 1},
        ClampRow{"PointRingPosition",
                 [](WheelDesignRecord& d) { return &d.PointRingsA[0].Positions[2]; }, 1.5f, 1.0f},
        ClampRow{"SubTicks1", [](WheelDesignRecord& d) { return &Z(d).SubTicks; }, 1, 2},
        ClampRow{"ZodiacKind4", [](WheelDesignRecord& d) { return &Z(d).ZodiacKind; }, 4, 3},
        ClampRow{"CuspShift", [](WheelDesignRecord& d) { return &d.CuspBands[5].Shift; }, -3, -1},
        ClampRow{"AspectEndNaN", [](WheelDesignRecord& d) { return &d.Aspects.ValueA; }, NAN, -1}),
    test::NameOfCase{});

TEST(WheelDesignRecord, FieldsBeyondTheCountsAreLeftAlone)
{
    WheelDesignRecord d = GoodDesign();
    d.RingPenWidth[5] = 9;                                      // ring 6 of 5
    d.ZodiacBands[WheelDesignRecord::Band(2, 1)].FontSize = 99; // wheel 2 of 1
    d.PointRingsA[1].Style = 0;
    EXPECT_TRUE(ValidateWheelDesign(d));
    EXPECT_EQ(d.RingPenWidth[5], 9);
    EXPECT_EQ(d.ZodiacBands[WheelDesignRecord::Band(2, 1)].FontSize, 99);
}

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
    d.RingPenWidth[0] = 9;
    EXPECT_FALSE(WheelDesignShapeOk(d));
    EXPECT_THROW(ValidateWheelDesign(d), std::out_of_range);
    EXPECT_EQ(d.RingPenWidth[0], 9);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, WheelDesignShape,
    ::testing::Values(
        ShapeRow{"RingCount21", [](WheelDesignRecord& d) { return &d.RingCount; }, 21},
        ShapeRow{"RingCountNegative", [](WheelDesignRecord& d) { return &d.RingCount; }, -1},
        ShapeRow{"WheelCount0", [](WheelDesignRecord& d) { return &d.WheelCount; }, 0},
        ShapeRow{"WheelCount6", [](WheelDesignRecord& d) { return &d.WheelCount; }, 6},
        ShapeRow{"Radius0", [](WheelDesignRecord& d) { return &d.DesignRadius; }, 0},
        ShapeRow{"Modulus0", [](WheelDesignRecord& d) { return &d.DialModulus; }, 0},
        ShapeRow{"ModulusNegative", [](WheelDesignRecord& d) { return &d.DialModulus; }, -90},
        // Dials of 50,000,000 or 2.7e20 degrees ran their unit and tick loops
        // and device casts out of all bounds; NaN passed every comparison.
        ShapeRow{"Modulus50000000", [](WheelDesignRecord& d) { return &d.DialModulus; }, 5e7f},
        ShapeRow{"ModulusHuge", [](WheelDesignRecord& d) { return &d.DialModulus; }, 2.7e20f},
        ShapeRow{"Modulus361", [](WheelDesignRecord& d) { return &d.DialModulus; }, 361},
        ShapeRow{"ModulusNaN", [](WheelDesignRecord& d) { return &d.DialModulus; }, NAN},
        ShapeRow{"RingRadiusInfinite", [](WheelDesignRecord& d) { return &d.RingRadius[1]; },
                 INFINITY},
        ShapeRow{"FixedLongitudeNaN", [](WheelDesignRecord& d) { return &d.FixedLongitude; }, NAN}),
    test::NameOfCase{});

OldWheelDesignRecord OldDesign()
{
    OldWheelDesignRecord old;
    WheelDesignRecord& h = old.head;
    h.Version = 1;
    std::memcpy(h.DesignText.data(), "Old design", 10);
    h.RingCount = 3;
    h.WheelCount = 2;
    h.DesignRadius = 200;
    h.HalfScale = -1;
    for (size_t k = 0; k < 10; ++k) {
        h.RingRadius[k] = 0.9f - 0.05f * static_cast<float>(k);
        h.RingPenWidth[k] = 2;
        h.RingColour[k] = 0x0000FF;
    }
    old.LinePair.RingA = 1;
    old.LinePair.RingB = 2;
    old.LinePair.PenWidthA = old.LinePair.PenWidthB = 1;
    old.Cusps.Style = 2;
    old.Cusps.Size1 = old.Cusps.Size2 = old.Cusps.Size3 = 8;
    old.HouseNumbers.FontSize = 8;
    old.Zodiac.InnerRing = 2;
    old.Zodiac.OuterRing = 3;
    old.Zodiac.LabelKind = 2;
    old.Zodiac.FontSize = 10;
    old.Zodiac.LabelWidth = 1;
    old.Zodiac.FormerModulus = 90;
    old.Zodiac.FormerFixedOrientation = -1;
    old.Zodiac.FormerFixedLongitude = 15;
    old.Zodiac.DivisionWidth = 5;
    old.Zodiac.MajorTickStep = 10;
    old.Zodiac.MinorTickStep = 1;
    old.Aspects.WheelA = old.Aspects.WheelB = 1;
    old.Aspects.StyleA = old.Aspects.StyleB = 1;
    for (auto& p : old.PointRings) {
        p.RingA = 1;
        p.Size1 = p.Size2 = p.Size3 = p.Size4 = 9;
        p.Style = 2;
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
    r.Seek(402 + 24); // the old zodiac band's modulus
    EXPECT_FLOAT_EQ(r.Single(), 90.0f);

    WheelDesignRecord d;
    ConvertOldWheelDesign(DecodeOldWheelDesign(bytes), d);
    EXPECT_EQ(d.Version, 2);
    EXPECT_EQ(d.DesignText.substr(0, 10), "Old design");
    EXPECT_EQ(d.HalfScale, -1);
    EXPECT_EQ(d.RingPenWidth[2], 2);
    EXPECT_EQ(d.RingPenWidth[3], 0); // rings past the old count stay blank
    EXPECT_EQ(d.RingColour[9], 0);
    const ZodiacBand& z = d.ZodiacBands[0];
    EXPECT_EQ(z.InnerRing, 2);
    EXPECT_EQ(z.SubTicks, 2);
    EXPECT_EQ(z.SubTickLength, 0);
    EXPECT_EQ(z.ZodiacKind, 0);
    EXPECT_EQ(d.DialModulus, 90);
    EXPECT_EQ(d.FixedOrientation, -1);
    EXPECT_EQ(d.FixedLongitude, 15);
    EXPECT_EQ(d.LinePairBlocks[0].RingB, 2);
    EXPECT_EQ(d.CuspBands[0].Style, 2);
    EXPECT_EQ(d.PointRingsB[1].Style, 2);
    EXPECT_EQ(d.PointRingsB[2].Style, 0); // wheel 3 of 2
    EXPECT_EQ(d.PointRingsA[0].RingA, 0);
    EXPECT_EQ(d.ZodiacBands[WheelDesignRecord::Band(2, 1)].InnerRing, 0);
    EXPECT_EQ(EncodeWheelDesign(d).size(), 2964u);
}

TEST(WheelDesignRecord, OldRecordWithTooManyRingsIsRefused)
{
    OldWheelDesignRecord old = OldDesign();
    old.head.RingCount = 11;
    WheelDesignRecord d;
    EXPECT_THROW(ConvertOldWheelDesign(old, d), std::out_of_range);
}

class WheelDesignFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        sink_ = std::make_shared<RecordingMessageSink>();
        InstallMessageSink(sink_);
        folder_ = MakeTempFolder("wheels");
    }
    void TearDown() override { InstallMessageSink(nullptr); }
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
    good.RingPenWidth[0] = 9;
    const std::string current = folder_ + "uni2.wh1";
    ASSERT_TRUE(WriteWheelDesignFile(current, good));
    WheelDesignRecord d;
    ASSERT_TRUE(ReadWheelDesignFile(current, d));
    EXPECT_EQ(d.RingPenWidth[0], 5);

    const std::string old = folder_ + "old.wh1";
    WriteFileBytes(old, EncodeOldWheelDesign(OldDesign()));
    ASSERT_TRUE(ReadWheelDesignFile(old, d));
    EXPECT_EQ(d.DialModulus, 90);
    EXPECT_TRUE(sink_->shown.empty());
}

TEST_F(WheelDesignFile, BadFilesAreReportedAndGiveABlankDesign)
{
    const std::string bad = folder_ + "bad.wh1";
    WheelDesignRecord d = GoodDesign();
    d.Version = 3;
    WriteFileBytes(bad, EncodeWheelDesign(d));
    WheelDesignRecord loaded = GoodDesign();
    EXPECT_FALSE(ReadWheelDesignFile(bad, loaded));
    EXPECT_EQ(Last(), "Invalid Wheel File Version: " + bad + "|16|Error");
    EXPECT_EQ(loaded.RingCount, 0);

    d.Version = 2;
    d.DialModulus = 0;
    WriteFileBytes(bad, EncodeWheelDesign(d));
    EXPECT_FALSE(ReadWheelDesignFile(bad, loaded));
    WriteFileBytes(bad, EncodeWheelDesign(GoodDesign()).substr(0, 1000));
    EXPECT_FALSE(ReadWheelDesignFile(bad, loaded));
    EXPECT_FALSE(ReadWheelDesignFile(folder_ + "missing.wh1", loaded));
    EXPECT_EQ(sink_->shown.size(), 4u);
}

} // namespace
} // namespace zn::test
