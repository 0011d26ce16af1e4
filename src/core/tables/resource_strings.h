// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zn {

// The string table: texts identified by a 16-bit id written as group + index.
// Entries may hold parts separated by '|' (caption|tool tip, abbreviation|name
// ...). Texts come from the loaded language file when it holds the id, else
// from the program's own table compiled into the program.

// Chooses and loads the language file. mode 0: the language of the user's
// locale; mode 2: languageCode; mode 1: no language file. The file is
// baseName + the two-letter code in upper case + ".strings" (ZN5DE.strings),
// looked for in `folder` (default: the program folder's "strings/" folder),
// then in its parent. A missing file is no error. Returns whether a file was
// loaded.
bool LoadLanguageResources(int mode, const std::string& languageCode, const std::string& baseName,
                           const std::string& folder = {});
void FreeLanguageResources();
bool LanguageResourcesLoaded();

// Text of id group + index. Group 0 gives "ID: 0 <index>" without reading the
// table; an id that neither table holds, or one outside 16 bits, gives
// "Bad Res Request: <group> <index>". An id the language file lacks falls
// back to the program's own text, never to an empty caption.
std::string GetResourceText(int group, int index);

// Part `part` (1 to 10) of the entry split at '|'; the whole entry when it has
// no '|' or part is negative; empty for a part the entry does not have.
std::string GetResourceTextPart(int group, int index, int part);

// Fills array elements 1, 2, ... (array[0], array[1], ...) with the entries
// group + 1, group + 2, ...: count of them, or the array's length when count
// is 0, never more than the array holds.
void LoadResourceTextArray(int group, std::vector<std::string>& array, int count);

// What a control takes from an entry.
struct ControlResourceText {
    bool setCaption = false;
    std::string caption;
    bool setToolTip = false;
    std::string toolTip;
};

// SetControlResourceText's rule: without '|' the caption is the entry; with
// '|' each side is set only when its part is not empty.
ControlResourceText ControlTextFromEntry(const std::string& entry);
// ApplyFormResourceTexts' rule: with '|' caption and tool tip are both set,
// empty parts included; without '|' the caption only.
ControlResourceText FormControlTextFromEntry(const std::string& entry);

// The numeric value of a Tag: its leading number rounded to 16 bits; text
// without a leading number is 0.
int TagNumber(const std::string& tag);

// The fields of the user's locale that the program asks for.
enum LocaleTextId : int {
    // The abbreviated language name (ENU, DED: the language's two letters in
    // upper case and the country's first letter).
    LocaleLanguageAbbreviation = 3,
    LocaleShortDateOrder = 33, // "0" month first, "1" day first
    LocaleTimeFormat = 35,     // "0" 12-hour, "1" 24-hour
};

// One field of the user's locale; other fields give "". The language comes
// from LC_ALL, LC_MESSAGES or LANG; the date order and clock from the
// installed regional settings.
std::string GetLocaleText(int field);

// Tests fix locale fields; nullopt removes the override.
void SetLocaleTextOverride(int field, std::optional<std::string> value);

} // namespace zn
