// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/criteria_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sys/stat.h>

#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Turns a set of search criteria into a compact byte string and back, and stores it as a file. The
// layout is a count, one record per criterion and then the aspect file name; writer and reader
// must handle the fields in the same order, as nothing in the bytes names them. Decoding builds a
// separate list and changes the caller's criteria only once everything has been read and
// range-checked, so a damaged file leaves them as they were.
constexpr size_t kCriterionFixedBytes = 160;

void WriteDate(RecordWriter& w, const DateTimeRecord& d)
{
    w.Int16(d.year);
    w.Byte(d.month);
    w.Byte(d.day);
    w.Byte(d.hour);
    w.Byte(d.minute);
    w.Byte(d.second);
}

DateTimeRecord ReadDate(RecordReader& r)
{
    DateTimeRecord d;
    d.year = r.Int16();
    d.month = r.Byte();
    d.day = r.Byte();
    d.hour = r.Byte();
    d.minute = r.Byte();
    d.second = r.Byte();
    return d;
}

// The length counts Windows-1252 bytes, not UTF-8 ones: an é takes two bytes in UTF-8 but is
// counted as one.
void WriteCounted(RecordWriter& w, const std::string& utf8)
{
    const std::string bytes = Utf8ToCp1252(utf8);
    w.Int32(static_cast<std::int32_t>(bytes.size()));
    w.RawBytes(bytes);
}

// A counted text whose length must fit in the bytes left after it, less
// `reserve` bytes that must still follow.
bool ReadCounted(RecordReader& r, size_t reserve, std::string& utf8)
{
    const std::int32_t length = r.Int32();
    // The sign is tested first, since a negative length cast to size_t would become huge.
    if (length < 0 || static_cast<size_t>(length) + reserve > r.Remaining())
        return false;
    utf8 = Cp1252ToUtf8(r.RawBytes(static_cast<size_t>(length)));
    return true;
}

bool ReadCriterion(RecordReader& r, SearchCriterion& c)
{
    c.Type = r.Int32();
    c.AndWithPrevious = r.Int16();
    c.Negate = r.Int16();
    c.Point1 = r.Int16();
    c.Operand = r.Int16();
    c.Point2 = r.Int16();
    c.Modifier1 = r.Int32();
    c.AspectMode = r.Int32();
    c.Modifier2 = r.Int32();
    c.Comparison = r.Int32();
    c.TextMatch = r.Int32();
    c.Value = r.Double();
    c.DateValue = ReadDate(r);
    c.TimeValue = ReadDate(r);
    // The fields so far and the text's length take 42 + 14 + 4 = 60 bytes, so 100 of the fixed
    // bytes must still follow the text.
    if (!ReadCounted(r, kCriterionFixedBytes - 60, c.Text))
        return false;
    c.Brackets = r.Int16();
    c.OfRadix = r.Int16();
    c.Modulus = r.Double();
    c.Orb = r.Double();
    for (auto& byte : c.Spare)
        byte = r.Byte();
    return CriterionNumbersInRange(c);
}

} // namespace

// A Comparison of 5 or a NaN orb fails, for example; the points, operand and modifiers are not
// tested here.
bool CriterionNumbersInRange(const SearchCriterion& c)
{
    const auto within = [](double v, double bound) {
        return std::isfinite(v) && std::fabs(v) <= bound;
    };
    return c.Type >= 0 && c.Type <= 12 && c.AndWithPrevious >= -1 && c.AndWithPrevious <= 1 &&
           c.AspectMode >= 0 && c.AspectMode <= 3 && c.Comparison >= 0 && c.Comparison <= 4 &&
           c.TextMatch >= 0 && c.TextMatch <= 2 && within(c.Value, kMostCriterionValue) &&
           within(c.Modulus, 360) && within(c.Orb, 360);
}

std::string CriteriaFileBytes(const SearchCriteria& criteria)
{
    RecordWriter w;
    w.Int16(criteria.Count);
    for (int i = 1; i <= criteria.Count; ++i) {
        const SearchCriterion* p = CriterionAt(criteria, i);
        // An index without a criterion is written as a default record, so the number of records
        // still agrees with the count.
        const SearchCriterion c = p != nullptr ? *p : SearchCriterion{};
        w.Int32(c.Type);
        w.Int16(c.AndWithPrevious);
        w.Int16(c.Negate);
        w.Int16(c.Point1);
        w.Int16(c.Operand);
        w.Int16(c.Point2);
        w.Int32(c.Modifier1);
        w.Int32(c.AspectMode);
        w.Int32(c.Modifier2);
        w.Int32(c.Comparison);
        w.Int32(c.TextMatch);
        w.Double(c.Value);
        WriteDate(w, c.DateValue);
        WriteDate(w, c.TimeValue);
        WriteCounted(w, c.Text);
        w.Int16(c.Brackets);
        w.Int16(c.OfRadix);
        w.Double(c.Modulus);
        w.Double(c.Orb);
        for (std::uint8_t byte : c.Spare)
            w.Byte(byte);
    }
    WriteCounted(w, criteria.AspectFile);
    return w.Take();
}

bool DecodeCriteriaFile(std::string_view bytes, SearchCriteria& criteria,
                        const std::string& currentAspectFile)
{
    try {
        RecordReader r(bytes);
        const std::int16_t count = r.Int16();
        if (count < 0)
            return false;
        std::vector<SearchCriterion> list(static_cast<size_t>(count));
        for (auto& c : list) {
            // Every record needs its fixed bytes: a huge count fails here at once.
            if (r.Remaining() < kCriterionFixedBytes)
                return false;
            if (!ReadCriterion(r, c))
                return false;
        }
        std::string aspectFile;
        if (!ReadCounted(r, 0, aspectFile))
            return false;
        criteria.Count = count;
        // With a count of 0 the old list stays in place, and only Count says that none of it is in
        // use.
        if (count > 0)
            criteria.Criteria = std::move(list);
        criteria.AspectFile = aspectFile.empty() ? currentAspectFile : aspectFile;
        return true;
    } catch (const ShortRecordError&) {
        // Reading past the end throws, so a file cut short is refused like any other damaged one.
        return false;
    }
}

// An empty path counts as success and nothing is written.
bool SaveCriteriaFile(const SearchCriteria& criteria, const std::string& path, std::string* error)
{
    if (path.empty())
        return true;
    return WriteFileAtomically(path, CriteriaFileBytes(criteria), error);
}

bool LoadCriteriaFile(SearchCriteria& criteria, const std::string& path,
                      const std::string& currentAspectFile, std::string* error)
{
    struct stat info {};
    // A path that stat cannot find is no error: the criteria stay as they are, so a true result
    // does not prove that anything was loaded.
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return true;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        if (error != nullptr)
            *error = "The file " + path + " cannot be read.";
        return false;
    }
    if (!DecodeCriteriaFile(bytes, criteria, currentAspectFile)) {
        if (error != nullptr)
            *error = "The criteria file " + path + " is damaged and was not loaded.";
        return false;
    }
    return true;
}

} // namespace zn
