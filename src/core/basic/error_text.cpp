// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/error_text.h"

#include <algorithm>
#include <iterator>

namespace zn {

namespace {
// Maps a runtime error number to its fixed English description by binary search in a constant
// table, with one general text for numbers the table lacks. The search relies on ascending order,
// so a new entry has to go in at its place by number; one put out of order could hide itself or
// its neighbours.
struct ErrorText {
    int number;
    const char* text;
};

// Sorted by number.
constexpr ErrorText kErrors[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "Expression too complex"},
    {17, "Can't perform requested operation"},
    {18, "User interrupt occurred"},
    {20, "Resume without error"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {47, "Too many DLL application clients"},
    {48, "Error in loading DLL"},
    {49, "Bad DLL calling convention"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {321, "Invalid file format"},
    {380, "Invalid property value"},
    {424, "Object required"},
    {429, "ActiveX component can't create object"},
    {438, "Object doesn't support this property or method"},
    {440, "Automation error"},
    {480, "Can't create AutoRedraw image"},
    {481, "Invalid picture"},
    {482, "Printer error"},
};
} // namespace

std::string RuntimeErrorDescription(int number)
{
    // lower_bound gives the first entry whose number is not below the one asked for, which need
    // not be a match: 53 finds its own entry, 4 lands on the entry for 5, and 500 on the end of
    // the table.
    auto it = std::lower_bound(std::begin(kErrors), std::end(kErrors), number,
                               [](const ErrorText& e, int n) { return e.number < n; });
    // The end test comes first because the end iterator must not be dereferenced; the comparison
    // then turns away gaps such as 4.
    if (it != std::end(kErrors) && it->number == number)
        return it->text;
    return "Application-defined or object-defined error";
}

} // namespace zn
