// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The program's own string table, sorted by id (generated from
// resources/strings/zenthra.strings by tools/gen_string_table.py).
struct ResourceTableEntry {
    int id;
    const char* text;
};
extern const ResourceTableEntry kProgramStringTable[];
extern const int kProgramStringTableSize;

} // namespace zn
