// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_file.h"

#include "core/text/entry_text.h"
#include "platform/build_info.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace zn {
namespace {

// Loads the binary atlas into memory and answers lookups by name, division and zone. Load reads
// the file into one buffer, derives where each section starts from the counts in the header,
// checks the total against the file's size, and then fills the tables with views into that buffer.
// The name index pairs a hash of each folded name with a place; it is read from the file or, for
// version 1, built from the places. PlacesNamed searches that index and compares the folded names
// again, so building, folding and hashing have to agree.
constexpr std::string_view Magic("ZNATLAS\0", 8);
// Version 1 files have no name index: it is built when they are read.
constexpr std::uint16_t Version = 2;
// The sizes are the strides between records and also enter the size check in Load, so they can
// change only together with the field offsets and the builder.
constexpr std::size_t HeaderBytes = 64;
constexpr std::size_t NameBytes = 6;
constexpr std::size_t EntryBytes = 24;
constexpr std::size_t AliasBytes = 10;
constexpr std::size_t PlaceBytes = 36;
constexpr std::size_t IndexBytes = 12;

// Little-endian fields at fixed offsets, read straight from the bytes: the
// header only once the file holds one, every record only once the counts
// have been checked against the file's size. (Some 1.5 million fields are
// read at each start.)
std::uint32_t U32(const std::string& b, std::size_t at)
{
    // Read as unsigned, so that a byte from 0x80 up is not sign-extended over the others; each is
    // widened before its shift. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::int32_t I32(const std::string& b, std::size_t at)
{
    // Negative values are stored in two's complement: FF FF FF FF is -1.
    return static_cast<std::int32_t>(U32(b, at));
}

// Base letters of Windows-1252 bytes 0xC0..0xFF ('\0': none).
constexpr const char* Latin1Base[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

std::uint64_t U64(const std::string& b, std::size_t at)
{
    return std::uint64_t{U32(b, at)} | std::uint64_t{U32(b, at + 4)} << 32;
}

// 64-bit FNV-1a: the atlas builder writes the same hash into the file.
std::uint64_t NameHash(std::string_view folded)
{
    // The XOR comes before the multiplication, which makes it the 1a variant. Any change here
    // makes lookups miss in files whose index is already written.
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const char ch : folded) {
        h ^= static_cast<unsigned char>(ch);
        h *= 0x100000001B3ULL;
    }
    return h;
}

// Calls f with each comma-separated part of a list.
template <typename F> void ForEachPart(std::string_view list, F f)
{
    // An empty list gives no call, and a comma at the very end adds no empty part, but one in the
    // middle does: "a,,b" gives "a", "" and "b", while "a," gives only "a".
    for (std::size_t start = 0; start < list.size();) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos)
            comma = list.size();
        f(list.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

std::string FoldAtlasName(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool ascii = true;
    bool runs = false; // blanks in a row inside the name
    for (std::size_t i = 0; i < text.size(); ++i) {
        ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
        runs = runs || (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ');
    }
    // The copy keeps one blank of each run, so the call below finds no runs and goes no deeper.
    if (runs) {
        std::string single;
        for (const char ch : text)
            if (ch != ' ' || single.empty() || single.back() != ' ')
                single += ch;
        return FoldAtlasName(single);
    }
    // Plain ASCII needs no code page conversion. Only A to Z are changed, without the C locale, so
    // keys are the same on every system.
    if (ascii) {
        std::string out(text);
        for (char& ch : out)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return out;
    }
    // From here one byte is one character, which lets the table be indexed by c - 0xC0. "Zürich"
    // has 0xFC for its second letter, entry 60, which is "u".
    const std::string bytes = Utf8ToCp1252(text);
    std::string out;
    out.reserve(bytes.size());
    // One byte may give two letters or none, so the key can differ in length from the name:
    // "Straße" becomes "strasse". The codes below 0xC0 tested here are the Windows-1252 letters
    // that lie outside the table.
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if (c >= 0xC0)
            out += Latin1Base[c - 0xC0];
        else if (c == 0x8A || c == 0x9A)
            out += 's';
        else if (c == 0x8C || c == 0x9C)
            out += "oe";
        else if (c == 0x8E || c == 0x9E)
            out += 'z';
        else if (c == 0x9F)
            out += 'y';
        else
            out += static_cast<char>(c);
    }
    return out;
}

bool AtlasFile::Load(const std::string& path, std::string& error)
{
    *this = AtlasFile{};
    // Every refusal goes through here, so a failed load leaves an empty atlas and not the tables
    // filled so far.
    auto fail = [&](const std::string& why) {
        error = "The atlas file " + path + " cannot be used: " + why;
        *this = AtlasFile{};
        return false;
    };
    // Opened at its end, so that tellg gives the size; the read then has to go back to the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return fail("it cannot be opened.");
    const std::streamoff size = in.tellg();
    if (size < 0)
        return fail("it cannot be read.");
    // The names in all tables are views into this buffer. It must not be resized or replaced while
    // they are in use.
    bytes_.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes_.data(), size))
        return fail("it cannot be read.");
    const std::string& b = bytes_;
    // The size is tested first because U16 and U32 check no bounds. All 8 bytes are compared,
    // including the closing NUL of the mark.
    if (b.size() < HeaderBytes || std::string_view(b.data(), 8) != Magic)
        return fail("it is not an atlas file.");
    const std::uint16_t version = U16(b, 8);
    if (version != 1 && version != Version)
        return fail("its version " + std::to_string(version) + " is not known.");
    revision_ = U32(b, 12);
    // Held in 64 bits so that the products and sums below cannot wrap: even the largest 32-bit
    // count times 36 fits easily.
    const std::uint64_t entryCount = U32(b, 16), placeCount = U32(b, 20),
                        divisionCount = U32(b, 24), zoneCount = U32(b, 28), aliasCount = U32(b, 32),
                        textBytes = U32(b, 36);
    // Version 1 has no index section; with a count of 0 the text follows the places directly.
    const std::uint64_t indexCount = version >= 2 ? U32(b, 40) : 0;
    const std::uint64_t zonesAt = HeaderBytes;
    // Each section starts where the one before ends. With 2 zone names the entries begin at 64 + 2
    // * 6 = 76, and with 3 entries the divisions begin at 76 + 3 * 24 = 148.
    const std::uint64_t entriesAt = zonesAt + zoneCount * NameBytes;
    const std::uint64_t divisionsAt = entriesAt + entryCount * EntryBytes;
    const std::uint64_t aliasesAt = divisionsAt + divisionCount * NameBytes;
    const std::uint64_t placesAt = aliasesAt + aliasCount * AliasBytes;
    const std::uint64_t indexAt = placesAt + placeCount * PlaceBytes;
    const std::uint64_t textAt = indexAt + indexCount * IndexBytes;
    // Must match exactly. This one test puts every record of every section inside the buffer, so
    // the loops below read without further bounds checks.
    if (textAt + textBytes != b.size())
        return fail("its size does not match its counts.");
    bool textOk = true;
    // Gives the view of a name, its offset counted from the start of the text. A bad range only
    // clears textOk and yields an empty view, so the caller has to test the flag after its loop.
    // With 100 text bytes, offset 90 and length 10 pass, length 11 does not.
    auto text = [&](std::uint32_t offset, std::uint32_t length) {
        if (std::uint64_t{offset} + length > textBytes) {
            textOk = false;
            return std::string_view();
        }
        return std::string_view(b.data() + textAt + offset, length);
    };

    zones_.reserve(zoneCount);
    for (std::uint64_t i = 0; i < zoneCount; ++i) {
        const std::size_t at = zonesAt + i * NameBytes;
        zones_.push_back(text(U32(b, at), U16(b, at + 4)));
    }
    if (!textOk)
        return fail("a zone name points outside the file.");
    entries_.reserve(entryCount);
    for (std::uint64_t i = 0; i < entryCount; ++i) {
        const std::size_t at = entriesAt + i * EntryBytes;
        AtlasEntryRecord e;
        e.Name = text(U32(b, at), U16(b, at + 4));
        e.Iso = std::string(b.data() + at + 6, 2);
        // Drops the NUL padding. For two NULs find_last_not_of gives npos, and npos + 1 is 0, so
        // the whole string is erased.
        e.Iso.erase(e.Iso.find_last_not_of('\0') + 1);
        e.FirstPlace = U32(b, at + 8);
        e.PlaceCount = U32(b, at + 12);
        e.FirstDivision = U32(b, at + 16);
        e.DivisionCount = U16(b, at + 20);
        // Added in 64 bits, so a huge first index cannot wrap into range. DivisionName relies on
        // this check when it indexes the divisions.
        if (std::uint64_t{e.FirstPlace} + e.PlaceCount > placeCount ||
            std::uint64_t{e.FirstDivision} + e.DivisionCount > divisionCount)
            return fail("entry " + std::to_string(i) + " points outside the file.");
        entries_.push_back(std::move(e));
    }
    divisions_.reserve(divisionCount);
    for (std::uint64_t i = 0; i < divisionCount; ++i) {
        const std::size_t at = divisionsAt + i * NameBytes;
        divisions_.push_back(text(U32(b, at), U16(b, at + 4)));
    }
    aliases_.reserve(aliasCount);
    for (std::uint64_t i = 0; i < aliasCount; ++i) {
        const std::size_t at = aliasesAt + i * AliasBytes;
        AtlasAliasRecord a;
        a.Text = text(U32(b, at), U16(b, at + 4));
        a.Iso = std::string(b.data() + at + 6, 2);
        a.Entry = U16(b, at + 8);
        if (a.Entry >= entryCount)
            return fail("alias " + std::to_string(i) + " names no entry.");
        aliases_.push_back(std::move(a));
    }
    places_.reserve(placeCount);
    if (version == 1)
        byName_.reserve(placeCount * 3 / 2);
    for (std::uint64_t i = 0; i < placeCount; ++i) {
        const std::size_t at = placesAt + i * PlaceBytes;
        AtlasPlaceRecord p;
        p.Name = text(U32(b, at), U16(b, at + 12));
        // A length of 0 means the same as the name; the view is then shared, which the index
        // building below recognises by its data pointer.
        p.AsciiName = U16(b, at + 14) ? text(U32(b, at + 4), U16(b, at + 14)) : p.Name;
        p.Alternates = text(U32(b, at + 8), U16(b, at + 16));
        p.ZoneCode = U16(b, at + 18);
        p.LatitudeSeconds = I32(b, at + 20);
        p.LongitudeSeconds = I32(b, at + 24);
        p.Division = U16(b, at + 28);
        p.Duplicate = static_cast<std::uint8_t>(b[at + 30]);
        p.Population = U32(b, at + 32);
        places_.push_back(p);
        // From version 2 on the index comes from the file, so the costly folding below is skipped.
        if (version >= 2)
            continue;

        // A place is entered once for its name, once for an ASCII form that folds differently, and
        // once for each alternate. Items that repeat are removed after the sort.
        const auto index = static_cast<std::uint32_t>(i);
        const std::string name = FoldAtlasName(p.Name);
        byName_.emplace_back(NameHash(name), index);
        if (p.AsciiName.data() != p.Name.data()) {
            const std::string ascii = FoldAtlasName(p.AsciiName);
            if (ascii != name)
                byName_.emplace_back(NameHash(ascii), index);
        }
        ForEachPart(p.Alternates, [&](std::string_view alternate) {
            byName_.emplace_back(NameHash(FoldAtlasName(alternate)), index);
        });
    }
    if (version == 1) {
        // Pairs sort by hash, then by place, the order the binary search in PlacesNamed needs;
        // unique also removes only neighbours, so it has to follow the sort.
        std::sort(byName_.begin(), byName_.end());
        byName_.erase(std::unique(byName_.begin(), byName_.end()), byName_.end());
    } else {
        // The builder's index, checked as read: in order, and every place
        // within the file.
        byName_.reserve(indexCount);
        for (std::uint64_t i = 0; i < indexCount; ++i) {
            const std::size_t at = indexAt + i * IndexBytes;
            const std::pair<std::uint64_t, std::uint32_t> item{U64(b, at), U32(b, at + 8)};
            // The order must rise strictly: (5, 3) then (5, 7) passes, (5, 3) twice is refused.
            // PlacesNamed uses the place number as an index without testing it again.
            if (item.second >= placeCount || (!byName_.empty() && !(byName_.back() < item)))
                return fail("its name index is damaged.");
            byName_.push_back(item);
        }
    }
    // Tested once for the names of entries, divisions, aliases and places together; until here a
    // bad one was just an empty view.
    if (!textOk)
        return fail("a name points outside the file.");
    return true;
}

std::string_view AtlasFile::DivisionName(std::size_t entry, std::uint16_t number) const
{
    if (entry >= entries_.size() || number == 0 || number > entries_[entry].DivisionCount)
        return {};
    // Numbers count from 1 within the entry: with FirstDivision 10, number 1 is divisions_[10] and
    // number 3 is divisions_[12].
    return divisions_[entries_[entry].FirstDivision + number - 1u];
}

std::string_view AtlasFile::ZoneName(std::uint32_t code) const
{
    // Code 1 is the first name and 0 stands for none, hence the shift by one below.
    if (code == 0 || code > zones_.size())
        return {};
    return zones_[code - 1];
}

// The key must already be folded: "zurich" can match, "Zürich" never does. An unknown key gives an
// empty list.
std::vector<std::uint32_t> AtlasFile::PlacesNamed(const std::string& key) const
{
    std::vector<std::uint32_t> out;
    const std::uint64_t hash = NameHash(key);
    // Place 0 is the lowest second part, so the search lands on the first item with this hash. The
    // items after it rise by place, which makes the result ascending.
    auto it = std::lower_bound(byName_.begin(), byName_.end(), std::make_pair(hash, 0u));
    for (; it != byName_.end() && it->first == hash; ++it) {
        // Equal hashes of different names are told apart here.
        const AtlasPlaceRecord& p = places_[it->second];
        bool same = FoldAtlasName(p.Name) == key || FoldAtlasName(p.AsciiName) == key;
        ForEachPart(p.Alternates, [&](std::string_view alternate) {
            same = same || FoldAtlasName(alternate) == key;
        });
        if (same && (out.empty() || out.back() != it->second))
            out.push_back(it->second);
    }
    return out;
}

std::string FindInstalledAtlasFile()
{
    std::vector<std::string> folders;
    // A variable set to the empty text counts as not set. The folder it names is only tried first:
    // without the file there, the built folder is still searched.
    if (const char* dir = std::getenv("ZENTHRA_ATLAS_DIR"); dir && *dir)
        folders.emplace_back(dir);
    folders.emplace_back(BuiltAtlasFolder());
    for (const std::string& folder : folders) {
        const std::filesystem::path path = std::filesystem::path(folder) / AtlasFileName;
        std::error_code ec;
        // The form with an error code does not throw, so a folder that is missing or cannot be
        // read is passed over.
        if (std::filesystem::is_regular_file(path, ec))
            return path.string();
    }
    return {};
}

} // namespace zn
