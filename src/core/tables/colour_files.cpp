// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/colour_files.h"

#include <algorithm>
#include <sstream>

#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

// Keeps the colours in force and the named colour schemes. LoadColourFile fills the tables from
// colour files, while the scheme functions read, save, list and delete sections of colschem.ini. A
// scheme holds file names and background settings, so reading one into a slot changes no colour;
// LoadColourScheme then turns the names into paths, fills the tables and records the slot.
// InitColourSchemes must give a slot its defaults before reading the stored scheme, because
// ReadColourScheme keeps what the record holds for a key that is absent. The tables, the four
// slots and the last applied slot are globals that ResetColourSchemes puts back to their empty
// state.
std::array<int32_t, 13> SignFillColours{};
std::array<int32_t, 101> PointColours{};
std::array<int32_t, 27> AspectColours{};
std::array<ColourSchemeRecord, 4> ColourSchemeTable;
int LastAppliedSchemeSlot = 0;

namespace {

// Slots 0, 2 and 3 share the "Screen: " sections, so a scheme saved from one of them can be read
// into the others. Printer schemes have their own, so the same name can exist once for each kind.
std::string SectionOf(int slot, const std::string& name)
{
    return (slot == 1 ? "Printer: " : "Screen: ") + name;
}

// The fallback serves only when the key is absent. A key that is present but out of range gives 0,
// not the fallback.
int32_t NumberOr(const ProfileFile& file, const std::string& section, const char* key,
                 double fallback)
{
    if (!file.Has(section, key))
        return static_cast<int32_t>(fallback);
    double value = IniNumberFromText(file.Get(section, key));
    // Casting a double outside the int32 range is undefined, so the range is tested first. The
    // test is negated so that NaN, which fails every comparison, also ends in 0.
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return 0;
    return static_cast<int32_t>(value);
}

} // namespace

// A number outside 0..15 gives 0, the same value as black, so a caller that must tell them apart
// has to check the range itself, as LoadColourFile does.
int32_t PaletteColour(int number)
{
    static const int32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Values are blue, green, red from the high byte down (red in the low byte):
    // number 1 is RGB (0, 0, 128), number 4 is RGB (128, 0, 0).
    return number >= 0 && number < 16 ? kPalette[number] : 0;
}

void LoadColourFile(const std::string& path, std::span<int32_t> table, int n, int16_t& status)
{
    // Binary mode opens a missing file as an empty one; a missing colour file
    // is reported as the failed open it is, through the input mode.
    int16_t file =
        DataFileExists(path) ? OpenDataFile(path, dfBinary) : OpenDataFile(path, dfInput);
    // The input mode serves only to report a failed open, but it can succeed if the file appears
    // after the existence check. The reads below work on a binary-mode file.
    if (file != 0 && DataFileOf(file)->Mode() != dfBinary)
        CloseDataFile(file);
    if (file == 0) {
        status = -1;
        return;
    }
    // Set before the reading starts: a file that ends early still reports 0, and the entries it
    // does not reach keep their colours.
    status = 0;
    DataFile* data = DataFileOf(file);
    const int64_t length = data->Length();
    // Index 0 is unused, so the last usable index is the table size less one. The width test below
    // still uses n, because it describes the file and not the table.
    const int last = std::min<int>(n, static_cast<int>(table.size()) - 1);
    std::string bytes;
    // The length alone decides the entry width. With n = 14, a file of up to 28 bytes is read as
    // 16-bit palette numbers and one of 29 bytes or more as 32-bit colours; a full 32-bit file has
    // 56.
    if (2 * static_cast<int64_t>(n) >= length) {
        for (int i = 1; i <= last; ++i) {
            // Byte positions count from 1: entry 3 of a 16-bit file starts at byte 5, and at byte
            // 9 in the 32-bit branch below.
            if (!data->GetBytes(2 * static_cast<int64_t>(i - 1) + 1, 2, bytes))
                break;
            int number = RecordReader(bytes).Int16();
            // Checked here because PaletteColour would turn an unknown number into black instead
            // of leaving the entry alone.
            if (number >= 0 && number <= 15)
                table[i] = PaletteColour(number);
        }
    } else {
        for (int i = 1; i <= last; ++i) {
            if (!data->GetBytes(4 * static_cast<int64_t>(i - 1) + 1, 4, bytes))
                break;
            table[i] = RecordReader(bytes).Int32();
        }
    }
    CloseDataFile(file);
}

// LoadSchemeColourFiles passes the same counts as literals and the tables are sized to hold them,
// so a changed count has to be changed in all these places.
int ColourFileEntries(int kind)
{
    switch (kind) {
    case 0:
        return 14;
    case 1:
        return 12;
    case 2:
        return PointCount;
    case 3:
        return 26;
    case 4:
    case 5:
        return 27;
    default:
        return -1;
    }
}

// Kinds 0 and 1 share an extension, as do 4 and 5, so the kind cannot be told from a file's name.
std::string ColourFileExtension(int kind)
{
    switch (kind) {
    case 0:
    case 1:
        return ".csg";
    case 2:
        return ".cpt";
    case 3:
        return ".cas";
    case 4:
    case 5:
        return ".cnk";
    default:
        return {};
    }
}

std::string ColourSchemeFile()
{
    // The name is appended directly, so the folder path has to end in a separator.
    return ResolveCaseInsensitive(FolderPaths[fpPointsColors] + "colschem.ini");
}

void LoadSchemeColourFiles(const ColourSchemeRecord& s, const NakshatraColourReader& readNakshatra)
{
    const std::string folder = FolderPaths[fpPointsColors];
    auto path = [&](const std::string& name, const char* ext) {
        return ResolveCaseInsensitive(folder + name + ext);
    };
    // Each load overwrites this status and it is not passed on. A file that cannot be opened
    // leaves its table with the earlier colours, and the remaining files are still loaded.
    int16_t status = 0;
    LoadColourFile(path(TrimTrailingBlanks(s.Signs), ".csg"), SignColours, 14, status);
    LoadColourFile(path(TrimTrailingBlanks(s.SignFill), ".csg"), SignFillColours, 12, status);
    // Calling an empty std::function throws, so a caller without a reader skips both nakshatra
    // files here.
    if (readNakshatra) {
        readNakshatra(path(TrimBlanks(s.Nakshatra), ".cnk"), false);
        readNakshatra(path(TrimBlanks(s.NakshatraFill), ".cnk"), true);
    }
    LoadColourFile(path(TrimTrailingBlanks(s.Points), ".cpt"), PointColours, PointCount, status);
    LoadColourFile(path(TrimTrailingBlanks(s.Aspects), ".cas"), AspectColours, 26, status);
}

// Four bytes per entry make the new file long enough to be taken as 32-bit: kind 0 gives 56 bytes,
// above the limit of 28 that LoadColourFile applies to 14 entries.
bool CreateColourFile(const std::string& path, int kind)
{
    int entries = ColourFileEntries(kind);
    RecordWriter writer;
    for (int i = 0; i < entries; ++i)
        writer.Int32(0);
    return WriteFileAtomically(path, writer.Bytes());
}

void ReadColourScheme(ColourSchemeRecord& scheme, int slot, const std::string& name)
{
    // On failure the record stays as it was, its name included.
    if (!EnsureUserFile("colschem.ini", fpPointsColors))
        return;
    ProfileFile file(ColourSchemeFile());
    scheme.Name = name;
    const std::string section = SectionOf(slot, name);
    // The record's present value is handed in as the default, so an absent key leaves the field
    // unchanged.
    auto text = [&](const char* key, std::string& value) { value = file.Get(section, key, value); };
    text("Aspects", scheme.Aspects);
    text("Points", scheme.Points);
    text("Signs", scheme.Signs);
    text("SignFill", scheme.SignFill);
    text("Nakshatra", scheme.Nakshatra);
    text("NakshatraFill", scheme.NakshatraFill);
    if (slot != 1) {
        scheme.BackColor = NumberOr(file, section, "BackColor", scheme.BackColor);
        text("BackGraphic", scheme.BackGraphic);
        // The flag is stored as -1 or 0, and any other non-zero number also reads as true.
        scheme.TileGraphic =
            NumberOr(file, section, "TileGraphic", scheme.TileGraphic ? -1 : 0) != 0;
    }
    int32_t palette = NumberOr(file, section, "Palette", scheme.Palette);
    // A number that does not fit 16 bits becomes -1 and is then clamped to 0, while one that fits
    // is clamped to the nearer end: 40000 gives 0, but 5 gives 2.
    int16_t narrowed =
        palette >= -32768 && palette <= 32767 ? static_cast<int16_t>(palette) : int16_t{-1};
    scheme.Palette = static_cast<uint8_t>(ClampInt(narrowed, 0, 2));
}

void InitColourSchemes(const std::array<std::string, 4>& names, const ColourSchemeRecord& current)
{
    for (int slot = 0; slot < 4; ++slot) {
        ColourSchemeRecord& scheme = ColourSchemeTable[slot];
        scheme.Aspects = current.Aspects;
        scheme.Points = current.Points;
        scheme.Signs = current.Signs;
        scheme.SignFill = current.SignFill;
        scheme.Nakshatra = current.Nakshatra;
        scheme.NakshatraFill = current.NakshatraFill;
        // The printer slot keeps its own background fields and palette; ReadColourScheme may still
        // set its palette from the file.
        if (slot != 1) {
            scheme.BackColor = current.BackColor;
            scheme.BackGraphic = current.BackGraphic;
            scheme.TileGraphic = current.TileGraphic;
            scheme.Palette = current.Palette;
        }
        if (!names[slot].empty())
            ReadColourScheme(scheme, slot, names[slot]);
    }
}

void SaveColourScheme(ColourSchemeRecord& scheme, int slot, const std::string& currentName,
                      bool& saved)
{
    // Stays false when the user cancels or the name is refused; otherwise it tells whether the
    // file was written.
    saved = false;
    std::string answer = currentName;
    if (!AskUserText("Save Color Scheme",
                     "Enter a descriptive name under which to save the current scheme.", answer))
        return;
    // The name becomes the section "[Screen: name]": brackets or a line
    // break would make another section of it.
    answer = TrimBlanks(answer);
    // The cast to unsigned matters: where char is signed, the bytes of accented UTF-8 letters are
    // negative and would be refused as control characters.
    const bool unusable = answer.empty() || std::any_of(answer.begin(), answer.end(), [](char c) {
                              const auto byte = static_cast<unsigned char>(c);
                              return c == '[' || c == ']' || byte < 32 || byte == 127;
                          });
    if (unusable) {
        ShowMessage("A color scheme needs a name that is not empty and holds no \"[\", \"]\" "
                    "or control characters.",
                    msg::Exclamation, "Save Color Scheme");
        return;
    }
    // The record is renamed only once the name has passed, but before the save, so it keeps the
    // new name even if writing fails.
    scheme.Name = answer;
    ProfileFile file(ColourSchemeFile());
    const std::string section = SectionOf(slot, answer);
    // An empty value has no key: reading a key written as "Key=" would blank
    // the value the record already holds.
    auto put = [&](const char* key, const std::string& value) {
        if (value.empty())
            file.DeleteKey(section, key);
        else
            file.Set(section, key, value);
    };
    put("Aspects", scheme.Aspects);
    put("Points", scheme.Points);
    put("Signs", scheme.Signs);
    put("SignFill", scheme.SignFill);
    put("Nakshatra", scheme.Nakshatra);
    put("NakshatraFill", scheme.NakshatraFill);
    if (slot != 1) {
        put("BackColor", std::to_string(scheme.BackColor));
        put("BackGraphic", scheme.BackGraphic);
        put("TileGraphic", scheme.TileGraphic ? "-1" : "0");
    }
    put("Palette", std::to_string(scheme.Palette));
    saved = file.Save();
}

// Slot 2 is kept under the key "Scheme2". An empty name removes the key instead of storing a blank
// one.
void WriteArtSchemeEntry(int slot, const std::string& name)
{
    ProfileFile file(ColourSchemeFile());
    const std::string key = "Scheme" + std::to_string(slot);
    if (name.empty())
        file.DeleteKey("ArtSchemes", key);
    else
        file.Set("ArtSchemes", key, name);
    file.Save();
}

// Only the section goes: the colour files it names and the records in ColourSchemeTable stay.
// Deleting through slot 0, 2 or 3 removes the scheme for all three, as they share the section.
void DeleteColourScheme(int slot, const std::string& name)
{
    ProfileFile file(ColourSchemeFile());
    file.DeleteSection(SectionOf(slot, name));
    file.Save();
}

std::vector<std::string> ListColourSchemes(int slot)
{
    std::vector<std::string> names;
    std::string bytes;
    if (!ReadWholeFile(ColourSchemeFile(), bytes))
        return names;
    // These prefixes repeat the wording of SectionOf with the opening bracket added; the two must
    // change together or saved schemes drop out of the list.
    const std::string prefix = slot == 1 ? "[Printer: " : "[Screen: ";
    std::istringstream in(bytes);
    std::string line;
    while (ReadTextLine(in, line)) {
        // The extra 1 drops the closing bracket: "[Screen: Dawn]" has 14 characters and the prefix
        // 9, which leaves 4 for "Dawn".
        if (line.compare(0, prefix.size(), prefix) == 0)
            names.push_back(
                Cp1252ToUtf8(line.substr(prefix.size(), line.size() - prefix.size() - 1)));
    }
    return names;
}

// The name is not compared, so a copy stored under another name counts as equal. Texts must match
// exactly, although the loading code trims blanks from the file names.
bool ColourSchemesEqual(const ColourSchemeRecord& a, const ColourSchemeRecord& b)
{
    return a.Aspects == b.Aspects && a.Points == b.Points && a.Signs == b.Signs &&
           a.SignFill == b.SignFill && a.Nakshatra == b.Nakshatra &&
           a.NakshatraFill == b.NakshatraFill && a.BackColor == b.BackColor &&
           a.BackGraphic == b.BackGraphic && a.Palette == b.Palette;
}

std::string SchemeBackGraphicPath(const ColourSchemeRecord& scheme)
{
    std::string picture = scheme.BackGraphic;
    // Slashes are unified for the test so that a backslash also counts as a folder: "sky.bmp" gets
    // the program folder, "art\sky.bmp" does not. An empty name stays empty and does not become a
    // bare folder path.
    if (!picture.empty() && ToSlashes(picture).find('/') == std::string::npos)
        picture = FolderPaths[fpProgram] + picture;
    return picture;
}

void LoadColourScheme(const ColourSchemeRecord& scheme, int slot,
                      const NakshatraColourReader& readNakshatra)
{
    LoadSchemeColourFiles(scheme, readNakshatra);
    LastAppliedSchemeSlot = slot;
}

void ResetColourSchemes()
{
    SignFillColours = {};
    PointColours = {};
    AspectColours = {};
    ColourSchemeTable = {};
    LastAppliedSchemeSlot = 0;
}

ZN_PROGRAM_STATE_RESET(kResetCore + 11, ColourSchemes, ResetColourSchemes);

} // namespace zn
