// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/model/page_object_classes.h"

namespace zn {

// The definition files that describe the kinds of page object and the table
// column vocabularies to the separate page design editor. Nothing in the
// program reads them back. They lie in the local application-data folder:
//   objects.dfn   one 219-byte record per kind in class-id order:
//                 object type 0 | abbreviation 2 (8) | full name 10 (40) |
//                 description 50 (127) | group 177 (20) | order 197 |
//                 shape 199 | fixed lines 201 | text lines 203 | blocks 205 |
//                 ratio 207 (Single) | charts 211 | frame type 213 (Int16) |
//                 OCU flags 215 (Int32)
//   plist.dfn, alist.dfn      code,width,"heading",alignment per column
//   partlist.dfn, starlist.dfn, ringlist.dfn, astrlist.dfn
//                 points-table column codes, one a line
constexpr size_t kKindDefinitionBytes = 219;

// One column of the points or aspect table: code 0 past the last column.
struct TableColumnInfo {
    int16_t code = 0;
    std::string heading;
    int16_t alignment = 0; // -1 or 0
    int16_t width = 0;     // characters
    std::string shortHeading;
};
using TableColumnLookup = std::function<TableColumnInfo(int16_t columnCode)>;

// The records of objects.dfn; writing stops before the first kind whose
// abbreviation is still "Unknown". A frame type beyond 16 bits raises the
// overflow error.
std::string KindDefinitionBytes(const PageObjectClasses& kinds);

// The lines of a column file ("1,5,\"Point's Symbol\",-1").
std::vector<std::string> ColumnDefinitionLines(const TableColumnLookup& lookup);

// The column codes of the four list files, by file name.
const std::vector<std::pair<const char*, std::vector<int16_t>>>& ListColumnFiles();

// Writes every definition file into folder (ending in '/') from the
// program's catalogue. Each file is replaced whole or not at all; a failure
// is shown as "Unable to write file ..." titled "Cannot Write" and ends the
// run, except for the four list files, each of which reports alone. The
// column files are written from the page tables' column vocabularies, which
// the caller hands in; an empty lookup leaves its file unwritten.
void WriteObjectClassDefinitions(const std::string& folder, const TableColumnLookup& pointColumns,
                                 const TableColumnLookup& aspectColumns);
// The same into the local application-data folder.
void WriteObjectClassDefinitions(const TableColumnLookup& pointColumns,
                                 const TableColumnLookup& aspectColumns);

} // namespace zn
