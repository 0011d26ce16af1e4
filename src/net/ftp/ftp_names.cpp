// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/ftp/ftp_names.h"

#include <charconv>

namespace zn {

namespace {

char LowerAscii(char c)
{
    // Changes only A to Z, independent of the locale, so the bytes of a UTF-8 name above 0x7F stay
    // as they are.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    // Lower-casing here never changes the length, so names of different length cannot match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

} // namespace

bool ParseMlsdLine(std::string_view line, MlsdEntry& entry)
{
    // Clears what an earlier line left, so a fact missing here reads as empty or -1. When the
    // parse fails later on, the name may already be filled in.
    entry = MlsdEntry{};
    // Fact values hold no blanks, so the first blank ends the facts; the
    // name is all that follows, untrimmed.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    // "Type=file;Size=12; a b.txt" splits into the facts "Type=file;Size=12;" and the name "a
    // b.txt". With a leading blank the facts are empty and the loop is skipped.
    std::string_view facts = line.substr(0, blank);
    entry.name = std::string(line.substr(blank + 1));
    while (!facts.empty()) {
        const std::size_t end = facts.find(';');
        const std::string_view fact = facts.substr(0, end);
        facts = end == std::string_view::npos ? std::string_view() : facts.substr(end + 1);
        if (fact.empty())
            continue;
        // Splits at the first '=', so a value may contain more of them, as in
        // "type=os.unix=slink:x". A fact with nothing before its '=' fails the whole line.
        const std::size_t eq = fact.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return false;
        const std::string key = LowerText(fact.substr(0, eq));
        const std::string_view value = fact.substr(eq + 1);
        if (key == "type") {
            entry.type = LowerText(value);
        } else if (key == "size") {
            std::int64_t size = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must use up the whole value: "12x", an empty value or one too big for 64
            // bits gives -1, and the line still counts as parsed.
            entry.size = (ec == std::errc() && ptr == value.data() + value.size()) ? size : -1;
        }
    }
    return true;
}

std::vector<MlsdEntry> ParseMlsdListing(std::string_view text, std::vector<std::string>* bad)
{
    std::vector<MlsdEntry> entries;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        // Takes off one CR only, so LF and CR LF listings give the same names.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        MlsdEntry entry;
        if (!ParseMlsdLine(line, entry)) {
            // Lines are added to `bad` without clearing it, and one bad line does not stop the
            // rest of the listing.
            if (bad)
                bad->emplace_back(line);
            continue;
        }
        if (entry.type == "cdir" || entry.type == "pdir")
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsSafeRemoteName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte above 0x7F would be negative and pass for a control
        // character; the cast prevents that.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            return false;
    }
    // Needs a letter before the colon, so "C:" and "c:x" are refused while "1:30" is not.
    const bool driveForm =
        name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return !driveForm;
}

bool IsExcludedName(std::string_view name, const std::vector<std::string>& excluded)
{
    for (const std::string& e : excluded)
        if (SameNoCase(name, e))
            return true;
    return false;
}

SyncExclusions UserFilesExclusions(const std::vector<std::string>& tickedFolders)
{
    SyncExclusions out;
    // A ticked folder that repeats a fixed name does no harm, since IsExcludedName stops at the
    // first match.
    out.folders = tickedFolders;
    out.folders.emplace_back("SwissEph");
    out.folders.emplace_back("Recovery");
    out.files = {"iZenthra.ini", "iVorrel.ini"};
    return out;
}

std::string RemotePathText(const std::vector<std::string>& folders, const std::string& name)
{
    std::string path;
    for (const std::string& f : folders)
        path += "/" + f;
    // The slash is added even for an empty name: {"Charts"} alone gives "/Charts/", and no folders
    // and no name give "/".
    path += "/" + name;
    return path;
}

} // namespace zn
