// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zn {

// Comma- or tab-separated text, to a file or (no file named) gathered for
// the clipboard. The caller keeps the state of one export in the three
// variables it passes to every call, as the writers of chart positions do.

// One field: a text, a number or a Boolean.
using DelimitedValue = std::variant<std::string, double, std::int64_t, bool>;

inline constexpr std::int16_t kCommaSeparated = 0;
inline constexpr std::int16_t kTabSeparated = 1;

// The text of a group of fields. Option 0: texts in double quotes with every
// double quote inside turned into an apostrophe, joined by ","; option 1:
// every value as it stands, joined by a tab; any other option: the words
// "Unrecognised Delimiter Option". Numbers are written with '.' in every
// locale (12.5, 0.25, 3), Booleans as True and False.
std::string DelimitedGroupText(std::int16_t option, const std::vector<DelimitedValue>& values);

// Opens the file for output (an empty path: clipboard output) and clears the
// state; a file that cannot be opened is reported by the central open and
// sets the error flag.
void BeginDelimitedOutput(const std::string& path, std::int16_t& fileNumber, std::string& lineText,
                          bool& errorFlag);
// Adds the group: a whole line, or part of the line under way (after the
// separator when the line has begun). In clipboard output lineText is the
// whole text gathered; in file output a marker that a line is under way.
void WriteDelimitedFields(std::int16_t option, std::int16_t fileNumber, std::string& lineText,
                          const std::vector<DelimitedValue>& values, bool wholeLine);
// Ends the line under way (nothing after an open failure or with no line).
void EndDelimitedLine(std::int16_t fileNumber, std::string& lineText, bool errorFlag);
// Closes the file, or hands the gathered text to `putOnClipboard`, which
// replaces the clipboard's contents and gives false with a description when
// it cannot. False (error filled) when the clipboard refused.
using ClipboardWriter = std::function<bool(const std::string& text, std::string& error)>;
bool EndDelimitedOutput(std::int16_t& fileNumber, const std::string& lineText,
                        const ClipboardWriter& putOnClipboard, std::string& error);

} // namespace zn
