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

void Read(RecordReader& r, LinePairBlock& b)
{
    b.RingA = r.Int16();
    b.RingB = r.Int16();
    b.PenStyleA = r.Int16();
    b.PenStyleB = r.Int16();
    b.PenWidthA = r.Int16();
    b.PenWidthB = r.Int16();
    b.ColourA = r.Int32();
    b.ColourB = r.Int32();
    b.FlagA = r.Int16();
    b.FlagB = r.Int16();
    b.FractionA = r.Single();
    b.FractionB = r.Single();
}

void Write(RecordWriter& w, const LinePairBlock& b)
{
    w.Int16(b.RingA);
    w.Int16(b.RingB);
    w.Int16(b.PenStyleA);
    w.Int16(b.PenStyleB);
    w.Int16(b.PenWidthA);
    w.Int16(b.PenWidthB);
    w.Int32(b.ColourA);
    w.Int32(b.ColourB);
    w.Int16(b.FlagA);
    w.Int16(b.FlagB);
    w.Single(b.FractionA);
    w.Single(b.FractionB);
}

void Read(RecordReader& r, CuspBand& b)
{
    b.InnerRing = r.Int16();
    b.OuterRing = r.Int16();
    b.Style = r.Int16();
    b.Flag1 = r.Int16();
    b.Fraction1 = r.Single();
    b.Fraction2 = r.Single();
    b.Shift = r.Int16();
    b.Size1 = r.Single();
    b.Bold1 = r.Int16();
    b.Italic1 = r.Int16();
    b.Text2On = r.Int16();
    b.Size2 = r.Single();
    b.Bold2 = r.Int16();
    b.Text3On = r.Int16();
    b.Size3 = r.Single();
    b.Bold3 = r.Int16();
}

void Write(RecordWriter& w, const CuspBand& b)
{
    w.Int16(b.InnerRing);
    w.Int16(b.OuterRing);
    w.Int16(b.Style);
    w.Int16(b.Flag1);
    w.Single(b.Fraction1);
    w.Single(b.Fraction2);
    w.Int16(b.Shift);
    w.Single(b.Size1);
    w.Int16(b.Bold1);
    w.Int16(b.Italic1);
    w.Int16(b.Text2On);
    w.Single(b.Size2);
    w.Int16(b.Bold2);
    w.Int16(b.Text3On);
    w.Single(b.Size3);
    w.Int16(b.Bold3);
}

void Read(RecordReader& r, HouseNumberBand& b)
{
    b.InnerRing = r.Int16();
    b.OuterRing = r.Int16();
    b.Position = r.Single();
    b.FontSize = r.Single();
    b.Bold = r.Int16();
}

void Write(RecordWriter& w, const HouseNumberBand& b)
{
    w.Int16(b.InnerRing);
    w.Int16(b.OuterRing);
    w.Single(b.Position);
    w.Single(b.FontSize);
    w.Int16(b.Bold);
}

// The first 60 bytes (InnerRing .. MinorTickStep), the whole of an old band.
void ReadHead(RecordReader& r, ZodiacBand& b)
{
    b.InnerRing = r.Int16();
    b.OuterRing = r.Int16();
    b.LabelKind = r.Int16();
    b.FillDivisions = r.Int16();
    b.LabelPosition = r.Single();
    b.FontSize = r.Single();
    b.Bold = r.Int16();
    b.Italic = r.Int16();
    b.LabelWidth = r.Single();
    b.FormerModulus = r.Single();
    b.FormerFixedOrientation = r.Int16();
    b.FormerFixedLongitude = r.Single();
    b.BandSpare = r.Int16();
    b.DivisionWidth = r.Int16();
    b.LineLength = r.Single();
    b.TicksFromInner = r.Int16();
    b.LineColour = r.Int32();
    b.MajorTickLength = r.Single();
    b.MinorTickLength = r.Single();
    b.MajorTickStep = r.Int16();
    b.MinorTickStep = r.Int16();
}

void WriteHead(RecordWriter& w, const ZodiacBand& b)
{
    w.Int16(b.InnerRing);
    w.Int16(b.OuterRing);
    w.Int16(b.LabelKind);
    w.Int16(b.FillDivisions);
    w.Single(b.LabelPosition);
    w.Single(b.FontSize);
    w.Int16(b.Bold);
    w.Int16(b.Italic);
    w.Single(b.LabelWidth);
    w.Single(b.FormerModulus);
    w.Int16(b.FormerFixedOrientation);
    w.Single(b.FormerFixedLongitude);
    w.Int16(b.BandSpare);
    w.Int16(b.DivisionWidth);
    w.Single(b.LineLength);
    w.Int16(b.TicksFromInner);
    w.Int32(b.LineColour);
    w.Single(b.MajorTickLength);
    w.Single(b.MinorTickLength);
    w.Int16(b.MajorTickStep);
    w.Int16(b.MinorTickStep);
}

void Read(RecordReader& r, ZodiacBand& b)
{
    ReadHead(r, b);
    b.SubTicks = r.Int16();
    b.SubTickLength = r.Single();
    b.ZodiacKind = r.Int16();
}

void Write(RecordWriter& w, const ZodiacBand& b)
{
    WriteHead(w, b);
    w.Int16(b.SubTicks);
    w.Single(b.SubTickLength);
    w.Int16(b.ZodiacKind);
}

void Read(RecordReader& r, PointRing& p)
{
    p.RingA = r.Int16();
    p.RingB = r.Int16();
    for (float& v : p.Positions)
        v = r.Single();
    p.Size1 = r.Single();
    p.Flag1 = r.Int16();
    p.Flag2 = r.Int16();
    p.Size2 = r.Single();
    p.Bold2 = r.Int16();
    p.Size3 = r.Single();
    p.Fraction1 = r.Single();
    p.Fraction2 = r.Single();
    p.Style = r.Int16();
    p.Size4 = r.Single();
    p.Flag4 = r.Int16();
    p.Flag5 = r.Int16();
    p.Flag6 = r.Int16();
    p.Flag7 = r.Int16();
    p.PointRingText = r.RawBytes(12);
}

void Write(RecordWriter& w, const PointRing& p)
{
    w.Int16(p.RingA);
    w.Int16(p.RingB);
    for (float v : p.Positions)
        w.Single(v);
    w.Single(p.Size1);
    w.Int16(p.Flag1);
    w.Int16(p.Flag2);
    w.Single(p.Size2);
    w.Int16(p.Bold2);
    w.Single(p.Size3);
    w.Single(p.Fraction1);
    w.Single(p.Fraction2);
    w.Int16(p.Style);
    w.Single(p.Size4);
    w.Int16(p.Flag4);
    w.Int16(p.Flag5);
    w.Int16(p.Flag6);
    w.Int16(p.Flag7);
    w.RawBytes(p.PointRingText);
}

void Read(RecordReader& r, AspectArea& a)
{
    a.RingA = r.Int16();
    a.RingB = r.Int16();
    a.WheelA = r.Int16();
    a.WheelB = r.Int16();
    a.ValueA = r.Single();
    a.ValueB = r.Single();
    a.StyleA = r.Int16();
    a.StyleB = r.Int16();
}

void Write(RecordWriter& w, const AspectArea& a)
{
    w.Int16(a.RingA);
    w.Int16(a.RingB);
    w.Int16(a.WheelA);
    w.Int16(a.WheelB);
    w.Single(a.ValueA);
    w.Single(a.ValueB);
    w.Int16(a.StyleA);
    w.Int16(a.StyleB);
}

// Version .. Spare4: 114 bytes in both layouts.
void ReadHead(RecordReader& r, WheelDesignRecord& d)
{
    d.Version = r.Int16();
    d.DesignText = r.RawBytes(80);
    d.RingCount = r.Int16();
    d.WheelCount = r.Int16();
    d.DesignRadius = r.Int16();
    d.ReferenceChart = r.Int16();
    d.Spare1 = r.Int16();
    d.Spare2 = r.RawBytes(4);
    d.HalfScale = r.Int16();
    d.Spare3 = r.RawBytes(12);
    d.Spare4 = r.RawBytes(4);
}

void WriteHead(RecordWriter& w, const WheelDesignRecord& d)
{
    w.Int16(d.Version);
    w.RawBytes(d.DesignText);
    w.Int16(d.RingCount);
    w.Int16(d.WheelCount);
    w.Int16(d.DesignRadius);
    w.Int16(d.ReferenceChart);
    w.Int16(d.Spare1);
    w.RawBytes(d.Spare2);
    w.Int16(d.HalfScale);
    w.RawBytes(d.Spare3);
    w.RawBytes(d.Spare4);
}

void ReadRings(RecordReader& r, WheelDesignRecord& d, int count)
{
    const auto n = static_cast<size_t>(count);
    for (size_t k = 0; k < n; ++k)
        d.RingRadius[k] = r.Single();
    for (size_t k = 0; k < n; ++k)
        d.RingVisible[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.RingPenStyle[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.RingPenWidth[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.RingColour[k] = r.Int32();
    for (size_t k = 0; k < n; ++k)
        d.RingFilled[k] = r.Int16();
    for (size_t k = 0; k < n; ++k)
        d.RingFillColour[k] = r.Int32();
}

void WriteRings(RecordWriter& w, const WheelDesignRecord& d, int count)
{
    const auto n = static_cast<size_t>(count);
    for (size_t k = 0; k < n; ++k)
        w.Single(d.RingRadius[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.RingVisible[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.RingPenStyle[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.RingPenWidth[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int32(d.RingColour[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int16(d.RingFilled[k]);
    for (size_t k = 0; k < n; ++k)
        w.Int32(d.RingFillColour[k]);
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
    if (value > static_cast<T>(high)) {
        value = static_cast<T>(high);
        clean = false;
    }
}

void Flag(std::int16_t& v, bool& clean)
{
    Clamp(v, -1, 0, clean);
}
void Size(float& v, bool& clean)
{
    Clamp(v, 3.75f, 22.5f, clean);
}
void Fraction(float& v, bool& clean)
{
    Clamp(v, 0.0f, 1.0f, clean);
}

} // namespace

WheelDesignRecord DecodeWheelDesign(const std::string& bytes)
{
    RecordReader r(bytes);
    WheelDesignRecord d;
    ReadHead(r, d);
    ReadRings(r, d, kMaxRings);
    for (auto& b : d.LinePairBlocks)
        Read(r, b);
    for (auto& b : d.CuspBands)
        Read(r, b);
    for (auto& b : d.HouseNumberBands)
        Read(r, b);
    for (auto& b : d.ZodiacBands)
        Read(r, b);
    for (auto& p : d.PointRingsA)
        Read(r, p);
    Read(r, d.Aspects);
    for (auto& p : d.PointRingsB)
        Read(r, p);
    d.DialModulus = r.Single();
    d.FixedOrientation = r.Int16();
    d.FixedLongitude = r.Single();
    d.Spare5 = r.Int16();
    d.SpareTail = r.RawBytes(98);
    return d;
}

std::string EncodeWheelDesign(const WheelDesignRecord& d)
{
    RecordWriter w;
    WriteHead(w, d);
    WriteRings(w, d, kMaxRings);
    for (const auto& b : d.LinePairBlocks)
        Write(w, b);
    for (const auto& b : d.CuspBands)
        Write(w, b);
    for (const auto& b : d.HouseNumberBands)
        Write(w, b);
    for (const auto& b : d.ZodiacBands)
        Write(w, b);
    for (const auto& p : d.PointRingsA)
        Write(w, p);
    Write(w, d.Aspects);
    for (const auto& p : d.PointRingsB)
        Write(w, p);
    w.Single(d.DialModulus);
    w.Int16(d.FixedOrientation);
    w.Single(d.FixedLongitude);
    w.Int16(d.Spare5);
    w.RawBytes(d.SpareTail);
    return w.Take();
}

OldWheelDesignRecord DecodeOldWheelDesign(const std::string& bytes)
{
    RecordReader r(bytes);
    OldWheelDesignRecord old;
    ReadHead(r, old.head);
    ReadRings(r, old.head, kMaxOldRings);
    Read(r, old.LinePair);
    Read(r, old.Cusps);
    Read(r, old.HouseNumbers);
    ReadHead(r, old.Zodiac);
    Read(r, old.Aspects);
    for (auto& p : old.PointRings)
        Read(r, p);
    old.Tail = r.RawBytes(100);
    return old;
}

std::string EncodeOldWheelDesign(const OldWheelDesignRecord& old)
{
    RecordWriter w;
    WriteHead(w, old.head);
    WriteRings(w, old.head, kMaxOldRings);
    Write(w, old.LinePair);
    Write(w, old.Cusps);
    Write(w, old.HouseNumbers);
    WriteHead(w, old.Zodiac);
    Write(w, old.Aspects);
    for (const auto& p : old.PointRings)
        Write(w, p);
    w.RawBytes(old.Tail);
    return w.Take();
}

bool WheelDesignShapeOk(const WheelDesignRecord& d)
{
    if (!(d.RingCount >= 0 && d.RingCount <= kMaxRings && d.WheelCount >= 1 &&
          d.WheelCount <= kMaxWheels && d.DesignRadius > 0))
        return false;
    // A dial spans at most the whole circle and at least one degree: its
    // unit count and tick loop run over DialModulus.
    if (!std::isfinite(d.DialModulus) || d.DialModulus < kMinDialModulus ||
        d.DialModulus > 360.0f || !std::isfinite(d.FixedLongitude) ||
        std::fabs(d.FixedLongitude) > 360.0f * 1000)
        return false;
    for (int k = 0; k < d.RingCount; ++k) {
        const float r = d.RingRadius[static_cast<size_t>(k)];
        if (!std::isfinite(r) || r < 0 || r > kMaxRingRadius)
            return false;
    }
    return true;
}

bool ValidateWheelDesign(WheelDesignRecord& d)
{
    if (!WheelDesignShapeOk(d))
        throw std::out_of_range("Subscript out of range");
    bool ok = true;
    const int rings = d.RingCount;
    const int wheels = d.WheelCount;
    for (size_t k = 0; k < static_cast<size_t>(rings); ++k) {
        Flag(d.RingVisible[k], ok);
        Clamp(d.RingPenStyle[k], 0, 5, ok);
        Clamp(d.RingPenWidth[k], 1, 5, ok);
        Flag(d.RingFilled[k], ok);
    }
    AspectArea& a = d.Aspects;
    Clamp(a.RingA, 0, rings, ok);
    Clamp(a.WheelA, 1, wheels, ok);
    Clamp(a.ValueA, -1.0f, 1.0f, ok);
    Clamp(a.StyleA, 1, 5, ok);
    Clamp(a.RingB, 0, rings, ok);
    Clamp(a.WheelB, 1, wheels, ok);
    Clamp(a.ValueB, -1.0f, 1.0f, ok);
    Clamp(a.StyleB, 1, 5, ok);
    auto pointRing = [&](PointRing& p) {
        Clamp(p.RingA, 0, rings, ok);
        Clamp(p.RingB, 0, rings, ok);
        for (float& v : p.Positions)
            Fraction(v, ok);
        Size(p.Size1, ok);
        Flag(p.Flag1, ok);
        Flag(p.Flag2, ok);
        Size(p.Size2, ok);
        Flag(p.Bold2, ok);
        Size(p.Size3, ok);
        Fraction(p.Fraction1, ok);
        Fraction(p.Fraction2, ok);
        Clamp(p.Style, 1, 5, ok);
        Size(p.Size4, ok);
        Flag(p.Flag4, ok);
        Flag(p.Flag5, ok);
        Flag(p.Flag6, ok);
        Flag(p.Flag7, ok);
    };
    for (int w = 1; w <= wheels; ++w) {
        pointRing(d.PointRingsB[static_cast<size_t>(w - 1)]);
        pointRing(d.PointRingsA[static_cast<size_t>(w - 1)]);
        for (int b = 1; b <= 2; ++b) {
            const size_t i = WheelDesignRecord::Band(w, b);
            LinePairBlock& l = d.LinePairBlocks[i];
            Clamp(l.RingA, 0, rings, ok);
            Clamp(l.RingB, 0, rings, ok);
            Clamp(l.PenStyleA, 0, 5, ok);
            Clamp(l.PenStyleB, 0, 5, ok);
            Clamp(l.PenWidthA, 1, 5, ok);
            Clamp(l.PenWidthB, 1, 5, ok);
            Flag(l.FlagA, ok);
            Flag(l.FlagB, ok);
            Fraction(l.FractionA, ok);
            Fraction(l.FractionB, ok);
            CuspBand& c = d.CuspBands[i];
            Clamp(c.InnerRing, 0, rings, ok);
            Clamp(c.OuterRing, 0, rings, ok);
            Clamp(c.Style, 1, 4, ok);
            Flag(c.Flag1, ok);
            Fraction(c.Fraction1, ok);
            Fraction(c.Fraction2, ok);
            Clamp(c.Shift, -1, 1, ok);
            Size(c.Size1, ok);
            Flag(c.Bold1, ok);
            Flag(c.Italic1, ok);
            Flag(c.Text2On, ok);
            Size(c.Size2, ok);
            Flag(c.Bold2, ok);
            Flag(c.Text3On, ok);
            Size(c.Size3, ok);
            Flag(c.Bold3, ok);
            HouseNumberBand& h = d.HouseNumberBands[i];
            Clamp(h.InnerRing, 0, rings, ok);
            Clamp(h.OuterRing, 0, rings, ok);
            Fraction(h.Position, ok);
            Size(h.FontSize, ok);
            Flag(h.Bold, ok);
            ZodiacBand& z = d.ZodiacBands[i];
            Clamp(z.InnerRing, 0, rings, ok);
            Clamp(z.OuterRing, 0, rings, ok);
            Clamp(z.LabelKind, 1, 15, ok);
            Flag(z.FillDivisions, ok);
            Fraction(z.LabelPosition, ok);
            Size(z.FontSize, ok);
            Flag(z.Bold, ok);
            Flag(z.Italic, ok);
            Clamp(z.LabelWidth, 0.1f, 10.0f, ok);
            Clamp(z.DivisionWidth, 1, 360, ok);
            Clamp(z.LineLength, 0.0f, 5.0f, ok);
            Flag(z.TicksFromInner, ok);
            Fraction(z.MajorTickLength, ok);
            Fraction(z.MinorTickLength, ok);
            Clamp(z.MajorTickStep, 1, 90, ok);
            Clamp(z.MinorTickStep, 1, 30, ok);
            Clamp(z.SubTicks, 2, 10, ok);
            Fraction(z.SubTickLength, ok);
            Clamp(z.ZodiacKind, 0, 3, ok);
        }
    }
    return ok;
}

void ConvertOldWheelDesign(const OldWheelDesignRecord& old, WheelDesignRecord& d)
{
    const WheelDesignRecord& h = old.head;
    if (h.RingCount > kMaxOldRings || h.WheelCount > kMaxWheels)
        throw std::out_of_range("Subscript out of range");
    d.DesignText = h.DesignText;
    d.RingCount = h.RingCount;
    d.WheelCount = h.WheelCount;
    d.DesignRadius = h.DesignRadius;
    d.ReferenceChart = h.ReferenceChart;
    d.Spare1 = h.Spare1;
    d.Spare2 = h.Spare2;
    d.HalfScale = h.HalfScale;
    d.Spare3 = h.Spare3;
    d.Spare4 = h.Spare4;
    d.Version = 2;
    for (size_t k = 0; k < static_cast<size_t>(std::max<int>(h.RingCount, 0)); ++k) {
        d.RingRadius[k] = h.RingRadius[k];
        d.RingVisible[k] = h.RingVisible[k];
        d.RingPenStyle[k] = h.RingPenStyle[k];
        d.RingPenWidth[k] = h.RingPenWidth[k];
        d.RingColour[k] = h.RingColour[k];
        d.RingFilled[k] = h.RingFilled[k];
        d.RingFillColour[k] = h.RingFillColour[k];
    }
    const size_t first = WheelDesignRecord::Band(1, 1);
    d.LinePairBlocks[first] = old.LinePair;
    d.CuspBands[first] = old.Cusps;
    d.HouseNumberBands[first] = old.HouseNumbers;
    d.Aspects = old.Aspects;
    for (size_t w = 0; w < static_cast<size_t>(std::max<int>(h.WheelCount, 0)); ++w)
        d.PointRingsB[w] = old.PointRings[w];
    ZodiacBand z = old.Zodiac;
    z.SubTicks = 2;
    z.SubTickLength = 0;
    z.ZodiacKind = 0;
    d.ZodiacBands[first] = z;
    d.DialModulus = old.Zodiac.FormerModulus;
    d.FixedOrientation = old.Zodiac.FormerFixedOrientation;
    d.FixedLongitude = old.Zodiac.FormerFixedLongitude;
}

bool ReadWheelDesignFile(const std::string& path, WheelDesignRecord& design)
{
    design = WheelDesignRecord{};
    // The program's file service says why a path cannot be opened (a folder,
    // a name left empty, no access) in its own message.
    std::int16_t number = OpenDataFile(path, dfRandom, kWheelDesignBytes);
    if (number < 1)
        return false;
    CloseDataFile(number);
    try {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            throw std::runtime_error("read");
        RecordReader r(bytes);
        const std::int16_t version = r.Int16();
        WheelDesignRecord d;
        if (version == 1)
            ConvertOldWheelDesign(DecodeOldWheelDesign(bytes), d);
        else if (version == 2)
            d = DecodeWheelDesign(bytes);
        else
            throw std::runtime_error("version");
        ValidateWheelDesign(d);
        design = d;
        return true;
    } catch (const std::exception&) {
        design = WheelDesignRecord{};
        ShowMessage("Invalid Wheel File Version: " + path, 16, "Error");
        return false;
    }
}

bool WriteWheelDesignFile(const std::string& path, const WheelDesignRecord& design)
{
    // The program's one temporary-file routine: a fresh name beside the file,
    // synced, then renamed; read-only files and other users' links refused.
    return WriteFileAtomically(path, EncodeWheelDesign(design));
}

} // namespace zn
