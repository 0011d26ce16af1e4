// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/time/julian_day.h"
#include "data/chartfiles/csv_import.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks that a comma-separated file is read into a table, that unusable files are refused with a
// message, and that rows can be sorted and looked up by date. A test usually writes its bytes to a
// temporary file and reads it with the fixture's csv object. Cells are addressed by column first,
// then row, both from 1, and the header is not a row. The date tests call ReadFile, then
// SetDateColumn, then SortByDate, before they use the lookups by sorted position.
class CsvImport : public ::testing::Test {
  protected:
    std::string Write(const std::string& bytes)
    {
        std::string path = test::MakeTempFolder("csv") + "data.csv";
        test::WriteFileBytes(path, bytes);
        return path;
    }
    CSVImportClass csv;
    std::string error;
};

TEST_F(CsvImport, QuotesBlankLinesAndShortRows)
{
    std::string path = Write("Date,Close,Note\r\n"
                             "\r\n"
                             "15 Mar 2020,\"12,5\",\"say \"\"hi\"\"\"\r\n"
                             "\n\n"
                             "16 Mar 2020,13\n"
                             "17 Mar 2020,14,x,extra\n");
    ASSERT_TRUE(csv.ReadFile(path, error));
    // The header alone sets the width: the fourth field of the last row adds no column.
    EXPECT_EQ(csv.NumColumns(), 3);
    EXPECT_EQ(csv.NumRows(), 3) << "blank lines are no rows";
    EXPECT_EQ(csv.ColumnHeader(2), "Close");
    EXPECT_EQ(csv.ColumnHeader(4), "");
    EXPECT_EQ(csv.CellString(2, 1), "12,5") << "comma inside quotes; outer quotes removed";
    EXPECT_EQ(csv.CellString(3, 1), "say \"\"hi\"\"") << "doubled quotes stay";
    EXPECT_EQ(csv.CellString(3, 2), "") << "missing field";
    EXPECT_EQ(csv.CellString(3, 3), "x");
    // A column outside 1 to 3 gives an empty text, just as a missing field does.
    EXPECT_EQ(csv.CellString(0, 1), "");
    EXPECT_EQ(csv.CellString(1, 4), "");
    double v = 0;
    ASSERT_TRUE(csv.CellToDouble(2, 3, v));
    EXPECT_EQ(v, 14);
}

struct RefusedCase {
    const char* name;
    const char* bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvRefused : public CsvImport, public ::testing::WithParamInterface<RefusedCase> {};

// A table needs at least two header fields and one row that is not blank; each case lacks one of
// these, and all get the same message.
TEST_P(CsvRefused, NotInTheRightFormat)
{
    std::string path = Write(GetParam().bytes);
    EXPECT_FALSE(csv.ReadFile(path, error));
    EXPECT_EQ(error, "The selected file, " + path + ", is empty or not in the right format");
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvRefused,
                         ::testing::Values(RefusedCase{"OneHeaderField", "Date\n1 Jan 2000\n"},
                                           RefusedCase{"Empty", ""},
                                           RefusedCase{"HeaderOnly", "Date,Value\r\n\r\n"}),
                         test::NameOfCase{});

// The reproducer: 98 KB of a 32,767-field header over 32,767 one-letter
// lines asked for rows x columns = 1.07e9 cells (34 GB) at once.
TEST_F(CsvImport, CountsBeyondTheFileSizeAreRefusedBeforeAllocating)
{
    const std::string path = test::FixturePath("data/csv/many_fields_and_lines.csv");
    EXPECT_FALSE(csv.ReadFile(path, error));
    EXPECT_EQ(error, "The selected file, " + path + ", is empty or not in the right format");
    // A small table of short rows is well within the bound.
    ASSERT_TRUE(csv.ReadFile(Write("A,B,C,D,E,F,G,H,I,J\nx\ny\n"), error));
    // The width is again that of the header, although each row has a single field.
    EXPECT_EQ(csv.NumColumns(), 10);
}

TEST_F(CsvImport, DateSortOfManyRowsIsOrderedAndKeepsTiesInFileOrder)
{
    // Dates falling and rising in turn, with ties: a shape that drives a
    // middle-pivot quicksort deep.
    std::string bytes = "D,N\n";
    const int rows = 32767;
    for (int r = 0; r < rows; ++r) {
        // Even rows climb and odd rows fall: rows 0 to 3 get the days 1, 8, 2 and 7. With 28 days
        // for 32767 rows, each date is shared by more than a thousand rows.
        const int day = (r % 2 == 0 ? r / 2 : rows - r / 2) % 28 + 1;
        bytes += std::to_string(day) + " Mar 1990," + std::to_string(r) + "\n";
    }
    ASSERT_TRUE(csv.ReadFile(Write(bytes), error));
    csv.SetDateColumn(1);
    csv.SortByDate(1, 0, false);
    for (int p = 2; p <= rows; ++p) {
        // Comparing neighbours is enough to prove the whole order. Among equal dates the file's
        // row numbers must rise, which makes the sort stable.
        ASSERT_LE(csv.OrderedDate(p - 1), csv.OrderedDate(p)) << p;
        if (csv.OrderedDate(p - 1) == csv.OrderedDate(p)) {
            ASSERT_LT(csv.GetOrderedRow(p - 1), csv.GetOrderedRow(p)) << p;
        }
    }
}

TEST_F(CsvImport, MissingFileCannotBeOpened)
{
    std::string path = test::MakeTempFolder("csv") + "none.csv";
    EXPECT_FALSE(csv.ReadFile(path, error));
    // A file that cannot be opened has its own message, distinct from the one for a wrong format.
    EXPECT_EQ(error, "Cannot open the selected file, " + path);
}

TEST_F(CsvImport, DatesSortAndRanges)
{
    // Three rows have dates in two spellings, out of order; row 2 has bare digits, which are not
    // taken as a date.
    std::string path = Write("When,Value\n"
                             "3 Jan 2001,5\n"
                             "20010101,7\n"
                             "1 Jan 2001,-2.5\n"
                             "2001-01-02,1e3\n");
    ASSERT_TRUE(csv.ReadFile(path, error));
    csv.SetDateColumn(1);
    EXPECT_EQ(csv.DateColumn(), 1);
    EXPECT_FALSE(csv.IsDate(1, 2)) << "a plain number is not a date";
    EXPECT_EQ(csv.JulianDate(2), InvalidCsvDate);
    EXPECT_TRUE(csv.IsDate(1, 4));
    EXPECT_EQ(csv.JulianDate(3), JulianDayOfDate(1, 1, 2001));
    csv.SortByDate(1, 0, true);
    std::vector<int> order;
    // GetOrderedRow turns a sorted position into a row of the file: 1, 2 and 3 January are rows 3,
    // 4 and 1.
    for (int p = 1; p <= 4; ++p)
        order.push_back(csv.GetOrderedRow(p));
    EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 2})) << "invalid date last";
    EXPECT_EQ(csv.OrderedCell(2, 1), "-2.5");
    EXPECT_EQ(csv.OrderedDate(2), JulianDayOfDate(2, 1, 2001));
    double v = 0;
    ASSERT_TRUE(csv.OrderedDouble(2, 2, v));
    EXPECT_EQ(v, 1000);

    double start = 0, end = 0;
    // The undated row does not count here, so the range runs from 1 to 3 January.
    ASSERT_TRUE(csv.GetDateRange(start, end, 0, 0));
    EXPECT_EQ(start, JulianDayOfDate(1, 1, 2001));
    EXPECT_EQ(end, JulianDayOfDate(3, 1, 2001));
    // Row 2 alone has no valid date, so there is no range to give and the call returns false.
    EXPECT_FALSE(csv.GetDateRange(start, end, 2, 2));
    double lo = 0, hi = 0;
    // The end row 99 lies past the last row, 4, and is accepted; the values found run from -2.5 to
    // 1e3.
    ASSERT_TRUE(csv.GetValueRange(2, lo, hi, 1, 99));
    EXPECT_EQ(lo, -2.5);
    EXPECT_EQ(hi, 1000);
    double jd = 0;
    // Here an undated row is told by the return value, where JulianDate gives InvalidCsvDate.
    EXPECT_FALSE(csv.DateToJulian(2, jd));
    EXPECT_TRUE(csv.DateToJulian(1, jd));
}

TEST_F(CsvImport, RowsInOrderStayInFileOrder)
{
    // Equal dates: an unstable sort could swap them; the check leaves them.
    std::string path = Write("D,N\n1 Feb 1990,a\n1 Feb 1990,b\n2 Feb 1990,c\n");
    ASSERT_TRUE(csv.ReadFile(path, error));
    csv.SetDateColumn(1);
    csv.SortByDate(0, 0, true);
    EXPECT_EQ(csv.OrderedCell(2, 1) + csv.OrderedCell(2, 2) + csv.OrderedCell(2, 3), "abc");
}

TEST_F(CsvImport, TextEncodings)
{
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the next letter is an e. The byte E9 before a plain letter is not valid UTF-8, which
    // marks the file as the older encoding.
    ASSERT_TRUE(csv.ReadFile(Write("Name,City\nRen\xE9"
                                   "e,Z\xFC"
                                   "rich\n"),
                             error));
    EXPECT_EQ(csv.CellString(1, 1), "Ren\u00E9e") << "Windows-1252";
    // The same object reads a second file, whose table must replace the first.
    ASSERT_TRUE(csv.ReadFile(Write("\xEF\xBB\xBFName,City\nRen\u00E9e,Z\u00FCrich\n"), error));
    EXPECT_EQ(csv.ColumnHeader(1), "Name") << "byte-order mark dropped";
    EXPECT_EQ(csv.CellString(2, 1), "Z\u00FCrich") << "UTF-8";
}

} // namespace
} // namespace zn
