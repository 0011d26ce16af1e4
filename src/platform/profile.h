// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Settings (ini) files with Windows private-profile semantics:
// - sections and keys match case-insensitively; the first match wins;
// - values are trimmed and one pair of surrounding double quotes is dropped;
// - a write replaces the first matching key in place, or appends the key at the
//   end of its section's keys, or appends a new section at the end of the file;
// - lines starting with ';' are comments; comments, blank lines and the order of
//   lines are kept;
// - a value written with a line break has each CR and LF turned into a blank,
//   so that no value can add lines (keys, sections) to the file;
// - lines are written with CR LF; both CR LF and LF are read;
// - the file is replaced atomically (temporary file, then rename).
// A damaged file (binary bytes, lines without '=', a section without a name)
// is read as far as it makes sense; nothing throws.
// Bytes in the file are Windows-1252; names and values here are UTF-8.
class ProfileFile {
  public:
    ProfileFile() = default;
    // Loads the file; a missing file is an empty profile.
    explicit ProfileFile(std::string path);

    bool Load(); // false when the file exists but cannot be read
    // Writes the file atomically; false on failure. A profile whose file
    // exists but could not be read is never saved, so that a write of one key
    // cannot replace a whole settings file it never saw.
    bool Save(std::string* error = nullptr) const;
    bool LoadFailed() const { return loadFailed_; }
    void Parse(std::string_view bytes);
    std::string Serialize() const; // the file's bytes, CR LF line ends

    const std::string& Path() const { return path_; }

    bool Has(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    std::string Get(std::string_view section, std::string_view key,
                    std::string_view fallback = {}) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

  private:
    struct Line {
        std::string raw; // as read (Windows-1252 bytes), without the line end
        enum Kind { Other, Section, Entry } kind = Other;
        std::string name;  // section or key name, trimmed (UTF-8)
        std::string value; // entry value, trimmed, quotes dropped (UTF-8)
    };
    std::vector<Line> lines_;
    std::string path_;
    bool loadFailed_ = false;

    int FindSection(std::string_view section) const;
    int FindKey(int sectionLine, std::string_view key) const;
    int SectionEnd(int sectionLine) const;
};

// One-shot helpers in the manner of the Windows profile functions: each reads
// the file, and writes replace it atomically.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback = {});
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace zn
