// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/kind_definition_files.h"

#include <stdexcept>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Turns the catalogue of page object kinds and the column vocabularies into seven files. The
// content is first built in memory, by KindDefinitionBytes, ColumnDefinitionLines or from the
// fixed table in ListColumnFiles. Text files then pass through JoinLines, which ends every line
// with CR LF and converts to Windows-1252, and each file reaches the disk through WriteOrReport,
// whose result tells the writer whether to go on.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return Utf8ToCp1252(text);
}

bool WriteOrReport(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (WriteFileAtomically(path, bytes, &error))
        return true;
    ShowMessage("Unable to write file " + path + "\r\n\r\n" + error, msg::Critical, "Cannot Write");
    return false;
}

} // namespace

// Each pass appends one record, and the order and widths of the writes are the file format: 2 + 8
// + 40 + 127 + 20 bytes, five Int16 values, then 4 + 2 + 2 + 4, which makes 219.
std::string KindDefinitionBytes(const PageObjectClasses& kinds)
{
    RecordWriter out;
    for (int16_t i = 1; i <= kinds.Count(); ++i) {
        const PageObjectClass& k = *kinds.Class(i);
        // Ends the whole list, not just this record: kinds after the first "Unknown" are left out
        // even when they are filled in.
        if (TrimBlanks(k.Abbreviation) == "Unknown")
            break;
        out.Int16(k.ObjectType);
        out.FixedText(k.Abbreviation, 8);
        out.FixedText(k.FullName, 40);
        out.FixedText(k.Description, 127);
        out.FixedText(k.Group, 20);
        out.Int16(k.Order);
        out.Int16(k.Shape);
        out.Int16(k.DefaultFixedLines);
        out.Int16(k.DefaultTextLines);
        out.Int16(k.DefaultHorizontalBlocks);
        out.Single(k.DefaultYRatio);
        out.Int16(k.NumCharts);
        out.Int16(CInt(k.DefaultFrameType));
        out.Int32(k.OCUFlags);
    }
    return out.Take();
}

// Asks for columns 1, 2, 3 and so on until one comes back without a positive code, so a gap in the
// numbering ends the list.
std::vector<std::string> ColumnDefinitionLines(const TableColumnLookup& lookup)
{
    std::vector<std::string> lines;
    // The counter is an int because a 16-bit one could never pass INT16_MAX to end the loop.
    for (int n = 1; n <= INT16_MAX; ++n) {
        const TableColumnInfo c = lookup(static_cast<int16_t>(n));
        if (c.code <= 0)
            break;
        lines.push_back(std::to_string(c.code) + "," + std::to_string(c.width) + ",\"" + c.heading +
                        "\"," + std::to_string(c.alignment));
    }
    return lines;
}

const std::vector<std::pair<const char*, std::vector<int16_t>>>& ListColumnFiles()
{
    static const std::vector<std::pair<const char*, std::vector<int16_t>>> files = {
        {"partlist.dfn", {28, 4, 11, 12}},
        {"starlist.dfn", {28, 4, 8, 9, 29, 30, 31, 32, 34, 35, 36}},
        {"ringlist.dfn", {1, 4, 8, 28}},
        {"astrlist.dfn", {28, 4, 8, 11, 12}},
    };
    return files;
}

void WriteObjectClassDefinitions(const std::string& folder, const TableColumnLookup& pointColumns,
                                 const TableColumnLookup& aspectColumns)
{
    const std::string objects = folder + "objects.dfn";
    std::string bytes;
    // All records are built before the disk is touched, so a frame type that overflows is reported
    // and the existing objects.dfn stays as it was.
    try {
        bytes = PageObjectKinds ? KindDefinitionBytes(*PageObjectKinds) : std::string();
    } catch (const VbError& e) {
        ShowMessage("Unable to write file " + objects + "\r\n\r\n" + e.what(), msg::Critical,
                    "Cannot Write");
        return;
    }
    if (!WriteOrReport(objects, bytes))
        return;

    const std::pair<const char*, const TableColumnLookup*> columnFiles[] = {
        {"plist.dfn", &pointColumns}, {"alist.dfn", &aspectColumns}};
    for (const auto& [name, lookup] : columnFiles) {
        // Calling an empty std::function would throw.
        if (!*lookup)
            continue;
        if (!WriteOrReport(folder + name, JoinLines(ColumnDefinitionLines(*lookup))))
            return;
    }

    for (const auto& [name, codes] : ListColumnFiles()) {
        std::vector<std::string> lines;
        for (int16_t code : codes)
            lines.push_back(std::to_string(code));
        // The result is not looked at, so a failure here does not keep the next list file from
        // being written.
        WriteOrReport(folder + name, JoinLines(lines));
    }
}

void WriteObjectClassDefinitions(const TableColumnLookup& pointColumns,
                                 const TableColumnLookup& aspectColumns)
{
    WriteObjectClassDefinitions(FolderPaths[fpAppDataLocal], pointColumns, aspectColumns);
}

} // namespace zn
