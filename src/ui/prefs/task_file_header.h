// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace zn {

// The title and description at the head of a task file: the title in bytes
// 0..79, the description in bytes 80..334, Windows-1252 text padded with
// NULs or blanks. Only the header is read, so the program's task list is
// never touched by a look at a file.
struct TaskFileHeader {
    std::string title, description; // UTF-8, cut at the first NUL, trimmed
};

// The header of the file; nullopt when it cannot be read or is shorter than
// the header.
std::optional<TaskFileHeader> ReadTaskFileHeader(const std::string& path);

} // namespace zn
