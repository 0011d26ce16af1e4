// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/task_file_header.h"

#include <fstream>

#include "core/text/trim.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// Reads the fixed 335-byte head of a task file and turns its two fields into trimmed UTF-8 text.
constexpr std::streamsize kTitleBytes = 80;
constexpr std::streamsize kDescriptionBytes = 255;

std::string FieldText(const std::string& bytes)
{
    // Without a NUL, find gives npos and substr takes the whole field.
    return TrimBlanks(Cp1252ToUtf8(bytes.substr(0, bytes.find('\0'))));
}

} // namespace

std::optional<TaskFileHeader> ReadTaskFileHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(kTitleBytes + kDescriptionBytes), '\0');
    in.read(bytes.data(), kTitleBytes + kDescriptionBytes);
    // A file of 334 bytes is refused, while one of exactly 335 passes.
    if (in.gcount() != kTitleBytes + kDescriptionBytes)
        return std::nullopt;
    return TaskFileHeader{FieldText(bytes.substr(0, kTitleBytes)),
                          FieldText(bytes.substr(kTitleBytes))};
}

} // namespace zn
