// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// One wheel or dial design (".wh1".. ".wh5", ".di1".. ".di5"): up to 20
// concentric rings and, for each of up to five chart wheels, the bands drawn
// between them. Flags are Int16 0 / -1; circle numbers 1..NumCircles, 0 = none;
// fractions 0..1; sizes in points; colours 0x00BBGGRR. Arrays indexed
// (w, b) hold wheel w = 1..5 and band b = 1..2 at element (w-1) + 5*(b-1).
// Text and spare fields are kept as their raw bytes, so a design written
// back is byte for byte what was read.

constexpr int kWheelDesignBytes = 2964;
constexpr int kOldWheelDesignBytes = 962;
constexpr int kMaxRings = 20;
constexpr int kMaxOldRings = 10;
constexpr int kMaxWheels = 5;

struct WheelCuspLinesDesign { // 32 bytes
    std::int16_t InnerCircle = 0, OuterCircle = 0;
    // 1 for the angular cusps 1, 4, 7 and 10, 2 for the other eight.
    std::int16_t PenStyle1 = 0, PenStyle2 = 0;
    std::int16_t PenWidth1 = 0, PenWidth2 = 0;
    std::int32_t Colour1 = 0, Colour2 = 0; // white: not drawn
    std::int16_t ArrowMidheaven = 0, ArrowAscendant = 0;
    float ArrowAngle = 0, ArrowLength = 0;
};

struct WheelCuspTextDesign { // 42 bytes
    std::int16_t InnerCircle = 0, OuterCircle = 0;
    std::int16_t TextStyle = 0;
    std::int16_t InterceptedSigns = 0;
    float TickLength1 = 0, TickLength2 = 0;
    std::int16_t SignText = 0; // -1 glyphs, 0 none, 1 abbreviations
    float SignFontSize = 0;
    std::int16_t SignBold = 0, SignItalic = 0;
    std::int16_t ShowDegrees = 0;
    float DegreeFontSize = 0;
    std::int16_t DegreeBold = 0;
    std::int16_t ShowMinutes = 0;
    float MinuteFontSize = 0;
    std::int16_t MinuteBold = 0;
};

struct WheelHouseNumberDesign { // 14 bytes
    std::int16_t InnerCircle = 0, OuterCircle = 0;
    float Position = 0;
    float FontSize = 0;
    std::int16_t Bold = 0;
};

struct WheelZodiacBandDesign { // 68 bytes; an old record holds its first 60
    std::int16_t InnerCircle = 0, OuterCircle = 0;
    std::int16_t Style = 0; // 1..15: the label layout, see wheel_frame.h
    std::int16_t Show = 0;  // the coloured sign sectors are painted
    float Position1 = 0;    // labels: 0 inner circle .. 1 outer circle
    float FontSize = 0;
    std::int16_t Flag1 = 0, Flag2 = 0; // bold, italic labels
    float Scale = 0;                   // label width
    // The dial settings of an old design, moved to the record on conversion.
    float OldDialDegrees = 0;
    std::int16_t OldFixedRotation = 0;
    float OldRotationAngle = 0;
    std::int16_t OldReserved = 0;
    // Degree units per division; 13: the 27 nakshatras; 351 and 352: the
    // divisions of the first and second column of the degree table.
    std::int16_t Divisions = 0;
    float TickWidth = 0;    // division line length, fraction of the band width
    std::int16_t Flag3 = 0; // ticks grow from the inner circle
    std::int32_t BandColour = 0;
    float Length1 = 0, Length2 = 0;            // major and minor tick lengths
    std::int16_t Interval1 = 0, Interval2 = 0; // major and minor tick steps
    std::int16_t Interval3 = 0;                // sub-ticks
    float Length3 = 0;                         // sub-tick length
    // 0 the chart's own zodiac, 1 tropical, 2 the chosen sidereal zodiac,
    // 3 the 13 constellations.
    std::int16_t ZodiacKind = 0;
};

struct WheelPointRingDesign { // 76 bytes
    std::int16_t InnerCircle = 0, OuterCircle = 0;
    // Radial places of glyphs, degrees, signs, minutes and retrograde marks.
    std::array<float, 5> Position{};
    float GlyphFontSize = 0;
    std::int16_t GlyphBold = 0, GlyphItalic = 0;
    float DegreeFontSize = 0;
    std::int16_t DegreeBold = 0;
    float MinuteFontSize = 0;
    float Connector1Length = 0, Connector2Length = 0;
    std::int16_t ConnectorWidth = 0;
    float SignFontSize = 0;
    std::int16_t Connector1Bent = 0, Connector2Bent = 0;
    std::int16_t AbbreviatePoints = 0, AbbreviateSigns = 0;
    std::string ReservedText = std::string(12, '\0'); // raw bytes
};

struct WheelAspectDesign { // 20 bytes
    std::int16_t InnerCircle = 0, OuterCircle = 0;
    std::int16_t Chart1 = 0, Chart2 = 0;
    float MarkLength1 = 0, MarkLength2 = 0;
    std::int16_t MarkWidth1 = 0, MarkWidth2 = 0;
};

struct WheelDesignRecord {
    std::int16_t Version = 0;
    std::string Description = std::string(80, '\0');
    std::int16_t NumCircles = 0;
    std::int16_t NumCharts = 0;
    // Device units for which the design's sizes hold.
    std::int16_t DesignRadius = 0;
    std::int16_t RotationChart = 0;
    std::int16_t Reserved1 = 0, Reserved2 = 0, Reserved3 = 0;
    std::int16_t ThinLines = 0;
    std::string ReservedText12 = std::string(12, '\0');
    std::int32_t ReservedLong = 0;
    // Circle k at element k - 1.
    std::array<float, kMaxRings> CircleRadius{};
    std::array<std::int16_t, kMaxRings> CircleVisible{};
    std::array<std::int16_t, kMaxRings> CirclePenStyle{};
    std::array<std::int16_t, kMaxRings> CirclePenWidth{};
    std::array<std::int32_t, kMaxRings> CircleColour{};
    std::array<std::int16_t, kMaxRings> CircleFilled{};
    std::array<std::int32_t, kMaxRings> CircleFillColour{};
    std::array<WheelCuspLinesDesign, 10> CuspLines{};
    std::array<WheelCuspTextDesign, 10> CuspTexts{};
    std::array<WheelHouseNumberDesign, 10> HouseNumbers{};
    std::array<WheelZodiacBandDesign, 10> ZodiacBands{};
    std::array<WheelPointRingDesign, kMaxWheels> SecondPointRing{};
    WheelAspectDesign AspectLines{};
    std::array<WheelPointRingDesign, kMaxWheels> PlanetRing{};
    // Degrees of the zodiac one turn covers: 360 a wheel, 90, 45 ... a dial.
    float DialDegrees = 0;
    std::int16_t FixedRotation = 0;
    float RotationAngle = 0;
    // The degree and minute labels of the point rings change places in the
    // right half of the wheel.
    std::int16_t SwapRightHalfLabels = 0;
    std::string ReservedText98 = std::string(98, '\0');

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
    WheelDesignRecord head; // Version .. ReservedLong, the circles 1..10
    WheelCuspLinesDesign CuspLines{};
    WheelCuspTextDesign CuspTexts{};
    WheelHouseNumberDesign HouseNumbers{};
    WheelZodiacBandDesign ZodiacBand{}; // the first 60 bytes; Interval3 .. ZodiacKind stay 0
    WheelAspectDesign AspectLines{};
    std::array<WheelPointRingDesign, kMaxWheels> PlanetRing{};
    std::string Tail = std::string(100, '\0');
};
OldWheelDesignRecord DecodeOldWheelDesign(const std::string& bytes);
std::string EncodeOldWheelDesign(const OldWheelDesignRecord& old);

// Bounds of the design's Single shape fields: a dial spans 1 to 360
// degrees; circle radii are fractions of the wheel radius (0 to 2).
constexpr float kMinDialModulus = 1.0f;
constexpr float kMaxRingRadius = 2.0f;

// The design's shape is usable: 0 <= NumCircles <= 20, 1 <= NumCharts <= 5,
// DesignRadius > 0, DialDegrees finite and within 1..360, the radii of
// circles 1..NumCircles finite and within 0..2 and a finite RotationAngle.
// Anything else would index past the arrays, divide by zero or run loops and
// casts to device units out of all bounds while drawing.
bool WheelDesignShapeOk(const WheelDesignRecord& design);

// Clamps every validated field of circles 1..NumCircles and charts
// 1..NumCharts into its range (a value below the low bound takes it, then
// one above the high bound takes that). True when nothing had to change.
// Throws std::out_of_range, changing nothing, when the shape is not usable.
bool ValidateWheelDesign(WheelDesignRecord& design);

// Fills a blank design from an old record: the head, circles 1..NumCircles,
// the single blocks into element (1, 1), the point rings into PlanetRing,
// the zodiac band with Interval3 2, and the dial settings moved to the
// record. Throws std::out_of_range for an old NumCircles above 10 or a
// NumCharts above 5.
void ConvertOldWheelDesign(const OldWheelDesignRecord& old, WheelDesignRecord& design);

// Reads a design file: the version word, the record of that version
// (converted when old), then validation. A wrong version, a short file or a
// design whose shape is not usable shows "Invalid Wheel File Version: " +
// path (critical, "Error") and gives false with the design blank.
bool ReadWheelDesignFile(const std::string& path, WheelDesignRecord& design);

// Writes the current record through a temporary file; false when it cannot.
bool WriteWheelDesignFile(const std::string& path, const WheelDesignRecord& design);

} // namespace zn
