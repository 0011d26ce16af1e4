// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zn {

// The Julian day of a row whose date cell is not a date; sorts after every
// real date.
constexpr double InvalidCsvDate = 999999999.0;

// How a file's lines and fields are told apart. Classic: one line per row,
// quotes only keep commas in a field. Rfc4180 (files that address books and
// spreadsheets export): a quoted field may hold line breaks and doubled
// quotes stand for one quote.
enum class CsvDialect { Classic, Rfc4180 };

// A comma-separated text file read into a table of texts under a header row,
// with one column chosen as the date column, its Julian days, and a row order
// sorted by date. Rows and columns are numbered from 1. Calling order:
// ReadFile, SetDateColumn, SortByDate, then the ordered accessors and ranges.
//
// Files are read as UTF-8 when every byte sequence is valid UTF-8 (a leading
// byte-order mark is dropped), otherwise as Windows-1252.
class CSVImportClass {
  public:
    int NumColumns() const { return numColumns_; }
    int NumRows() const { return numRows_; }
    int DateColumn() const { return dateColumn_; }

    // Empty outside 1..NumColumns.
    std::string ColumnHeader(int column) const;
    // Empty when the column or row is out of range.
    std::string CellString(int column, int row) const;
    // The cell of the data row at position `row` of the row order.
    std::string OrderedCell(int column, int row) const;
    // The data row at position `row` of the row order (0 out of range).
    int GetOrderedRow(int row) const;
    bool DateToJulian(int row, double& julianDay) const;
    bool IsDate(int column, int row) const;
    // The stored Julian day of a row, and of the row at an order position
    // (InvalidCsvDate out of range).
    double JulianDate(int row) const;
    double OrderedDate(int row) const;
    void SetDateColumn(int dateColumn);
    bool OrderedDouble(int column, int row, double& value) const;
    bool CellToDouble(int column, int row, double& value) const;
    // The earliest and latest valid dates of rows startRow..endRow as read
    // (endRow 0: to the last row); false when there is none.
    bool GetDateRange(double& startJulian, double& endJulian, int startRow, int endRow) const;
    bool GetValueRange(int column, double& minimum, double& maximum, int startRow,
                       int endRow) const;
    // False with the reason in errorMsg when the file cannot be opened, has a
    // header of fewer than two fields, no data line, or more rows or columns
    // than the program's 16-bit counts hold, or more cells (rows x columns)
    // than eight per byte of the file (at least 65,536 are allowed).
    bool ReadFile(const std::string& filePath, std::string& errorMsg,
                  CsvDialect dialect = CsvDialect::Classic);
    // Sorts the row order of rows firstRow..lastRow (lastRow 0: to the end) by
    // date; with checkIfSortNeeded only when some row is out of order.
    void SortByDate(int firstRow, int lastRow, bool checkIfSortNeeded);

  private:
    bool TakeRfc4180(const std::string& text);
    // The lowest and highest value of rows startRow..endRow (endRow 0: to the
    // last row) that have one; false when none has.
    bool RangeOfRows(int startRow, int endRow,
                     const std::function<bool(int row, double& value)>& valueOf, double& low,
                     double& high) const;
    void SortRowRange(int first, int last);
    double DayAtOrder(int position) const;

    int numColumns_ = 0;
    int numRows_ = 0;
    int dateColumn_ = 0;
    std::vector<std::vector<std::string>> cells_; // [row][column], 0 unused
    std::vector<std::string> headers_;            // 1..columns
    std::vector<double> julianDays_;              // 1..rows
    std::vector<int> rowOrder_;                   // 1..rows
};

// One line of a CSV file starting at `pos` (bytes, quotes kept); blank lines
// and CR LF pairs are passed over, a NUL ends a line. fieldCount is the number
// of commas outside quotes plus 1, or 0 for an empty line.
bool ReadCsvLine(const std::string& bytes, size_t& pos, std::string& line, int& fieldCount);
// Takes the first field off the line: up to the first comma outside quotes;
// surrounding quotes of a field of 2 characters or more are removed.
std::string SplitCsvField(std::string& line);
// Whether the cell reads as a date: the program's date parser (messages off,
// default month 1, the present year), or an ISO date "yyyy-mm-dd"; a plain
// number is not a date.
// The records of an RFC 4180 text: fields split at commas outside quotes,
// records at CR LF, LF or CR outside quotes; quotes around a field are
// removed and doubled quotes inside it become one. Empty lines are skipped.
std::vector<std::vector<std::string>> SplitRfc4180(const std::string& text);
bool ParseCellDate(const std::string& cell, int& day, int& month, int& year);

} // namespace zn
