// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_design.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Converts wheel designs between packed file records and WheelDesignRecord, and checks them before
// use. Each block has a Read and a Write that must name the same fields in the same order and
// widths, since the record carries no tags or offsets and one slip shifts everything after it. A
// file is read by its version word: a version 1 record is decoded and converted, a version 2
// record decoded directly, and both then pass through validation, which rejects an unusable shape
// and clamps the rest. Writing encodes the current layout only and does not validate.
void Read(RecordReader& r, WheelCuspLinesDesign& b)
{
    b.InnerCircle = r.Int16();
    b.OuterCircle = r.Int16();
    b.PenStyle1 = r.Int16();
    b.PenStyle2 = r.Int16();
    b.PenWidth1 = r.Int16();
    b.PenWidth2 = r.Int16();
    b.Colour1 = r.Int32();
    b.Colour2 = r.Int32();
    b.ArrowMidheaven = r.Int16();
    b.ArrowAscendant = r.Int16();
    b.ArrowAngle = r.Single();
    b.ArrowLength = r.Single();
}

void Write(RecordWriter& w, const WheelCuspLinesDesign& b)
{
    w.Int16(b.InnerCircle);
    w.Int16(b.OuterCircle);
    w.Int16(b.PenStyle1);
    w.Int16(b.PenStyle2);
    w.Int16(b.PenWidth1);
    w.Int16(b.PenWidth2);
    w.Int32(b.Colour1);
    w.Int32(b.Colour2);
    w.Int16(b.ArrowMidheaven);
    w.Int16(b.ArrowAscendant);
    w.Single(b.ArrowAngle);
    w.Single(b.ArrowLength);
}

// Int16 and Single fields are mixed without padding, 11 x 2 + 5 x 4 = 42 bytes, so the struct
// cannot be copied from the file in one piece.
void Read(RecordReader& r, WheelCuspTextDesign& b)
{
    b.InnerCircle = r.Int16();
    b.OuterCircle = r.Int16();
    b.TextStyle = r.Int16();
    b.InterceptedSigns = r.Int16();
    b.TickLength1 = r.Single();
    b.TickLength2 = r.Single();
    b.SignText = r.Int16();
    b.SignFontSize = r.Single();
    b.SignBold = r.Int16();
    b.SignItalic = r.Int16();
    b.ShowDegrees = r.Int16();
    b.DegreeFontSize = r.Single();
    b.DegreeBold = r.Int16();
    b.ShowMinutes = r.Int16();
    b.MinuteFontSize = r.Single();
    b.MinuteBold = r.Int16();
}

void Write(RecordWriter& w, const WheelCuspTextDesign& b)
{
    w.Int16(b.InnerCircle);
    w.Int16(b.OuterCircle);
    w.Int16(b.TextStyle);
    w.Int16(b.InterceptedSigns);
    w.Single(b.TickLength1);
    w.Single(b.TickLength2);
    w.Int16(b.SignText);
    w.Single(b.SignFontSize);
    w.Int16(b.SignBold);
    w.Int16(b.SignItalic);
    w.Int16(b.ShowDegrees);
    w.Single(b.DegreeFontSize);
    w.Int16(b.DegreeBold);
    w.Int16(b.ShowMinutes);
    w.Single(b.MinuteFontSize);
    w.Int16(b.MinuteBold);
}

void Read(RecordReader& r, WheelHouseNumberDesign& b)
{
    b.InnerCircle = r.Int16();
    b.OuterCircle = r.Int16();
    b.Position = r.Single();
    b.FontSize = r.Single();
    b.Bold = r.Int16();
}

void Write(RecordWriter& w, const WheelHouseNumberDesign& b)
{
    w.Int16(b.InnerCircle);
    w.Int16(b.OuterCircle);
    w.Single(b.Position);
    w.Single(b.FontSize);
    w.Int16(b.Bold);
}

// The first 60 bytes (InnerCircle .. Interval2), the whole of an old band.
void ReadHead(RecordReader& r, WheelZodiacBandDesign& b)
{
    b.InnerCircle = r.Int16();
    b.OuterCircle = r.Int16();
    b.Style = r.Int16();
    b.Show = r.Int16();
    b.Position1 = r.Single();
    b.FontSize = r.Single();
    b.Flag1 = r.Int16();
    b.Flag2 = r.Int16();
    b.Scale = r.Single();
    // These four Old fields are read in the current layout too. They keep their place in the band
    // there, so that the fields behind them stay at the right offsets and the bytes can be written
    // back.
    b.OldDialDegrees = r.Single();
    b.OldFixedRotation = r.Int16();
    b.OldRotationAngle = r.Single();
    b.OldReserved = r.Int16();
    b.Divisions = r.Int16();
    b.TickWidth = r.Single();
    b.Flag3 = r.Int16();
    b.BandColour = r.Int32();
    b.Length1 = r.Single();
    b.Length2 = r.Single();
    b.Interval1 = r.Int16();
    b.Interval2 = r.Int16();
}

void WriteHead(RecordWriter& w, const WheelZodiacBandDesign& b)
{
    w.Int16(b.InnerCircle);
    w.Int16(b.OuterCircle);
    w.Int16(b.Style);
    w.Int16(b.Show);
    w.Single(b.Position1);
    w.Single(b.FontSize);
    w.Int16(b.Flag1);
    w.Int16(b.Flag2);
    w.Single(b.Scale);
    w.Single(b.OldDialDegrees);
    w.Int16(b.OldFixedRotation);
    w.Single(b.OldRotationAngle);
    w.Int16(b.OldReserved);
    w.Int16(b.Divisions);
    w.Single(b.TickWidth);
    w.Int16(b.Flag3);
    w.Int32(b.BandColour);
    w.Single(b.Length1);
    w.Single(b.Length2);
    w.Int16(b.Interval1);
    w.Int16(b.Interval2);
}

void Read(RecordReader& r, WheelZodiacBandDesign& b)
{
    // The current band is the old one plus 8 bytes: Interval3 (2), Length3 (4) and ZodiacKind (2),
    // 68 in all. Keeping the shared part in ReadHead lets both layouts use one field list.
    ReadHead(r, b);
    b.Interval3 = r.Int16();
    b.Length3 = r.Single();
    b.ZodiacKind = r.Int16();
}

void Write(RecordWriter& w, const WheelZodiacBandDesign& b)
{
    WriteHead(w, b);
    w.Int16(b.Interval3);
    w.Single(b.Length3);
    w.Int16(b.ZodiacKind);
}

void Read(RecordReader& r, WheelPointRingDesign& p)
{
    p.InnerCircle = r.Int16();
    p.OuterCircle = r.Int16();
    // Five Singles in a row, 20 bytes; the array's size is therefore part of the file layout.
    for (float& v : p.Position)
        v = r.Single();
    p.GlyphFontSize = r.Single();
    p.GlyphBold = r.Int16();
    p.GlyphItalic = r.Int16();
    p.DegreeFontSize = r.Single();
    p.DegreeBold = r.Int16();
    p.MinuteFontSize = r.Single();
    p.Connector1Length = r.Single();
    p.Connector2Length = r.Single();
    p.ConnectorWidth = r.Int16();
    p.SignFontSize = r.Single();
    p.Connector1Bent = r.Int16();
    p.Connector2Bent = r.Int16();
    p.AbbreviatePoints = r.Int16();
    p.AbbreviateSigns = r.Int16();
    // Kept as raw bytes and not interpreted, so that Write can return them unchanged.
    p.ReservedText = r.RawBytes(12);
}

void Write(RecordWriter& w, const WheelPointRingDesign& p)
{
    w.Int16(p.InnerCircle);
    w.Int16(p.OuterCircle);
    for (float v : p.Position)
        w.Single(v);
    w.Single(p.GlyphFontSize);
    w.Int16(p.GlyphBold);
    w.Int16(p.GlyphItalic);
    w.Single(p.DegreeFontSize);
    w.Int16(p.DegreeBold);
    w.Single(p.MinuteFontSize);
    w.Single(p.Connector1Length);
    w.Single(p.Connector2Length);
    w.Int16(p.ConnectorWidth);
    w.Single(p.SignFontSize);
    w.Int16(p.Connector1Bent);
    w.Int16(p.Connector2Bent);
    w.Int16(p.AbbreviatePoints);
    w.Int16(p.AbbreviateSigns);
    w.RawBytes(p.ReservedText);
}

void Read(RecordReader& r, WheelAspectDesign& a)
{
    a.InnerCircle = r.Int16();
    a.OuterCircle = r.Int16();
    a.Chart1 = r.Int16();
    a.Chart2 = r.Int16();
    a.MarkLength1 = r.Single();
    a.MarkLength2 = r.Single();
    a.MarkWidth1 = r.Int16();
    a.MarkWidth2 = r.Int16();
}

void Write(RecordWriter& w, const WheelAspectDesign& a)
{
    w.Int16(a.InnerCircle);
    w.Int16(a.OuterCircle);
    w.Int16(a.Chart1);
    w.Int16(a.Chart2);
    w.Single(a.MarkLength1);
    w.Single(a.MarkLength2);
    w.Int16(a.MarkWidth1);
    w.Int16(a.MarkWidth2);
}

// Version .. ReservedLong: 114 bytes in both layouts.
void ReadHead(RecordReader& r, WheelDesignRecord& d)
{
    d.Version = r.Int16();
    d.Description = r.RawBytes(80);
    d.NumCircles = r.Int16();
    d.NumCharts = r.Int16();
    d.DesignRadius = r.Int16();
    d.RotationChart = r.Int16();
    d.Reserved1 = r.Int16();
    d.Reserved2 = r.Int16();
    d.Reserved3 = r.Int16();
    d.ThinLines = r.Int16();
    d.ReservedText12 = r.RawBytes(12);
    d.ReservedLong = r.Int32();
}

void WriteHead(RecordWriter& w, const WheelDesignRecord& d)
{
    w.Int16(d.Version);
    w.RawBytes(d.Description);
    w.Int16(d.NumCircles);
    w.Int16(d.NumCharts);
    w.Int16(d.DesignRadius);
    w.Int16(d.RotationChart);
    w.Int16(d.Reserved1);
    w.Int16(d.Reserved2);
    w.Int16(d.Reserved3);
    w.Int16(d.ThinLines);
    w.RawBytes(d.ReservedText12);
    w.Int32(d.ReservedLong);
}

// The circles are stored as parallel arrays, all radii, then all visible flags and so on, at 20
// bytes a circle. Here count is the capacity of the layout, 20 or 10, and not NumCircles: with 20
// the first visible flag comes 80 bytes after the first radius, with 10 only 40. A smaller count
// would misplace every later field, and one above kMaxRings would run past the arrays.
void ReadRings(RecordReader& r, WheelDesignRecord& d, int count)
{
    const auto n = static_cast<size_t>(count);
    for (size_t k = 0; k < n; ++k)
        d.CircleRadius[k] = r.Single();
    for (size_t k = 0; k < n; ++k)
        d.CircleVisible[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.CirclePenStyle[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.CirclePenWidth[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.CircleColour[k] = r.Int32();
    for (size_t k = 0; k < n; ++k)
        d.CircleFilled[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.CircleFillColour[k] = r.Int32();
}

// Writes unused circles as well, as the record has a fixed size; count must be the one ReadRings
// uses for the same layout.
void WriteRings(RecordWriter& w, const WheelDesignRecord& d, int count)
{
    const auto n = static_cast<size_t>(count);
    for (size_t k = 0; k < n; ++k)
        w.Single(d.CircleRadius[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.CircleVisible[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.CirclePenStyle[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.CirclePenWidth[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int32(d.CircleColour[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.CircleFilled[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int32(d.CircleFillColour[k]);
}

// One clamp: below the low bound takes it, then above the high bound takes
// that; any change clears `clean`.
template <typename T, typename B> void Clamp(T& value, B low, B high, bool& clean)
{
    if (value != value) { // NaN: held to the lower bound like any value below
        value = static_cast<T>(low);
        clean = false;
    }
    if (value < static_cast<T>(low)) {
        value = static_cast<T>(low);
        clean = false;
    }
    // The bounds are cast to the field's type before comparing, so they must fit it. A pen width
    // of 7 held to 1..5 becomes 5. Since clean is only ever set to false, one variable can gather
    // the outcome of a whole run of clamps.
    if (value > static_cast<T>(high)) {
        value = static_cast<T>(high);
        clean = false;
    }
}

// Flags are 0 or -1, so a stored 1 is above the range and becomes 0, which turns the flag off; -5
// becomes -1 and leaves it on.
void Flag(std::int16_t& v, bool& clean)
{
    Clamp(v, -1, 0, clean);
}
// Font sizes in points: 30 becomes 22.5, while 0 or NaN becomes 3.75, so a text of a blank block
// still has a usable size.
void Size(float& v, bool& clean)
{
    Clamp(v, 3.75f, 22.5f, clean);
}
void Fraction(float& v, bool& clean)
{
    Clamp(v, 0.0f, 1.0f, clean);
}

} // namespace

// Reads the blocks in file order, which puts SecondPointRing before the aspect block and
// PlanetRing after it. Within the ten-element arrays band 1 of wheels 1 to 5 comes first, then
// band 2, matching WheelDesignRecord::Band. Values are taken as found; range checks are left to
// ValidateWheelDesign.
WheelDesignRecord DecodeWheelDesign(const std::string& bytes)
{
    RecordReader r(bytes);
    WheelDesignRecord d;
    ReadHead(r, d);
    ReadRings(r, d, kMaxRings);
    for (auto& b : d.CuspLines)
        Read(r, b);
    for (auto& b : d.CuspTexts)
        Read(r, b);
    for (auto& b : d.HouseNumbers)
        Read(r, b);
    for (auto& b : d.ZodiacBands)
        Read(r, b);
    for (auto& p : d.SecondPointRing)
        Read(r, p);
    Read(r, d.AspectLines);
    for (auto& p : d.PlanetRing)
        Read(r, p);
    // The closing 110 bytes (4 + 2 + 4 + 2 + 98) follow 2854 bytes of head, circles and blocks and
    // complete the 2964.
    d.DialDegrees = r.Single();
    d.FixedRotation = r.Int16();
    d.RotationAngle = r.Single();
    d.SwapRightHalfLabels = r.Int16();
    d.ReservedText98 = r.RawBytes(98);
    return d;
}

// Repeats the order of DecodeWheelDesign step by step; a change to one needs the same change in
// the other. No length is passed for the raw text fields, so Description, the ReservedText fields,
// ReservedText12 and ReservedText98 must keep their fixed sizes of 80, 12, 12 and 98 bytes.
std::string EncodeWheelDesign(const WheelDesignRecord& d)
{
    RecordWriter w;
    WriteHead(w, d);
    WriteRings(w, d, kMaxRings);
    for (const auto& b : d.CuspLines)
        Write(w, b);
    for (const auto& b : d.CuspTexts)
        Write(w, b);
    for (const auto& b : d.HouseNumbers)
        Write(w, b);
    for (const auto& b : d.ZodiacBands)
        Write(w, b);
    for (const auto& p : d.SecondPointRing)
        Write(w, p);
    Write(w, d.AspectLines);
    for (const auto& p : d.PlanetRing)
        Write(w, p);
    w.Single(d.DialDegrees);
    w.Int16(d.FixedRotation);
    w.Single(d.RotationAngle);
    w.Int16(d.SwapRightHalfLabels);
    w.RawBytes(d.ReservedText98);
    return w.Take();
}

// The old layout has one block of each kind instead of ten and a single set of point rings: 114 +
// 200 + 32 + 42 + 14 + 60 + 20 + 380 + 100 = 962 bytes.
OldWheelDesignRecord DecodeOldWheelDesign(const std::string& bytes)
{
    RecordReader r(bytes);
    OldWheelDesignRecord old;
    ReadHead(r, old.head);
    // Fills elements 0 to 9 only; the upper ten circles of the head keep their zeros.
    ReadRings(r, old.head, kMaxOldRings);
    Read(r, old.CuspLines);
    Read(r, old.CuspTexts);
    Read(r, old.HouseNumbers);
    // Must be ReadHead and not Read: the old band ends after Interval2, and reading 8 bytes more
    // would eat into the aspect block.
    ReadHead(r, old.ZodiacBand);
    Read(r, old.AspectLines);
    for (auto& p : old.PlanetRing)
        Read(r, p);
    old.Tail = r.RawBytes(100);
    return old;
}

// Takes the old structure as it was decoded; once converted to a current record, a design can no
// longer be written through here.
std::string EncodeOldWheelDesign(const OldWheelDesignRecord& old)
{
    RecordWriter w;
    WriteHead(w, old.head);
    WriteRings(w, old.head, kMaxOldRings);
    Write(w, old.CuspLines);
    Write(w, old.CuspTexts);
    Write(w, old.HouseNumbers);
    WriteHead(w, old.ZodiacBand);
    Write(w, old.AspectLines);
    for (const auto& p : old.PlanetRing)
        Write(w, p);
    w.RawBytes(old.Tail);
    return w.Take();
}

// Tests what clamping could not sensibly repair. Finite checks stand beside the comparisons
// because NaN fails both < and >, and so would slip through the range tests. RotationAngle may lie
// anywhere within -360000..360000, a thousand turns either way.
bool WheelDesignShapeOk(const WheelDesignRecord& d)
{
    // Comes first because the loop below indexes CircleRadius up to NumCircles. A design with no
    // circles passes, one with no charts does not.
    if (!(d.NumCircles >= 0 && d.NumCircles <= kMaxRings && d.NumCharts >= 1 &&
          d.NumCharts <= kMaxWheels && d.DesignRadius > 0))
        return false;
    // A dial spans at most the whole circle and at least one degree: its
    // unit count and tick loop run over DialDegrees.
    if (!std::isfinite(d.DialDegrees) || d.DialDegrees < kMinDialModulus ||
        d.DialDegrees > 360.0f || !std::isfinite(d.RotationAngle) ||
        std::fabs(d.RotationAngle) > 360.0f * 1000)
        return false;
    // Radii beyond NumCircles are not looked at, so leftovers in unused elements do not spoil a
    // design.
    for (int k = 0; k < d.NumCircles; ++k) {
        const float r = d.CircleRadius[static_cast<size_t>(k)];
        if (!std::isfinite(r) || r < 0 || r > kMaxRingRadius)
            return false;
    }
    return true;
}

// Clamps in place, using the design's own counts as limits. Only the circles and charts in use are
// touched, so raising NumCircles or NumCharts later brings in elements that have not been checked;
// validate again after that. Colours and the Old fields of the zodiac bands are left as they are.
bool ValidateWheelDesign(WheelDesignRecord& d)
{
    // Has to run before any clamp: the counts it vouches for are the loop limits and array bounds
    // below, and a throw here leaves the design unchanged.
    if (!WheelDesignShapeOk(d))
        throw std::out_of_range("Subscript out of range");
    bool ok = true;
    // The upper limit for circle references: in a design of 8 circles a reference to circle 12
    // becomes 8, while 0, meaning none, stays valid.
    const int rings = d.NumCircles;
    const int wheels = d.NumCharts;
    for (size_t k = 0; k < static_cast<size_t>(rings); ++k) {
        Flag(d.CircleVisible[k], ok);
        Clamp(d.CirclePenStyle[k], 0, 5, ok);
        Clamp(d.CirclePenWidth[k], 1, 5, ok);
        Flag(d.CircleFilled[k], ok);
    }
    WheelAspectDesign& a = d.AspectLines;
    Clamp(a.InnerCircle, 0, rings, ok);
    Clamp(a.Chart1, 1, wheels, ok);
    // A mark length may be negative, down to -1, unlike the other lengths here, which are held to
    // 0..1.
    Clamp(a.MarkLength1, -1.0f, 1.0f, ok);
    Clamp(a.MarkWidth1, 1, 5, ok);
    Clamp(a.OuterCircle, 0, rings, ok);
    Clamp(a.Chart2, 1, wheels, ok);
    Clamp(a.MarkLength2, -1.0f, 1.0f, ok);
    Clamp(a.MarkWidth2, 1, 5, ok);
    // Shared by PlanetRing and SecondPointRing so that both follow the same limits; it captures ok
    // by reference and thus reports into the same result.
    auto pointRing = [&](WheelPointRingDesign& p) {
        Clamp(p.InnerCircle, 0, rings, ok);
        Clamp(p.OuterCircle, 0, rings, ok);
        for (float& v : p.Position)
            Fraction(v, ok);
        Size(p.GlyphFontSize, ok);
        Flag(p.GlyphBold, ok);
        Flag(p.GlyphItalic, ok);
        Size(p.DegreeFontSize, ok);
        Flag(p.DegreeBold, ok);
        Size(p.MinuteFontSize, ok);
        Fraction(p.Connector1Length, ok);
        Fraction(p.Connector2Length, ok);
        Clamp(p.ConnectorWidth, 1, 5, ok);
        Size(p.SignFontSize, ok);
        Flag(p.Connector1Bent, ok);
        Flag(p.Connector2Bent, ok);
        Flag(p.AbbreviatePoints, ok);
        Flag(p.AbbreviateSigns, ok);
    };
    for (int w = 1; w <= wheels; ++w) {
        pointRing(d.PlanetRing[static_cast<size_t>(w - 1)]);
        pointRing(d.SecondPointRing[static_cast<size_t>(w - 1)]);
        for (int b = 1; b <= 2; ++b) {
            // Wheel 3, band 2 gives (3 - 1) + 5 x (2 - 1) = 7; the same index serves all four band
            // arrays.
            const size_t i = WheelDesignRecord::Band(w, b);
            WheelCuspLinesDesign& l = d.CuspLines[i];
            Clamp(l.InnerCircle, 0, rings, ok);
            Clamp(l.OuterCircle, 0, rings, ok);
            Clamp(l.PenStyle1, 0, 5, ok);
            Clamp(l.PenStyle2, 0, 5, ok);
            Clamp(l.PenWidth1, 1, 5, ok);
            Clamp(l.PenWidth2, 1, 5, ok);
            Flag(l.ArrowMidheaven, ok);
            Flag(l.ArrowAscendant, ok);
            Fraction(l.ArrowAngle, ok);
            Fraction(l.ArrowLength, ok);
            WheelCuspTextDesign& c = d.CuspTexts[i];
            Clamp(c.InnerCircle, 0, rings, ok);
            Clamp(c.OuterCircle, 0, rings, ok);
            // The lowest style is 1, so a block left blank is changed here and makes the result
            // false, even when its circles are 0.
            Clamp(c.TextStyle, 1, 4, ok);
            Flag(c.InterceptedSigns, ok);
            Fraction(c.TickLength1, ok);
            Fraction(c.TickLength2, ok);
            Clamp(c.SignText, -1, 1, ok);
            Size(c.SignFontSize, ok);
            Flag(c.SignBold, ok);
            Flag(c.SignItalic, ok);
            Flag(c.ShowDegrees, ok);
            Size(c.DegreeFontSize, ok);
            Flag(c.DegreeBold, ok);
            Flag(c.ShowMinutes, ok);
            Size(c.MinuteFontSize, ok);
            Flag(c.MinuteBold, ok);
            WheelHouseNumberDesign& h = d.HouseNumbers[i];
            Clamp(h.InnerCircle, 0, rings, ok);
            Clamp(h.OuterCircle, 0, rings, ok);
            Fraction(h.Position, ok);
            Size(h.FontSize, ok);
            Flag(h.Bold, ok);
            WheelZodiacBandDesign& z = d.ZodiacBands[i];
            Clamp(z.InnerCircle, 0, rings, ok);
            Clamp(z.OuterCircle, 0, rings, ok);
            // Style selects one of 15 label layouts; a blank 0 becomes 1.
            Clamp(z.Style, 1, 15, ok);
            Flag(z.Show, ok);
            Fraction(z.Position1, ok);
            Size(z.FontSize, ok);
            Flag(z.Flag1, ok);
            Flag(z.Flag2, ok);
            // Never lets the label width scale reach 0.
            Clamp(z.Scale, 0.1f, 10.0f, ok);
            // The upper limit of 360 also has to admit the special values 351 and 352, which
            // select columns of the degree table and are not plain degree counts.
            Clamp(z.Divisions, 1, 360, ok);
            Clamp(z.TickWidth, 0.0f, 5.0f, ok);
            Flag(z.Flag3, ok);
            Fraction(z.Length1, ok);
            Fraction(z.Length2, ok);
            // The tick steps have a low bound of at least 1, so a stored 0 cannot survive as a
            // step that makes no progress.
            Clamp(z.Interval1, 1, 90, ok);
            Clamp(z.Interval2, 1, 30, ok);
            Clamp(z.Interval3, 2, 10, ok);
            Fraction(z.Length3, ok);
            Clamp(z.ZodiacKind, 0, 3, ok);
        }
    }
    return ok;
}

// Sets only what an old record can supply, so d must arrive blank: band 2, the bands of wheels 2
// to 5, SecondPointRing and SwapRightHalfLabels keep whatever it held. The old Tail is not carried
// over.
void ConvertOldWheelDesign(const OldWheelDesignRecord& old, WheelDesignRecord& d)
{
    const WheelDesignRecord& h = old.head;
    // Checked before d is touched. Only the upper bounds matter here, since they protect the
    // arrays of 10 circles and 5 rings; too low a count is left for WheelDesignShapeOk to reject.
    if (h.NumCircles > kMaxOldRings || h.NumCharts > kMaxWheels)
        throw std::out_of_range("Subscript out of range");
    d.Description = h.Description;
    d.NumCircles = h.NumCircles;
    d.NumCharts = h.NumCharts;
    d.DesignRadius = h.DesignRadius;
    d.RotationChart = h.RotationChart;
    d.Reserved1 = h.Reserved1;
    d.Reserved2 = h.Reserved2;
    d.Reserved3 = h.Reserved3;
    d.ThinLines = h.ThinLines;
    d.ReservedText12 = h.ReservedText12;
    d.ReservedLong = h.ReservedLong;
    // Not copied from the old head, which holds 1: the result has the current layout and must be
    // read as such once written.
    d.Version = 2;
    // A negative count is raised to 0 before the cast, as -1 would otherwise become a huge size_t
    // and run far past the arrays.
    for (size_t k = 0; k < static_cast<size_t>(std::max<int>(h.NumCircles, 0)); ++k) {
        d.CircleRadius[k] = h.CircleRadius[k];
        d.CircleVisible[k] = h.CircleVisible[k];
        d.CirclePenStyle[k] = h.CirclePenStyle[k];
        d.CirclePenWidth[k] = h.CirclePenWidth[k];
        d.CircleColour[k] = h.CircleColour[k];
        d.CircleFilled[k] = h.CircleFilled[k];
        d.CircleFillColour[k] = h.CircleFillColour[k];
    }
    const size_t first = WheelDesignRecord::Band(1, 1);
    d.CuspLines[first] = old.CuspLines;
    d.CuspTexts[first] = old.CuspTexts;
    d.HouseNumbers[first] = old.HouseNumbers;
    d.AspectLines = old.AspectLines;
    for (size_t w = 0; w < static_cast<size_t>(std::max<int>(h.NumCharts, 0)); ++w)
        d.PlanetRing[w] = old.PlanetRing[w];
    WheelZodiacBandDesign z = old.ZodiacBand;
    // The three fields an old band lacks. Interval3 takes 2, the lowest value validation accepts;
    // length 0 and zodiac kind 0, the chart's own, are valid as well.
    z.Interval3 = 2;
    z.Length3 = 0;
    z.ZodiacKind = 0;
    d.ZodiacBands[first] = z;
    // Without this move DialDegrees would stay 0, below the minimum of 1, and validation would
    // reject the converted design.
    d.DialDegrees = old.ZodiacBand.OldDialDegrees;
    d.FixedRotation = old.ZodiacBand.OldFixedRotation;
    d.RotationAngle = old.ZodiacBand.OldRotationAngle;
}

bool ReadWheelDesignFile(const std::string& path, WheelDesignRecord& design)
{
    // Blanked at once, so that the early return below also leaves no earlier design behind.
    design = WheelDesignRecord{};
    // The program's file service says why a path cannot be opened (a folder,
    // a name left empty, no access) in its own message.
    std::int16_t number = OpenDataFile(path, dfRandom, kWheelDesignBytes);
    if (number < 1)
        return false;
    // The opening served only as a test of the path; the contents are read through a separate
    // stream, so the file number is given back first.
    CloseDataFile(number);
    try {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // Catches a stream that failed to open: its fail bit is set without the end-of-file bit.
        if (!in.good() && !in.eof())
            throw std::runtime_error("read");
        // This reader only peeks at the version. The decoders start again from byte 0, because the
        // version word is part of the head they read.
        RecordReader r(bytes);
        const std::int16_t version = r.Int16();
        // Built apart from the caller's record, which receives it only after decoding and
        // validation have gone through.
        WheelDesignRecord d;
        if (version == 1)
            ConvertOldWheelDesign(DecodeOldWheelDesign(bytes), d);
        else if (version == 2)
            d = DecodeWheelDesign(bytes);
        else
            throw std::runtime_error("version");
        // The result is ignored on purpose of acceptance: clamped values are taken silently and
        // only a throw rejects the file. A converted design is always altered here, since its
        // blank second band has pen widths of 0 that become 1.
        ValidateWheelDesign(d);
        design = d;
        return true;
    } catch (const std::exception&) {
        // Every failure above ends here with the same message, whether a short file, an unknown
        // version or an unusable shape.
        design = WheelDesignRecord{};
        ShowMessage("Invalid Wheel File Version: " + path, 16, "Error");
        return false;
    }
}

// Encodes the design as it stands, without validation. Its Version must already be 2, for
// ReadWheelDesignFile picks the layout by that word and refuses a blank record's 0.
bool WriteWheelDesignFile(const std::string& path, const WheelDesignRecord& design)
{
    // The program's one temporary-file routine: a fresh name beside the file,
    // synced, then renamed; read-only files and other users' links refused.
    return WriteFileAtomically(path, EncodeWheelDesign(design));
}

} // namespace zn
