// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/profile.h"

#include <cctype>
#include <sstream>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Holds an ini file as a list of lines, each with its raw bytes beside the kind, name and value
// parsed from them. Look-ups search the parsed fields, while Serialize writes the raw bytes alone,
// so untouched lines keep their text. Positions returned by the Find methods are indexes into that
// list and go stale once a line is inserted or erased. Changes stay in memory until Save.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The result points into the argument's characters, so it must not outlive them. Text made only of
// blanks gives an empty view.
std::string_view Trim(std::string_view s)
{
    const char* blanks = " \t\r\n\v\f";
    size_t start = s.find_first_not_of(blanks);
    if (start == std::string_view::npos)
        return {};
    size_t end = s.find_last_not_of(blanks);
    return s.substr(start, end - start + 1);
}

std::string DropQuotes(std::string_view v)
{
    // The size check keeps a lone quote as it is; otherwise one character would count as both
    // ends. Just the outer pair goes: ""a"" becomes "a".
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

} // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path))
{
    Load();
}

bool ProfileFile::Load()
{
    // Cleared first, so a failed reload leaves no lines of the earlier content.
    lines_.clear();
    loadFailed_ = false;
    std::string bytes;
    if (::access(path_.c_str(), F_OK) != 0)
        return true; // a missing file is an empty profile
    if (!ReadWholeFile(path_, bytes)) {
        loadFailed_ = true;
        return false;
    }
    Parse(bytes);
    return true;
}

void ProfileFile::Parse(std::string_view bytes)
{
    lines_.clear();
    std::istringstream in{std::string(bytes)};
    std::string raw;
    while (ReadTextLine(in, raw)) {
        Line line;
        line.raw = raw;
        std::string_view t = Trim(raw);
        // A section header needs its closing bracket; "[Zenthra" alone is not
        // one, so that it cannot shadow a later, well-formed "[Zenthra]".
        size_t close = t.empty() || t.front() != '[' ? std::string_view::npos : t.find(']');
        if (close != std::string_view::npos) {
            // For "[ Main ] x" close is 7, the six characters between the brackets are trimmed to
            // "Main", and the rest survives only in raw. With "[]" the line stays Other, so
            // entries after it still count to the section before.
            std::string_view name = Trim(t.substr(1, close - 1));
            if (!name.empty()) {
                line.kind = Line::Section;
                line.name = Cp1252ToUtf8(name);
            }
        } else if (!t.empty() && t.front() != ';' && t.front() != '[') {
            size_t eq = t.find('=');
            // The first '=' splits, so "a=b=c" is key "a" with value "b=c". As t is already
            // trimmed, eq > 0 also means the key is not blank.
            if (eq != std::string_view::npos && eq > 0) {
                line.kind = Line::Entry;
                line.name = Cp1252ToUtf8(Trim(t.substr(0, eq)));
                line.value = Cp1252ToUtf8(DropQuotes(Trim(t.substr(eq + 1))));
            }
        }
        // Unrecognised lines are stored too, as Other, so that Serialize gives them back.
        lines_.push_back(std::move(line));
    }
}

std::string ProfileFile::Serialize() const
{
    std::string out;
    for (const Line& line : lines_) {
        // A change to a line's name or value reaches the file only if raw is rebuilt with it, as
        // Set does.
        out += line.raw;
        out += "\r\n";
    }
    return out;
}

bool ProfileFile::Save(std::string* error) const
{
    if (loadFailed_) {
        if (error)
            *error = path_ + " could not be read";
        return false;
    }
    return WriteFileAtomically(path_, Serialize(), error);
}

int ProfileFile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && SameName(lines_[i].name, Trim(section)))
            return static_cast<int>(i);
    return -1;
}

// Gives the index one past the section's last line: with headers at 0 and 3, SectionEnd(0) is 3.
// The last section ends at lines_.size().
int ProfileFile::SectionEnd(int sectionLine) const
{
    size_t i = static_cast<size_t>(sectionLine) + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return static_cast<int>(i);
}

int ProfileFile::FindKey(int sectionLine, std::string_view key) const
{
    // Accepts the -1 of a failed FindSection, so callers can chain the two without a check
    // between.
    if (sectionLine < 0)
        return -1;
    int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (lines_[i].kind == Line::Entry && SameName(lines_[i].name, Trim(key)))
            return i;
    return -1;
}

bool ProfileFile::HasSection(std::string_view section) const
{
    return FindSection(section) >= 0;
}

bool ProfileFile::Has(std::string_view section, std::string_view key) const
{
    return FindKey(FindSection(section), key) >= 0;
}

std::string ProfileFile::Get(std::string_view section, std::string_view key,
                             std::string_view fallback) const
{
    int i = FindKey(FindSection(section), key);
    // A key that is present with an empty value gives "", not the fallback.
    return i >= 0 ? lines_[i].value : std::string(fallback);
}

void ProfileFile::Set(std::string_view section, std::string_view key, std::string_view rawValue)
{
    std::string written(rawValue);
    for (char& c : written)
        if (c == '\r' || c == '\n')
            c = ' ';
    const std::string_view value = written;
    // What Parse would make of the value, so Get answers alike before and after a reload. The
    // quotes remain in raw, where they protect blanks at the ends of the value.
    const std::string stored = DropQuotes(Trim(value));
    std::string keyName(Trim(key));
    std::string sectionName(Trim(section));
    int s = FindSection(sectionName);
    int k = FindKey(s, keyName);
    if (k >= 0) {
        Line& line = lines_[k];
        line.value = stored;
        // Uses the spelling already in the file: setting "key" to 2 on "Key = 1" gives "Key=2",
        // without the blanks around '='.
        line.raw = Utf8ToCp1252(line.name + "=" + std::string(value));
        return;
    }
    Line entry;
    entry.kind = Line::Entry;
    entry.name = keyName;
    entry.value = stored;
    entry.raw = Utf8ToCp1252(keyName + "=" + std::string(value));
    if (s < 0) {
        Line header;
        header.kind = Line::Section;
        header.name = sectionName;
        header.raw = Utf8ToCp1252("[" + sectionName + "]");
        // The header must go in ahead of its entry, since an entry belongs to the nearest header
        // above it.
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(entry));
        return;
    }
    // After the section's last non-blank line, so blank lines between sections stay.
    int end = SectionEnd(s);
    // With "[A]", "x=1", a blank line and "[B]" at 0 to 3, insertAt ends as 2, directly below
    // "x=1". A section without any text keeps s + 1, just under its header. Comments count as
    // text.
    int insertAt = s + 1;
    for (int i = s + 1; i < end; ++i)
        if (!Trim(lines_[i].raw).empty())
            insertAt = i + 1;
    lines_.insert(lines_.begin() + insertAt, std::move(entry));
}

void ProfileFile::DeleteKey(std::string_view section, std::string_view key)
{
    int k = FindKey(FindSection(section), key);
    // Removes the first match only; a later duplicate in the same section is then the one found.
    if (k >= 0)
        lines_.erase(lines_.begin() + k);
}

void ProfileFile::DeleteSection(std::string_view section)
{
    int s = FindSection(section);
    // Takes everything up to the next header, including comments and blank lines.
    if (s >= 0)
        lines_.erase(lines_.begin() + s, lines_.begin() + SectionEnd(s));
}

std::vector<std::string> ProfileFile::SectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : lines_)
        if (line.kind == Line::Section)
            names.push_back(line.name);
    return names;
}

// Names come in file order with duplicates repeated; an unknown section gives an empty list.
std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    int s = FindSection(section);
    if (s < 0)
        return names;
    int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (lines_[i].kind == Line::Entry)
            names.push_back(lines_[i].name);
    return names;
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback)
{
    return ProfileFile(path).Get(section, key, fallback);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    // Each call reads and rewrites the whole file, so several changes are cheaper on one
    // ProfileFile. If the read fails, Save returns false and the file stays untouched.
    ProfileFile file(path);
    file.Set(section, key, value);
    return file.Save();
}

} // namespace zn
