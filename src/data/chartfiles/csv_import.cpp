// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/csv_import.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/basic/vb.h"
#include "core/text/trim.h"
#include "core/text/utf8_text.h"
#include "core/time/date_input.h"
#include "core/time/julian_day.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// The program's row and column counts are 16-bit.
constexpr int MaxCount = std::numeric_limits<std::int16_t>::max();

// A number as the system conversion reads one: sign, digits with thousands
// commas, one decimal point, an exponent; blanks around it.
bool NumericValue(const std::string& cell, double& value)
{
    std::string text = TrimBlanksAndTabs(cell);
    std::string plain;
    bool digit = false;
    // A comma is dropped after a digit, so "1,234.5" becomes "1234.5"; a leading comma, as in
    // ",5", stays and is refused below.
    for (char c : text) {
        if (c == ',' && digit)
            continue;
        digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        plain.push_back(c);
    }
    // The character check below would pass an empty text, so it is refused here.
    if (plain.empty())
        return false;
    // "inf" and "nan" are not numbers here.
    if (!std::all_of(plain.begin(), plain.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' ||
                   c == '-' || c == 'e' || c == 'E';
        }))
        return false;
    // The check above looks at single characters; whether signs, point and exponent stand in a
    // valid order is left to ParseNumber.
    return ParseNumber(plain, value);
}

// Reads year-month-day. Three numbers suffice and text after the day is ignored: "2024-03-05
// 14:30" gives 5 March 2024. The results are written only on success.
bool IsoDate(const std::string& text, int& day, int& month, int& year)
{
    int y, m, d;
    char tail;
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) < 3)
        return false;
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    day = d;
    month = m;
    year = y;
    return true;
}

} // namespace

// Takes the next non-blank line from pos and moves pos past its end. Quotes stay in the line,
// because SplitCsvField needs them to tell separators from commas in text. A line break ends the
// line even inside quotes, and the quote state starts afresh with each call.
bool ReadCsvLine(const std::string& bytes, size_t& pos, std::string& line, int& fieldCount)
{
    line.clear();
    int commas = 0;
    bool inQuotes = false;
    bool any = false;
    while (pos < bytes.size()) {
        char c = bytes[pos++];
        any = true;
        if (c == '"') {
            inQuotes = !inQuotes;
            line.push_back(c);
        } else if (c == ',') {
            line.push_back(c);
            if (!inQuotes)
                ++commas;
        } else if (c == '\r' || c == '\n') {
            // Breaks before any text are skipped. That drops blank lines and also the LF of a CR
            // LF pair, whose CR ended the previous line.
            if (!line.empty())
                break;
        } else if (c == '\0') {
            // A NUL ends the line even when nothing was collected, which gives a field count of 0.
            break;
        } else {
            line.push_back(c);
        }
    }
    // 'a,"b,c",d' has two commas outside quotes, hence 3 fields.
    fieldCount = line.empty() ? 0 : commas + 1;
    // True means bytes were consumed, not that a line was found: trailing line breaks give true
    // with a count of 0, so callers test the count too.
    return any;
}

// Cuts the first field off the front of line, so repeated calls walk through the columns. Once the
// line is used up it returns empty texts, which is how rows shorter than the header get empty
// cells.
std::string SplitCsvField(std::string& line)
{
    bool inQuotes = false;
    size_t comma = std::string::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            inQuotes = !inQuotes;
        else if (line[i] == ',' && !inQuotes) {
            comma = i;
            break;
        }
    }
    std::string field;
    if (comma == std::string::npos) {
        field = line;
        line.clear();
    } else {
        field = line.substr(0, comma);
        line.erase(0, comma + 1);
    }
    // The size test keeps a lone quote from being taken for a pair. Only the outer quotes go;
    // doubled quotes inside the field stay doubled, unlike in SplitRfc4180.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

// Tries ParseDate first and year-month-day second. The results are left untouched when neither
// applies.
bool ParseCellDate(const std::string& cell, int& day, int& month, int& year)
{
    VbBool error = 0;
    int style = 0;
    int d = 0, m = 0, y = 0;
    ParseDate(cell, d, m, y, error, style, false, 1, 0);
    if (!error) {
        day = d;
        month = m;
        year = y;
        return true;
    }
    double number;
    // A cell that reads as a plain number is a value, not a date, and does not reach the second
    // attempt.
    if (NumericValue(cell, number))
        return false;
    return IsoDate(TrimBlanksAndTabs(cell), day, month, year);
}

// Splits the whole text in one pass. inQuotes is true between the quotes, quoted records that the
// current field had an opening quote, and any that the current record has seen content. Together
// they tell a blank line, which gives no record, from a line holding just "" or a comma, which
// does.
std::vector<std::vector<std::string>> SplitRfc4180(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool inQuotes = false, quoted = false, any = false;
    const auto endField = [&] {
        record.push_back(field);
        field.clear();
        quoted = false;
    };
    const auto endRecord = [&] {
        if (any || !field.empty() || quoted || !record.empty()) {
            endField();
            records.push_back(record);
        }
        record.clear();
        field.clear();
        any = quoted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // Inside quotes a doubled quote is one literal quote; a single one closes the
                // quoted part. Commas and line breaks there are ordinary text.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted part only at the start of a field. In '"ab"c"' the last quote is
        // therefore text and the field becomes 'abc"'.
        if (c == '"' && field.empty() && !quoted) {
            inQuotes = quoted = any = true;
        } else if (c == ',') {
            endField();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // Takes CR LF as one line end.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
        } else {
            // Text after a closing quote stays with the field, as readers
            // that forgive a stray quote keep it.
            field += c;
            any = true;
        }
    }
    // Finishes a last record without a line break; after a final break it adds nothing.
    endRecord();
    return records;
}

// Needs a header of at least two columns and at least one row. The checks come before the first
// change to a member, so a refused text leaves the earlier table in place.
bool CSVImportClass::TakeRfc4180(const std::string& text)
{
    std::vector<std::vector<std::string>> records = SplitRfc4180(text);
    if (records.size() < 2 || records[0].size() < 2)
        return false;
    const size_t columns = records[0].size();
    const size_t rows = records.size() - 1;
    if (columns > static_cast<size_t>(MaxCount) || rows > static_cast<size_t>(MaxCount))
        return false;
    // The same bound on cells per byte as the classic reader.
    const std::uint64_t cellCount = static_cast<std::uint64_t>(rows) * columns;
    // A text of 10000 bytes may ask for 80000 cells; up to 8192 bytes the floor of 65536 applies.
    if (cellCount > std::max<std::uint64_t>(65536, text.size() * 8ULL))
        return false;
    numColumns_ = static_cast<int>(columns);
    numRows_ = static_cast<int>(rows);
    // Columns and rows count from 1, so index 0 is allocated but holds no data.
    headers_.assign(columns + 1, std::string());
    for (size_t c = 0; c < columns; ++c)
        headers_[c + 1] = records[0][c];
    cells_.assign(rows + 1, std::vector<std::string>(columns + 1));
    // Short records leave their remaining cells empty; fields beyond the header's columns are
    // dropped.
    for (size_t r = 1; r <= rows; ++r)
        for (size_t c = 0; c < columns && c < records[r].size(); ++c)
            cells_[r][c + 1] = std::move(records[r][c]);
    julianDays_.assign(rows + 1, InvalidCsvDate);
    rowOrder_.resize(rows + 1);
    for (size_t r = 0; r <= rows; ++r)
        rowOrder_[r] = static_cast<int>(r);
    return true;
}

bool CSVImportClass::ReadFile(const std::string& filePath, std::string& errorMsg,
                              CsvDialect dialect)
{
    dateColumn_ = 0;
    // The message is set ahead of the step that may fail, so a plain return reports it. It is
    // still filled after success, so callers must go by the return value.
    errorMsg = "Cannot open the selected file, " + filePath;
    std::string bytes;
    if (!ReadWholeFile(filePath, bytes))
        return false;
    errorMsg = "The selected file, " + filePath + ", is empty or not in the right format";
    // The encoding is decided once for the whole file: bytes that are not valid UTF-8 are read as
    // code page 1252. A leading UTF-8 byte order mark is skipped so that it does not join the
    // first header.
    bool utf8 = IsValidUtf8(bytes);
    size_t start = utf8 && bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    if (dialect == CsvDialect::Rfc4180)
        return TakeRfc4180(utf8 ? bytes.substr(start) : Cp1252ToUtf8(bytes));
    auto text = [&](const std::string& field) { return utf8 ? field : Cp1252ToUtf8(field); };

    size_t pos = start;
    std::string line;
    int columns = 0;
    ReadCsvLine(bytes, pos, line, columns);
    if (columns < 2 || columns > MaxCount)
        return false;
    const size_t dataStart = pos;
    int rows = 0;
    int fields = 0;
    std::string ignored;
    // First pass: counts the rows with content, so the limits can be checked before the table is
    // sized.
    while (pos < bytes.size() && ReadCsvLine(bytes, pos, ignored, fields))
        if (fields >= 1)
            ++rows;
    if (rows == 0 || rows > MaxCount)
        return false;
    // Every row holds a cell per column: a file whose own counts ask for far
    // more cells than it has bytes (a header of thousands of commas over
    // thousands of short lines) is refused before anything is allocated.
    constexpr std::uint64_t CellsPerByte = 8, SmallFileCells = 65536;
    const std::uint64_t cellCount =
        static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
    if (cellCount > std::max<std::uint64_t>(SmallFileCells, bytes.size() * CellsPerByte))
        return false;

    numColumns_ = columns;
    numRows_ = rows;
    headers_.assign(static_cast<size_t>(columns) + 1, std::string());
    for (int c = 1; c <= columns; ++c)
        headers_[static_cast<size_t>(c)] = text(SplitCsvField(line));
    cells_.assign(static_cast<size_t>(rows) + 1,
                  std::vector<std::string>(static_cast<size_t>(columns) + 1));
    // Second pass over the same bytes. It skips the lines the first pass did not count, and r
    // advances only on a filled row, so the loop ends after exactly the counted rows.
    pos = dataStart;
    for (int r = 1; r <= rows;) {
        ReadCsvLine(bytes, pos, line, fields);
        if (fields < 1)
            continue;
        for (int c = 1; c <= columns; ++c)
            cells_[static_cast<size_t>(r)][static_cast<size_t>(c)] = text(SplitCsvField(line));
        ++r;
    }
    julianDays_.assign(static_cast<size_t>(rows) + 1, InvalidCsvDate);
    // Starts in file order; SortByDate rearranges this index and leaves the cells where they are.
    rowOrder_.resize(static_cast<size_t>(rows) + 1);
    for (int r = 0; r <= rows; ++r)
        rowOrder_[static_cast<size_t>(r)] = r;
    return true;
}

std::string CSVImportClass::ColumnHeader(int column) const
{
    return column >= 1 && column <= numColumns_ ? headers_[static_cast<size_t>(column)] : "";
}

std::string CSVImportClass::CellString(int column, int row) const
{
    if (column < 1 || column > numColumns_ || row < 1 || row > numRows_)
        return {};
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Maps a position in the sorted order to a row of the file. The 0 for a bad position is itself out
// of range for CellString, JulianDate and CellToDouble, so the Ordered methods need no check of
// their own.
int CSVImportClass::GetOrderedRow(int row) const
{
    return row >= 1 && row <= numRows_ ? rowOrder_[static_cast<size_t>(row)] : 0;
}

std::string CSVImportClass::OrderedCell(int column, int row) const
{
    return CellString(column, GetOrderedRow(row));
}

bool CSVImportClass::IsDate(int column, int row) const
{
    if (column < 1 || column > numColumns_ || row < 1 || row > numRows_)
        return false;
    int d, m, y;
    return ParseCellDate(CellString(column, row), d, m, y);
}

bool CSVImportClass::DateToJulian(int row, double& julianDay) const
{
    if (row < 1 || row > numRows_ || JulianDate(row) == InvalidCsvDate)
        return false;
    julianDay = JulianDate(row);
    return true;
}

double CSVImportClass::JulianDate(int row) const
{
    return row >= 1 && row <= numRows_ ? julianDays_[static_cast<size_t>(row)] : InvalidCsvDate;
}

double CSVImportClass::OrderedDate(int row) const
{
    return JulianDate(GetOrderedRow(row));
}

// Parses the column once and keeps the days for sorting and ranges. The row order is not touched,
// so SortByDate has to be called afterwards.
void CSVImportClass::SetDateColumn(int dateColumn)
{
    dateColumn_ = dateColumn;
    // Clears the days of the previous column; otherwise rows without a date in the new one would
    // keep the old day.
    julianDays_.assign(static_cast<size_t>(numRows_) + 1, InvalidCsvDate);
    for (int r = 1; r <= numRows_; ++r) {
        int d, m, y;
        if (ParseCellDate(CellString(dateColumn, r), d, m, y))
            julianDays_[static_cast<size_t>(r)] = JulianDayOfDate(d, m, y);
    }
}

bool CSVImportClass::CellToDouble(int column, int row, double& value) const
{
    if (column < 1 || column > numColumns_ || row < 1 || row > numRows_)
        return false;
    return NumericValue(CellString(column, row), value);
}

bool CSVImportClass::OrderedDouble(int column, int row, double& value) const
{
    return CellToDouble(column, GetOrderedRow(row), value);
}

// Shared scan behind GetDateRange and GetValueRange. Rows are file rows, not sorted positions, and
// an endRow of 0 means the last row. When no row yields a value, low and high stay as the caller
// had them.
bool CSVImportClass::RangeOfRows(int startRow, int endRow,
                                 const std::function<bool(int row, double& value)>& valueOf,
                                 double& low, double& high) const
{
    startRow = std::max(startRow, 1);
    if (endRow == 0 || endRow > numRows_)
        endRow = numRows_;
    bool found = false;
    for (int r = startRow; r <= endRow; ++r) {
        double value;
        if (!valueOf(r, value))
            continue;
        // The first value found sets both ends, so no starting limits are needed.
        if (!found) {
            low = high = value;
            found = true;
        }
        low = std::min(low, value);
        high = std::max(high, value);
    }
    return found;
}

bool CSVImportClass::GetDateRange(double& startJulian, double& endJulian, int startRow,
                                  int endRow) const
{
    auto dateOf = [this](int row, double& jd) {
        jd = JulianDate(row);
        return jd != InvalidCsvDate;
    };
    return RangeOfRows(startRow, endRow, dateOf, startJulian, endJulian);
}

bool CSVImportClass::GetValueRange(int column, double& minimum, double& maximum, int startRow,
                                   int endRow) const
{
    auto valueOf = [this, column](int row, double& value) {
        return CellToDouble(column, row, value);
    };
    return RangeOfRows(startRow, endRow, valueOf, minimum, maximum);
}

// Does no range check: position must lie within 0..numRows_.
double CSVImportClass::DayAtOrder(int position) const
{
    return julianDays_[static_cast<size_t>(rowOrder_[static_cast<size_t>(position)])];
}

void CSVImportClass::SortByDate(int firstRow, int lastRow, bool checkIfSortNeeded)
{
    // Each call starts again from file order, so an earlier sort has no effect, and rows outside
    // firstRow..lastRow stand at their file positions.
    rowOrder_.resize(static_cast<size_t>(numRows_) + 1);
    for (int r = 0; r <= numRows_; ++r)
        rowOrder_[static_cast<size_t>(r)] = r;
    // Without a date column, which is the state after ReadFile, the call just restores file order.
    if (dateColumn_ == 0)
        return;
    if (lastRow == 0 || lastRow > numRows_)
        lastRow = numRows_;
    firstRow = std::max(firstRow, 1);
    if (firstRow >= lastRow)
        return;
    if (checkIfSortNeeded) {
        bool needed = false;
        // Only a strictly earlier day counts as out of order; rows of the same day would not be
        // moved by the stable sort.
        for (int p = firstRow + 1; p <= lastRow && !needed; ++p)
            needed = DayAtOrder(p) < DayAtOrder(p - 1);
        if (!needed)
            return;
    }
    SortRowRange(firstRow, lastRow);
}

void CSVImportClass::SortRowRange(int first, int last)
{
    // A merge sort: no deep recursion and no quadratic case whatever the
    // order of the rows; rows of the same day keep their order in the file.
    if (first >= last)
        return;
    // Element 0 is the unused row, so position p is at begin() + p. The end is exclusive, hence
    // the + 1: first 2 and last 5 sort four entries.
    auto begin = rowOrder_.begin() + first;
    auto end = rowOrder_.begin() + last + 1;
    std::stable_sort(begin, end, [&](int a, int b) {
        return julianDays_[static_cast<size_t>(a)] < julianDays_[static_cast<size_t>(b)];
    });
}

} // namespace zn
