// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/resource_strings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/resource_table_data.h"
#include "core/text/regional_settings.h"
#include "core/text/text_case.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Answers requests for numbered texts from two layers: the loaded language file first, then the
// program's own table. LoadLanguageResources replaces the language layer as a whole;
// GetResourceText looks up one id, and the part and array functions build on it, while the control
// functions split an entry they are given. Locale fields come from the environment and the
// regional settings unless an override stands in. The choice of language file reads the same
// fields, so an override must be set before loading to have an effect on it.
struct LanguageTable {
    bool loaded = false;
    std::map<int, std::string> texts;
};

// A static inside a function is built at first use, so the table exists even when start-up code of
// another file asks for it early.
LanguageTable& Language()
{
    static LanguageTable table;
    return table;
}

std::map<int, std::string>& LocaleOverrides()
{
    static std::map<int, std::string> overrides;
    return overrides;
}

// Binary search, so the table must stay sorted by rising id. lower_bound stops at the first id not
// below the wanted one, hence the test for equality.
const char* OwnText(int id)
{
    const ResourceTableEntry* begin = kProgramStringTable;
    const ResourceTableEntry* end = kProgramStringTable + kProgramStringTableSize;
    auto it = std::lower_bound(begin, end, id,
                               [](const ResourceTableEntry& e, int n) { return e.id < n; });
    return it != end && it->id == id ? it->text : nullptr;
}

// A language text is cut to 254 characters, the longest entry the string
// table holds.
std::string CutToTableLength(std::string text)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cut falls
        // on the first byte of character 255, so no character is split: 300 two-byte letters are
        // cut to 508 bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > 254) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// Reads lines of the form id=text and passes over those that do not fit. False means only that the
// file could not be opened; a file without one usable line still gives true.
bool ReadStringsFile(const std::string& path, std::map<int, std::string>& texts)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (ReadTextLine(in, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        char* endp = nullptr;
        // endp will point into this string, so it needs a name and must live until the test below.
        std::string key = line.substr(0, eq);
        long id = std::strtol(key.c_str(), &endp, 10);
        // A key must be a number to its last character: "12a" and "12 " are skipped, and so is a
        // key of blanks, where strtol stops at the start.
        if (*endp != '\0' || id < -32768 || id > 32767)
            continue;
        // emplace does not overwrite, so the first line for an id wins over later ones.
        texts.emplace(static_cast<int>(id), CutToTableLength(line.substr(eq + 1)));
    }
    return true;
}

// Gives at least one part, so callers may read parts[0] unchecked. "a|b|" gives "a", "b" and an
// empty third part; text after the tenth bar is dropped.
std::vector<std::string> SplitParts(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < 10) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

std::string LocaleName()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value)
            return value;
    }
    return "C";
}

// "de_DE.UTF-8" gives "DED"; the C and POSIX locales, and names that are no
// language, give "ENU".
std::string AbbreviatedLanguage()
{
    std::string name = LocaleName();
    size_t end = name.find_first_of("_.@");
    std::string language = name.substr(0, end);
    // The length test is what turns away "C" (one letter) and "POSIX" (five).
    bool letters = language.size() >= 2 && language.size() <= 3;
    for (char c : language)
        letters = letters && std::isalpha(static_cast<unsigned char>(c));
    if (!letters)
        return "ENU";
    std::string result;
    // Two letters are taken even from a three-letter code: "fil_PH" gives "FIP", and "de" without
    // a country gives just "DE".
    for (size_t i = 0; i < 2; ++i)
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(language[i])));
    if (end != std::string::npos && name[end] == '_' && end + 1 < name.size())
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(name[end + 1])));
    return result;
}

} // namespace

bool LoadLanguageResources(int mode, const std::string& languageCode, const std::string& baseName,
                           const std::string& folder)
{
    // Dropped before anything else, so the previous language does not stay behind when no new file
    // is loaded.
    FreeLanguageResources();
    if (mode == 1)
        return false;
    // The locale's abbreviation is cut to the language, "DED" to "DE"; a code given by the caller
    // is used at full length.
    const std::string code = UpperCaseAscii(
        mode == 0 ? GetLocaleText(LocaleLanguageAbbreviation).substr(0, 2) : languageCode);
    if (code.empty())
        return false;
    std::string dir = folder.empty() ? ProgramFolder() + "strings/" : folder;
    std::string name = baseName + code + ".strings";
    std::map<int, std::string> texts;
    // Dropping the last character removes a trailing slash. In a path without one it merely
    // shortens the last folder name, which leaves the parent the same.
    std::string parent = FolderPathOf(dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir);
    for (const std::string& candidate : {WithTrailingSlash(dir) + name, parent + name}) {
        if (FileExistsCaseInsensitive(candidate) &&
            ReadStringsFile(ResolveCaseInsensitive(candidate), texts)) {
            Language().loaded = true;
            Language().texts = std::move(texts);
            return true;
        }
    }
    return false;
}

void FreeLanguageResources()
{
    Language() = LanguageTable{};
}

bool LanguageResourcesLoaded()
{
    return Language().loaded;
}

std::string GetResourceText(int group, int index)
{
    if (group == 0)
        return "ID: " + std::to_string(group) + " " + std::to_string(index);
    // Only the sum counts: (90, 1) and (91, 0) both ask for id 91.
    long id = static_cast<long>(group) + index;
    if (id >= -32768 && id <= 32767) {
        const LanguageTable& language = Language();
        if (language.loaded) {
            auto it = language.texts.find(static_cast<int>(id));
            if (it != language.texts.end())
                return it->second;
        }
        if (const char* own = OwnText(static_cast<int>(id)))
            return own;
    }
    return "Bad Res Request: " + std::to_string(group) + " " + std::to_string(index);
}

std::string GetResourceTextPart(int group, int index, int part)
{
    std::string text = GetResourceText(group, index);
    // For "a|b", part 2 is "b", parts 0 and 3 are empty, and part -1 is the whole "a|b".
    if (text.find('|') == std::string::npos || part < 0)
        return text;
    std::vector<std::string> parts = SplitParts(text);
    if (part < 1 || part > static_cast<int>(parts.size()))
        return {};
    return parts[part - 1];
}

void LoadResourceTextArray(int group, std::vector<std::string>& array, int count)
{
    int n = static_cast<int>(array.size());
    // Elements past the last one filled keep their text, and a negative count fills nothing.
    int last = count == 0 ? n : std::min(count, n);
    for (int i = 1; i <= last; ++i)
        array[i - 1] = GetResourceText(group, i);
}

ControlResourceText ControlTextFromEntry(const std::string& entry)
{
    ControlResourceText result;
    if (entry.find('|') == std::string::npos) {
        result.setCaption = true;
        result.caption = entry;
        return result;
    }
    std::vector<std::string> parts = SplitParts(entry);
    result.caption = parts[0];
    // "|Tip" therefore leaves the control's caption alone, and "Open|" leaves its tool tip alone.
    result.setCaption = !parts[0].empty();
    result.toolTip = parts.size() > 1 ? parts[1] : std::string();
    result.setToolTip = !result.toolTip.empty();
    return result;
}

ControlResourceText FormControlTextFromEntry(const std::string& entry)
{
    ControlResourceText result;
    result.setCaption = true;
    if (entry.find('|') == std::string::npos) {
        result.caption = entry;
        return result;
    }
    std::vector<std::string> parts = SplitParts(entry);
    result.caption = parts[0];
    // Set even when the part is empty, so "Open|" asks for an empty tool tip here.
    result.setToolTip = true;
    result.toolTip = parts.size() > 1 ? parts[1] : std::string();
    return result;
}

int TagNumber(const std::string& tag)
{
    double value = 0;
    try {
        value = Val(tag);
    } catch (const VbError&) {
        return 0;
    }
    // Tested before rounding, so the result fits 16 bits: 32767.4 gives 0 and not 32767. Infinity
    // and NaN give 0 too.
    if (!std::isfinite(value) || value > 32767.0 || value < -32768.0)
        return 0;
    return RoundEven(value);
}

std::string GetLocaleText(int field)
{
    // Overrides come first and for any field number, including those the switch below does not
    // know.
    auto it = LocaleOverrides().find(field);
    if (it != LocaleOverrides().end())
        return it->second;
    switch (field) {
    case LocaleLanguageAbbreviation:
        return AbbreviatedLanguage();
    case LocaleShortDateOrder:
        return CurrentRegionalSettings().MonthFirstDates() ? "0" : "1";
    case LocaleTimeFormat:
        return CurrentRegionalSettings().Clock24Hour() ? "1" : "0";
    default:
        return {};
    }
}

void SetLocaleTextOverride(int field, std::optional<std::string> value)
{
    if (value)
        LocaleOverrides()[field] = *value;
    else
        LocaleOverrides().erase(field);
}

ZN_PROGRAM_STATE_RESET(kResetCore + 7, LanguageResources, FreeLanguageResources);
ZN_PROGRAM_STATE_RESET(kResetCore + 8, LocaleTextOverrides, [] {
    for (int field : {LocaleLanguageAbbreviation, LocaleShortDateOrder, LocaleTimeFormat})
        SetLocaleTextOverride(field, std::nullopt);
});

} // namespace zn
