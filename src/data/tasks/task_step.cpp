// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/tasks/task_step.h"

#include <cstring>

#include "core/records/aligned_chart_details.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// Little-endian fields at fixed offsets of a pre-sized buffer.
void Put8(std::string& b, std::size_t at, std::uint8_t v)
{
    b[at] = static_cast<char>(v);
}
// Stores the low byte first. Going through uint16_t gives plain bits to shift: -2 becomes 0xFFFE
// and is written as FE FF.
void Put16(std::string& b, std::size_t at, std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<char>(u & 0xff);
    b[at + 1] = static_cast<char>(u >> 8);
}
void Put32(std::string& b, std::size_t at, std::uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
void PutSingle(std::string& b, std::size_t at, float v)
{
    // memcpy carries over the bit pattern, not a converted number: 1.0f is 0x3F800000 and is
    // written as 00 00 80 3F.
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    Put32(b, at, u);
}
void PutDouble(std::string& b, std::size_t at, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    // The low half goes first, so the eight bytes are little-endian as a whole, which is how
    // GetDouble joins them again.
    Put32(b, at, static_cast<std::uint32_t>(u & 0xffffffffu));
    Put32(b, at + 4, static_cast<std::uint32_t>(u >> 32));
}
// Fills exactly `width` bytes: a longer source is cut, a shorter one is followed by NULs. A string
// of the wrong length therefore cannot shift or overwrite the fields after it.
void PutBytes(std::string& b, std::size_t at, std::string_view bytes, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        b[at + i] = i < bytes.size() ? bytes[i] : '\0';
}
void PutText(std::string& b, std::size_t at, std::string_view utf8, std::size_t width)
{
    // Converted before it is sized, because `width` counts file bytes: "é" takes two bytes in
    // UTF-8 but one in code page 1252. The blanks added here leave PutBytes nothing to fill with
    // NULs.
    std::string bytes = Utf8ToCp1252(utf8);
    bytes.resize(width, ' ');
    PutBytes(b, at, bytes, width);
}

std::uint8_t Get8(std::string_view b, std::size_t at)
{
    // Unsigned, so that a byte such as 0xFE is not sign-extended when Get16 and Get32 combine it
    // with others.
    return static_cast<std::uint8_t>(b[at]);
}
std::int16_t Get16(std::string_view b, std::size_t at)
{
    // The cast brings the sign back: FE FF combines to 0xFFFE, which becomes -2.
    return static_cast<std::int16_t>(Get8(b, at) | (Get8(b, at + 1) << 8));
}
std::uint32_t Get32(std::string_view b, std::size_t at)
{
    // Works down from the highest byte, so 01 02 00 00 gives 0x0201, or 513.
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | Get8(b, at + i);
    return u;
}
float GetSingle(std::string_view b, std::size_t at)
{
    const std::uint32_t u = Get32(b, at);
    float v = 0;
    std::memcpy(&v, &u, 4);
    return v;
}
double GetDouble(std::string_view b, std::size_t at)
{
    // The upper half is widened before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t u = Get32(b, at) | (static_cast<std::uint64_t>(Get32(b, at + 4)) << 32);
    double v = 0;
    std::memcpy(&v, &u, 8);
    return v;
}
std::string GetText(std::string_view b, std::size_t at, std::size_t width)
{
    return TaskText(b.substr(at, width));
}

void PutDateTime(std::string& b, std::size_t at, const DateTimeRecord& d)
{
    // Takes eight bytes in all: two for the year, then one for each other field. The reserved byte
    // is written too, so it survives a load and save.
    Put16(b, at, d.year);
    Put8(b, at + 2, d.month);
    Put8(b, at + 3, d.day);
    Put8(b, at + 4, d.hour);
    Put8(b, at + 5, d.minute);
    Put8(b, at + 6, d.second);
    Put8(b, at + 7, d.reserved);
}
DateTimeRecord GetDateTime(std::string_view b, std::size_t at)
{
    DateTimeRecord d;
    d.year = Get16(b, at);
    d.month = Get8(b, at + 2);
    d.day = Get8(b, at + 3);
    d.hour = Get8(b, at + 4);
    d.minute = Get8(b, at + 5);
    d.second = Get8(b, at + 6);
    d.reserved = Get8(b, at + 7);
    return d;
}

void PutDetails(std::string& b, std::size_t at, const ChartDetails& d)
{
    // The width keeps the block at 124 bytes whatever the encoder returns: details put at 4 end at
    // 128, where EventType begins.
    PutBytes(b, at, EncodeAlignedChartDetails(d), kTaskChartDetailsBytes);
}
ChartDetails GetDetails(std::string_view b, std::size_t at)
{
    return DecodeAlignedChartDetails(b.substr(at, kTaskChartDetailsBytes));
}

} // namespace

// Cuts at the NUL before trimming, so bytes left behind it never show: "  Natal " followed by a
// NUL and "old" gives "Natal". A field of only blanks or NULs gives an empty string. Only blanks
// are trimmed, not tabs.
std::string TaskText(std::string_view field)
{
    const std::size_t nul = field.find('\0');
    if (nul != std::string_view::npos)
        field = field.substr(0, nul);
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = field.find_last_not_of(' ');
    return Cp1252ToUtf8(field.substr(first, last - first + 1));
}

// The field's present size is its width, so it must already have its full length, as the defaults
// in TaskStep and TaskListHeader do. An 80-byte name stays 80 bytes: longer text is cut after
// conversion, shorter text is padded.
void SetTaskText(std::string& field, std::string_view utf8)
{
    std::string bytes = Utf8ToCp1252(utf8);
    bytes.resize(field.size(), ' ');
    field = bytes;
}

std::string EncodeTaskStep(const TaskStep& s)
{
    // Starting from NULs gives the alignment gaps a fixed content: bytes 549 to 551, between
    // ReportNumber and RepModulus, are not written below. Every offset here must match the one in
    // DecodeTaskStep.
    std::string b(kTaskStepBytes, '\0');
    Put8(b, 0, s.Kind);
    Put8(b, 1, s.Destination);
    Put16(b, 2, s.ChartCount);
    // All 15 entries are written whatever ChartCount says. They take bytes 4 to 33, so NewChart
    // follows directly at 34.
    for (int i = 0; i < kTaskMaxCharts; ++i)
        Put16(b, 4 + 2 * i, s.Charts[i]);
    Put16(b, 34, s.NewChart);
    PutBytes(b, 36, s.ChartRec, kTaskChartRecordBytes);
    PutBytes(b, 352, s.SubsidRequest, kTaskSubsidRequestBytes);
    Put8(b, 548, s.ReportNumber);
    PutSingle(b, 552, s.RepModulus);
    PutSingle(b, 556, s.RepOrb);
    Put8(b, 560, s.RulershipLevel);
    Put16(b, 562, s.RepGlyphsOn);
    Put16(b, 564, s.RepColorsOn);
    Put16(b, 566, s.RepBoldOn);
    Put16(b, 568, s.RepHeaderOn);
    PutBytes(b, 572, s.DynRequest, kTaskDynRequestBytes);
    PutBytes(b, 1372, s.ItemName, 80);
    Put8(b, 1452, s.ParamA);
    Put16(b, 1454, s.ParamB);
    Put8(b, 1456, s.ParamC);
    Put8(b, 1458, s.Rule.base);
    PutDateTime(b, 1460, s.Rule.dateTime);
    Put8(b, 1468, s.Rule.period);
    Put16(b, 1470, s.Rule.amount);
    Put8(b, 1472, s.Rule.unit);
    PutBytes(b, 1474, s.FilePath, 255);
    Put16(b, 1730, s.DateRuleChart);
    // Bytes without a named field are carried along as they were read. They end at 2475, and one
    // NUL completes the 2476 bytes.
    PutBytes(b, 1732, s.Reserved, 743);
    return b;
}

bool DecodeTaskStep(std::string_view bytes, std::size_t offset, TaskStep& s)
{
    // The offset is compared first, because the unsigned subtraction would wrap round to a huge
    // number if it lay beyond the end. On failure `s` is left untouched.
    if (offset > bytes.size() || bytes.size() - offset < kTaskStepBytes)
        return false;
    const std::string_view b = bytes.substr(offset, kTaskStepBytes);
    s.Kind = Get8(b, 0);
    s.Destination = Get8(b, 1);
    s.ChartCount = Get16(b, 2);
    for (int i = 0; i < kTaskMaxCharts; ++i)
        s.Charts[i] = Get16(b, 4 + 2 * i);
    s.NewChart = Get16(b, 34);
    // Blocks and text are copied at full width, NULs and padding included, so that encoding the
    // step again gives the same bytes for them.
    s.ChartRec = std::string(b.substr(36, kTaskChartRecordBytes));
    s.SubsidRequest = std::string(b.substr(352, kTaskSubsidRequestBytes));
    s.ReportNumber = Get8(b, 548);
    s.RepModulus = GetSingle(b, 552);
    s.RepOrb = GetSingle(b, 556);
    s.RulershipLevel = Get8(b, 560);
    s.RepGlyphsOn = Get16(b, 562);
    s.RepColorsOn = Get16(b, 564);
    s.RepBoldOn = Get16(b, 566);
    s.RepHeaderOn = Get16(b, 568);
    s.DynRequest = std::string(b.substr(572, kTaskDynRequestBytes));
    s.ItemName = std::string(b.substr(1372, 80));
    s.ParamA = Get8(b, 1452);
    s.ParamB = Get16(b, 1454);
    s.ParamC = Get8(b, 1456);
    s.Rule.base = Get8(b, 1458);
    s.Rule.dateTime = GetDateTime(b, 1460);
    s.Rule.period = Get8(b, 1468);
    s.Rule.amount = Get16(b, 1470);
    s.Rule.unit = Get8(b, 1472);
    s.FilePath = std::string(b.substr(1474, 255));
    s.DateRuleChart = Get16(b, 1730);
    s.Reserved = std::string(b.substr(1732, 743));
    return true;
}

std::string EncodeTaskHeader(const TaskListHeader& h)
{
    // The three texts fill bytes 0 to 589 without a gap, and the three 16-bit numbers bring the
    // header to 596.
    std::string b(kTaskHeaderBytes, '\0');
    PutBytes(b, 0, h.Name, 80);
    PutBytes(b, 80, h.Description, 255);
    PutBytes(b, 335, h.FilePath, 255);
    Put16(b, 590, h.Saved);
    Put16(b, 592, h.BaseChartCount);
    Put16(b, 594, h.StepCount);
    return b;
}

bool DecodeTaskHeader(std::string_view b, TaskListHeader& h)
{
    // Checks only the length; the counts are taken over as stored, so a caller has to judge
    // whether StepCount is plausible.
    if (b.size() < kTaskHeaderBytes)
        return false;
    h.Name = std::string(b.substr(0, 80));
    h.Description = std::string(b.substr(80, 255));
    h.FilePath = std::string(b.substr(335, 255));
    h.Saved = Get16(b, 590);
    h.BaseChartCount = Get16(b, 592);
    h.StepCount = Get16(b, 594);
    return true;
}

std::string EncodeTaskChartRecord(const ChartRecord& c)
{
    // Unlike a step's text, Rating and Source are held as UTF-8 in ChartRecord, so they pass
    // through PutText here and GetText on the way back.
    std::string b(kTaskChartRecordBytes, '\0');
    Put8(b, 0, c.ChartClass);
    Put8(b, 1, c.ChartType);
    PutDetails(b, 4, c.Details);
    Put8(b, 128, c.EventType);
    PutText(b, 129, c.Rating, ChartRatingChars);
    PutText(b, 131, c.Source, ChartSourceChars);
    Put8(b, 162, c.HouseSystem);
    Put8(b, 163, c.Zodiac);
    PutSingle(b, 164, c.UserSVP);
    Put8(b, 168, c.Coordinates);
    Put32(b, 172, static_cast<std::uint32_t>(c.CommentLink));
    PutDetails(b, 176, c.BaseDetails);
    Put8(b, 302, c.TypeVariant);
    Put8(b, 303, c.TypeParam1);
    Put8(b, 304, c.TypeParam2);
    Put8(b, 305, c.OptionBits);
    Put8(b, 306, c.TypeParam3);
    PutDouble(b, 308, c.TypeValue);
    return b;
}

ChartRecord DecodeTaskChartRecord(std::string_view b)
{
    ChartRecord c;
    // Too few bytes give a default ChartRecord, with no other sign of failure.
    if (b.size() < kTaskChartRecordBytes)
        return c;
    c.ChartClass = Get8(b, 0);
    c.ChartType = Get8(b, 1);
    c.Details = GetDetails(b, 4);
    c.EventType = Get8(b, 128);
    c.Rating = GetText(b, 129, ChartRatingChars);
    c.Source = GetText(b, 131, ChartSourceChars);
    c.HouseSystem = Get8(b, 162);
    c.Zodiac = Get8(b, 163);
    c.UserSVP = GetSingle(b, 164);
    c.Coordinates = Get8(b, 168);
    // Undoes the unsigned cast made when encoding, so a negative link such as -1, stored as FF FF
    // FF FF, comes back as -1.
    c.CommentLink = static_cast<std::int32_t>(Get32(b, 172));
    c.BaseDetails = GetDetails(b, 176);
    c.TypeVariant = Get8(b, 302);
    c.TypeParam1 = Get8(b, 303);
    c.TypeParam2 = Get8(b, 304);
    c.OptionBits = Get8(b, 305);
    c.TypeParam3 = Get8(b, 306);
    c.TypeValue = GetDouble(b, 308);
    return c;
}

} // namespace zn
