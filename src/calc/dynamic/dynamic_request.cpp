// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_request.h"

#include <cmath>

#include "core/basic/vb.h"
#include "platform/record_io.h"

namespace zn {

// Converts the settings of a run to and from their packed file form, and packs and splits the
// small codes kept inside them. The writer and the reader walk the same fields in the same order
// and widths, so a field added or moved in one needs the same change in the other and in
// kDynamicRequestBlockBytes. The period helpers join a unit and a flag in one byte; the rate
// helpers translate multipliers and take apart the number that joins a rate code with a modulus.
std::string WriteDynamicRequestBlock(const DynamicRequestBlock& block)
{
    RecordWriter w;
    w.Int16(block.StartDate.year);
    w.Byte(block.StartDate.month);
    w.Byte(block.StartDate.day);
    w.Byte(block.StartDate.hour);
    w.Byte(block.StartDate.minute);
    w.Byte(block.StartDate.second);
    w.Byte(block.StartDate.reserved);
    w.Int16(block.Period);
    w.Byte(block.PeriodCode);
    w.FixedText(block.Place, kDynamicPlaceChars);
    w.FixedText(block.Country, kDynamicPlaceChars);
    w.Single(block.Longitude);
    w.Single(block.Latitude);
    w.Single(block.ZoneOffset);
    w.FixedText(block.ZoneAbbreviation, kDynamicZoneChars);
    for (const std::string& file : block.PointFiles)
        w.FixedText(file, kDynamicPointFileChars);
    // Element 0 is not written: a value put there is lost on the way through a file, and the block
    // read back then compares unequal.
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        w.Int16(block.Switches[n]);
    w.Byte(block.ProgressionMethod);
    w.Byte(block.DirectionMethod);
    w.FixedText(block.Description, kDynamicDescriptionChars);
    w.Byte(block.Mode);
    w.Int16(block.GlyphsOn);
    w.Int16(block.ColorsOn);
    w.Int16(block.BoldOn);
    w.Int16(block.SortOrder);
    w.Single(block.RateAndModulus);
    return w.Take();
}

bool ReadDynamicRequestBlock(std::string_view bytes, std::size_t offset, DynamicRequestBlock& block)
{
    // The offset is tested first because the subtraction is unsigned and would wrap to a huge
    // count for an offset past the end. Of 800 bytes, offset 5 leaves exactly 795 and passes;
    // offset 6 fails.
    if (offset > bytes.size() || bytes.size() - offset < kDynamicRequestBlockBytes)
        return false;
    RecordReader r(bytes, offset);
    DynamicRequestBlock b;
    b.StartDate.year = r.Int16();
    b.StartDate.month = r.Byte();
    b.StartDate.day = r.Byte();
    b.StartDate.hour = r.Byte();
    b.StartDate.minute = r.Byte();
    b.StartDate.second = r.Byte();
    b.StartDate.reserved = r.Byte();
    b.Period = r.Int16();
    b.PeriodCode = r.Byte();
    b.Place = r.FixedText(kDynamicPlaceChars);
    b.Country = r.FixedText(kDynamicPlaceChars);
    b.Longitude = r.Single();
    b.Latitude = r.Single();
    b.ZoneOffset = r.Single();
    b.ZoneAbbreviation = r.FixedText(kDynamicZoneChars);
    for (std::string& file : b.PointFiles)
        file = r.FixedText(kDynamicPointFileChars);
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        b.Switches[n] = r.Int16();
    b.ProgressionMethod = r.Byte();
    b.DirectionMethod = r.Byte();
    b.Description = r.FixedText(kDynamicDescriptionChars);
    b.Mode = r.Byte();
    b.GlyphsOn = r.Int16();
    b.ColorsOn = r.Int16();
    b.BoldOn = r.Int16();
    b.SortOrder = r.Int16();
    b.RateAndModulus = r.Single();
    block = b;
    return true;
}

std::uint8_t PackPeriodCode(int unit, int flag)
{
    // The unit is not held to four bits: unit 17 with flag 0 packs to 17, which splits again as
    // unit 1 and flag 1.
    const int code = flag * 16 + unit;
    if (code < 0 || code > 255)
        throw VbError(VbError::Overflow);
    return static_cast<std::uint8_t>(code);
}

void SplitPeriodCode(std::uint8_t code, std::uint8_t& unit, std::uint8_t& second)
{
    // Code 18 gives unit 18 & 15 = 2 and second 18 / 16 = 1.
    unit = code & 15;
    second = (code / 16) & 15;
}

int PeriodUnitOfCode(std::uint8_t code)
{
    const int unit = code & 15;
    return unit <= dpuYears ? unit : dpuDays;
}

namespace {
// The position in the array is the rate code, so the order is part of the stored data. These
// multipliers are exact in binary, which lets RateCodeOfMultiplier compare with ==.
constexpr std::array<double, 6> kRateMultipliers = {1, 2, 0.5, -1, -2, -0.5};
}

double RateMultiplierOfCode(int code)
{
    if (code < 0 || code >= static_cast<int>(kRateMultipliers.size()))
        return 0;
    return kRateMultipliers[static_cast<std::size_t>(code)];
}

double RateCodeOfMultiplier(double multiplier)
{
    for (std::size_t code = 0; code < kRateMultipliers.size(); ++code) {
        if (kRateMultipliers[code] == multiplier)
            return static_cast<double>(code);
    }
    // Code 0 is also the code of multiplier 1, so the caller cannot tell an unknown multiplier
    // from x1.
    return 0;
}

double RateCodeOfItemData(double value)
{
    // A value no rate code packs into (NaN, 3e38) has none: code 0.
    if (!(value >= 0 && value < 6000))
        return 0;
    // Int(value) \ 1000: floor first, then division truncating towards zero.
    return static_cast<double>(IDiv(Int(value), 1000));
}

double ModulusOfItemData(double value)
{
    // 3045 gives 3045 - 1000 * 3 = 45. Int rounds down, so -10 gives 990, not -10.
    return value - 1000 * Int(value / 1000);
}

} // namespace zn
