// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The contacts of a file as one table: a heading per column and the rows
// under them, columns and rows numbered from 1. Texts are UTF-8.
struct ContactTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;

    int NumColumns() const { return static_cast<int>(headings.size()); }
    int NumRows() const { return static_cast<int>(rows.size()); }
    // Empty outside the table.
    std::string ColumnHeader(int column) const;
    std::string CellString(int column, int row) const;
};

// Reads a contact file as a user exports it from a mail program or a
// phone: a vCard file (2.1, 3.0 or 4.0; "*.vcf", or any file that starts
// with BEGIN:VCARD) or a comma-separated file with a heading line (RFC 4180:
// quoted line breaks and doubled quotes; UTF-8, else Windows-1252). The
// cards become columns headed with the import fields' display names. No text
// holds a control character but its line breaks (a tab becomes a blank, a
// NUL and the others are dropped), as the client fields hold them. False
// with the message when the file cannot be opened, or holds no heading of
// two columns and no data row (no card).
bool ReadContactFile(const std::string& path, ContactTable& table, std::string& error);

// The cards of a vCard text as a table (exposed for tests).
ContactTable ReadVCardText(const std::string& bytes);

} // namespace zn
