// SPDX-License-Identifier: AGPL-3.0-or-later
// A CSV table of dated values: read, every column tried as the date column,
// sorted by date, and its date and value ranges taken.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/chartfiles/csv_import.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("f.csv", fuzz::Bytes(data, size));
    CSVImportClass csv;
    std::string error;
    if (!csv.ReadFile(path, error))
        return 0;
    for (int column = 1; column <= std::min(csv.NumColumns(), 4); ++column) {
        csv.SetDateColumn(column);
        csv.SortByDate(1, 0, column % 2 == 0);
        double start = 0, end = 0, lo = 0, hi = 0;
        csv.GetDateRange(start, end, 1, 0);
        csv.GetValueRange(column, lo, hi, 1, 0);
        (void)csv.OrderedCell(1, column);
    }
    return 0;
}
