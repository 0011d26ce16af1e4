#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// One wheel or dial design (".wh1".. ".wh5", ".di1".. ".di5"): up to 20
// concentric rings and, for each of up to five chart wheels, the bands drawn
// between them. Flags are Int16 0 / -1; ring indexes 1..RingCount, 0 = none;
// fractions 0..1; sizes in points; colours 0x00BBGGRR. Arrays indexed
// (w, b) hold wheel w = 1..5 and band b = 1..2 at element (w-1) + 5*(b-1).
// Text and spare fields are kept as their raw bytes, so a design written
// back is byte for byte what was read.

constexpr int kWheelDesignBytes = 2964;
constexpr int kOldWheelDesignBytes = 962;
constexpr int kMaxRings = 20;
constexpr int kMaxOldRings = 10;
constexpr int kMaxWheels = 5;

struct LinePairBlock { // 32 bytes
    std::int16_t RingA = 0, RingB = 0;
    std::int16_t PenStyleA = 0, PenStyleB = 0;
    std::int16_t PenWidthA = 0, PenWidthB = 0;
    std::int32_t ColourA = 0, ColourB = 0;
    std::int16_t FlagA = 0, FlagB = 0;
    float FractionA = 0, FractionB = 0;
};

struct CuspBand { // 42 bytes
    std::int16_t InnerRing = 0, OuterRing = 0;
    std::int16_t Style = 0;
    std::int16_t Flag1 = 0;
    float Fraction1 = 0, Fraction2 = 0;
    std::int16_t Shift = 0;
    float Size1 = 0;
    std::int16_t Bold1 = 0, Italic1 = 0;
    std::int16_t Text2On = 0;
    float Size2 = 0;
    std::int16_t Bold2 = 0;
    std::int16_t Text3On = 0;
    float Size3 = 0;
    std::int16_t Bold3 = 0;
};

struct HouseNumberBand { // 14 bytes
    std::int16_t InnerRing = 0, OuterRing = 0;
    float Position = 0;
    float FontSize = 0;
    std::int16_t Bold = 0;
};

struct ZodiacBand { // 68 bytes; an old record holds its first 60
    std::int16_t InnerRing = 0, OuterRing = 0;
    std::int16_t LabelKind = 0; // 1..15, see wheel_frame.h
    std::int16_t FillDivisions = 0;
    float LabelPosition = 0; // 0 inner ring .. 1 outer ring
    float FontSize = 0;
    std::int16_t Bold = 0, Italic = 0;
    float LabelWidth = 0;
    float FormerModulus = 0;
    std::int16_t FormerFixedOrientation = 0;
    float FormerFixedLongitude = 0;
    std::int16_t BandSpare = 0;
    // Degree units per division; 13: the 27 nakshatras; 351 and 352: the
    // divisions of the first and second column of the degree table.
    std::int16_t DivisionWidth = 0;
    float LineLength = 0; // fraction of the band width
    std::int16_t TicksFromInner = 0;
    std::int32_t LineColour = 0;
    float MajorTickLength = 0, MinorTickLength = 0;
    std::int16_t MajorTickStep = 0, MinorTickStep = 0;
    std::int16_t SubTicks = 0;
    float SubTickLength = 0;
    // 0 the chart's own zodiac, 1 tropical, 2 the chosen sidereal zodiac,
    // 3 the 13 constellations.
    std::int16_t ZodiacKind = 0;
};

struct PointRing { // 76 bytes
    std::int16_t RingA = 0, RingB = 0;
    std::array<float, 5> Positions{};
    float Size1 = 0;
    std::int16_t Flag1 = 0, Flag2 = 0;
    float Size2 = 0;
    std::int16_t Bold2 = 0;
    float Size3 = 0;
    float Fraction1 = 0, Fraction2 = 0;
    std::int16_t Style = 0;
    float Size4 = 0;
    std::int16_t Flag4 = 0, Flag5 = 0, Flag6 = 0, Flag7 = 0;
    std::string PointRingText = std::string(12, '\0'); // raw bytes
};

struct AspectArea { // 20 bytes
    std::int16_t RingA = 0, RingB = 0;
    std::int16_t WheelA = 0, WheelB = 0;
    float ValueA = 0, ValueB = 0;
    std::int16_t StyleA = 0, StyleB = 0;
};

struct WheelDesignRecord {
    std::int16_t Version = 0;
    std::string DesignText = std::string(80, '\0');
    std::int16_t RingCount = 0;
    std::int16_t WheelCount = 0;
    // Device units for which the design's sizes hold.
    std::int16_t DesignRadius = 0;
    std::int16_t ReferenceChart = 0;
    std::int16_t Spare1 = 0;
    std::string Spare2 = std::string(4, '\0');
    std::int16_t HalfScale = 0;
    std::string Spare3 = std::string(12, '\0');
    std::string Spare4 = std::string(4, '\0');
    // Ring k at element k - 1.
    std::array<float, kMaxRings> RingRadius{};
    std::array<std::int16_t, kMaxRings> RingVisible{};
    std::array<std::int16_t, kMaxRings> RingPenStyle{};
    std::array<std::int16_t, kMaxRings> RingPenWidth{};
    std::array<std::int32_t, kMaxRings> RingColour{};
    std::array<std::int16_t, kMaxRings> RingFilled{};
    std::array<std::int32_t, kMaxRings> RingFillColour{};
    std::array<LinePairBlock, 10> LinePairBlocks{};
    std::array<CuspBand, 10> CuspBands{};
    std::array<HouseNumberBand, 10> HouseNumberBands{};
    std::array<ZodiacBand, 10> ZodiacBands{};
    std::array<PointRing, kMaxWheels> PointRingsA{};
    AspectArea Aspects{};
    std::array<PointRing, kMaxWheels> PointRingsB{};
    // Degrees of the zodiac one turn covers: 360 a wheel, 90, 45 ... a dial.
    float DialModulus = 0;
    std::int16_t FixedOrientation = 0;
    float FixedLongitude = 0;
    std::int16_t Spare5 = 0;
    std::string SpareTail = std::string(98, '\0');

    // The (w, b) element, wheel 1..5 and band 1..2.
    static constexpr size_t Band(int wheel, int band)
    {
        return static_cast<size_t>((wheel - 1) + 5 * (band - 1));
    }
};

// The 2964-byte record and back. Decoding needs at least that many bytes.
// Both throw ShortRecordError on a short buffer.
WheelDesignRecord DecodeWheelDesign(const std::string& bytes);
std::string EncodeWheelDesign(const WheelDesignRecord& design);

// The 962-byte version 1 record, as a blank current record would hold it
// before conversion: the old fields are read into `old`.
struct OldWheelDesignRecord {
    WheelDesignRecord head; // Version .. Spare4, the rings 1..10
    LinePairBlock LinePair{};
    CuspBand Cusps{};
    HouseNumberBand HouseNumbers{};
    ZodiacBand Zodiac{}; // the first 60 bytes; SubTicks .. ZodiacKind stay 0
    AspectArea Aspects{};
    std::array<PointRing, kMaxWheels> PointRings{};
    std::string Tail = std::string(100, '\0');
};
OldWheelDesignRecord DecodeOldWheelDesign(const std::string& bytes);
std::string EncodeOldWheelDesign(const OldWheelDesignRecord& old);

// Bounds of the design's Single shape fields: a dial spans 1 to 360
// degrees; circle radii are fractions of the wheel radius (0 to 2).
constexpr float kMinDialModulus = 1.0f;
constexpr float kMaxRingRadius = 2.0f;

// The design's shape is usable: 0 <= RingCount <= 20, 1 <= WheelCount <= 5,
// DesignRadius > 0, DialModulus finite and within 1..360, the radii of
// circles 1..RingCount finite and within 0..2 and a finite fixed longitude.
// Anything else would index past the arrays, divide by zero or run loops and
// casts to device units out of all bounds while drawing.
bool WheelDesignShapeOk(const WheelDesignRecord& design);

// Clamps every validated field of rings 1..RingCount and wheels
// 1..WheelCount into its range (a value below the low bound takes it, then
// one above the high bound takes that). True when nothing had to change.
// Throws std::out_of_range, changing nothing, when the shape is not usable.
bool ValidateWheelDesign(WheelDesignRecord& design);

// Fills a blank design from an old record: the head, rings 1..RingCount,
// the single blocks into element (1, 1), the point rings into PointRingsB,
// the zodiac band with SubTicks 2, and the dial settings moved to the
// record. Throws std::out_of_range for an old RingCount above 10 or a
// WheelCount above 5.
void ConvertOldWheelDesign(const OldWheelDesignRecord& old, WheelDesignRecord& design);

// Reads a design file: the version word, the record of that version
// (converted when old), then validation. A wrong version, a short file or a
// design whose shape is not usable shows "Invalid Wheel File Version: " +
// path (critical, "Error") and gives false with the design blank.
bool ReadWheelDesignFile(const std::string& path, WheelDesignRecord& design);

// Writes the current record through a temporary file; false when it cannot.
bool WriteWheelDesignFile(const std::string& path, const WheelDesignRecord& design);

} // namespace zn
