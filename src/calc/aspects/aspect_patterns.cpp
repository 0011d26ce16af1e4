// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_patterns.h"

#include <functional>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "platform/message_service.h"
#include "platform/profile.h"
#include "platform/program_state.h"

namespace zn {

// Reads figure definitions from an ini file into a table that starts at position 1, leaves out
// those that cannot be used, and finds them again by id. LoadAspectPatterns reads the system file
// first and then lays the user's Enabled flags over the result. Each section passes through
// ReadDefinition and then AspectPatternDefProblem before it enters the table. The table and
// AspectPatternCount must change together, because the lookups run up to the count without asking
// the table for its size.
std::vector<AspectPatternDef> AspectPatterns(1);
std::int32_t AspectPatternCount = 0;

namespace {

// One key of one section: a value that does not fit its type is an error of
// that key alone, and the field keeps what it held.
void ReadKey(const std::function<void()>& read)
{
    try {
        read();
    } catch (const VbError&) {
    }
}

// The file is read once; every key is looked up in that copy.
std::string ReadText(const ProfileFile& ini, const std::string& section, const std::string& key)
{
    return ini.Has(section, key) ? TrimBlanksAndTabs(ini.Get(section, key)) : std::string();
}

double ReadValue(const ProfileFile& ini, const std::string& section, const std::string& key,
                 double fallback)
{
    return ini.Has(section, key) ? IniNumberFromText(ini.Get(section, key)) : fallback;
}

// A missing key reads as 0. Callers wrap this in ReadKey, so a number that does not fit leaves the
// field at its default.
std::int16_t ReadInt16(const ProfileFile& ini, const std::string& section, const std::string& key)
{
    return CInt(ReadValue(ini, section, key, 0.0));
}

bool ReadBool(const ProfileFile& ini, const std::string& section, const std::string& key,
              bool fallback)
{
    // The fallback is passed as -1 or 0 so that a missing and a present key go through the same
    // non-zero test.
    return ReadValue(ini, section, key, fallback ? -1.0 : 0.0) != 0;
}

AspectPatternDef ReadDefinition(const ProfileFile& ini, const std::string& section,
                                std::int32_t& nextId)
{
    AspectPatternDef def;
    def.Name = section;
    def.Abbr = ReadText(ini, section, "Abbr");
    // The first missing or blank name ends the list: with OtherName1 and OtherName3 only, just the
    // first is taken.
    for (int n = 1;; ++n) {
        std::string other = ReadText(ini, section, "OtherName" + std::to_string(n));
        if (other.empty())
            break;
        def.OtherNames.push_back(other);
    }
    def.NumOtherNames = static_cast<std::int16_t>(def.OtherNames.size());
    def.IsClosed = ReadBool(ini, section, "IsClosed", false);
    // A count that cannot be read stays 0, and AspectPatternDefProblem then refuses the
    // definition.
    ReadKey([&] { def.NumElements = ReadInt16(ini, section, "NumElements"); });
    // Counts above the limits make the definition refused: their keys are
    // never looked up.
    if (def.NumElements > 0 && def.NumElements <= kMaxPatternElements) {
        // Sized before the keys are read, so an element whose AspectID is missing or does not fit
        // stays in its place with 0, no aspect.
        def.Elements.resize(static_cast<std::size_t>(def.NumElements));
        for (int k = 0; k < def.NumElements; ++k) {
            const std::string key = "Element" + std::to_string(k + 1);
            AspectPatternElement& e = def.Elements[static_cast<std::size_t>(k)];
            ReadKey([&] { e.AspectID = ReadInt16(ini, section, key + "AspectID"); });
            e.P2Behind = ReadBool(ini, section, key + "P2Behind", false);
            // Set by chain elements only; a conjunction among the extra elements does not count.
            if (e.AspectID == 1)
                def.HasConjunctionElement = true;
        }
    }
    ReadKey([&] { def.NumExtraElements = ReadInt16(ini, section, "NumExtraElements"); });
    if (def.NumExtraElements > 0 && def.NumExtraElements <= kMaxPatternExtraElements) {
        def.ExtraElements.resize(static_cast<std::size_t>(def.NumExtraElements));
        for (int k = 0; k < def.NumExtraElements; ++k) {
            const std::string key = "ExtraElement" + std::to_string(k + 1);
            AspectPatternElement& e = def.ExtraElements[static_cast<std::size_t>(k)];
            ReadKey([&] { e.AspectID = ReadInt16(ini, section, key + "AspectID"); });
            e.P2Behind = ReadBool(ini, section, key + "P2Behind", false);
            // Without P1 and P2 both positions are 0, and the definition is refused for joining a
            // position to itself.
            ReadKey([&] { e.P1 = ReadInt16(ini, section, key + "P1"); });
            ReadKey([&] { e.P2 = ReadInt16(ini, section, key + "P2"); });
        }
    }
    def.Enabled = ReadBool(ini, section, "Enabled", true);
    ReadKey([&] { def.ID = CLng(ReadValue(ini, section, "ID", 0.0)); });
    // The counter is shared by all sections of one read and moves only when used: IDs 0, 7 and
    // missing become 1, 7 and 2. A definition refused afterwards has still used up its number.
    if (def.ID == 0)
        def.ID = nextId++;
    return def;
}

} // namespace

// Reports the first problem found. The limits on the counts come first, since ReadDefinition fills
// the element lists only for counts within them.
std::string AspectPatternDefProblem(const AspectPatternDef& def)
{
    if (def.NumElements < 1)
        return "it has no elements";
    if (def.IsClosed && def.NumElements < 2)
        return "a closed figure needs at least two elements";
    if (def.NumElements > kMaxPatternElements)
        return "it has more than " + std::to_string(kMaxPatternElements) + " elements";
    if (def.NumExtraElements < 0)
        return "its number of extra elements is negative";
    if (def.NumExtraElements > kMaxPatternExtraElements)
        return "it has more than " + std::to_string(kMaxPatternExtraElements) + " extra elements";
    for (const AspectPatternElement& e : def.Elements)
        if (e.AspectID < 0)
            return "an element has a negative aspect number";
    // Positions are 0-based: four elements allow 0 to 3 in a closed figure and 0 to 4 in an open
    // one.
    const int points = def.NumPoints();
    for (const AspectPatternElement& x : def.ExtraElements) {
        if (x.AspectID < 0)
            return "an extra element has a negative aspect number";
        if (x.P1 < 0 || x.P2 < 0 || x.P1 >= points || x.P2 >= points)
            return "an extra element names a chain position the figure does not have";
        if (x.P1 == x.P2)
            return "an extra element joins a chain position to itself";
    }
    return {};
}

bool ReadAspectPatternFile(const std::string& path, std::int32_t& count,
                           std::vector<AspectPatternDef>& table)
{
    ProfileFile ini(path);
    ini.Load();
    const std::vector<std::string> names = ini.SectionNames();
    // The result of Load is not needed: a file that gave no sections ends here, with only the
    // unused entry 0 left in the table.
    if (names.empty()) {
        count = 0;
        table.assign(1, {});
        return false;
    }
    // Built apart from the caller's table, which is replaced in one step once all sections are
    // read. Entry 0 is the unused one.
    std::vector<AspectPatternDef> read(1);
    std::string refused;
    std::int32_t nextId = 1;
    for (const std::string& section : names) {
        AspectPatternDef def = ReadDefinition(ini, section, nextId);
        const std::string problem = AspectPatternDefProblem(def);
        if (problem.empty())
            read.push_back(std::move(def));
        else
            refused += "\r\n" + section + ": " + problem;
    }
    // Collected over the whole file so that the user gets one message, not one for each section.
    if (!refused.empty())
        ShowMessage("These aspect patterns in " + path +
                        " are not valid and were left out:" + refused,
                    msg::Exclamation, "Aspect Patterns");
    table = std::move(read);
    count = static_cast<std::int32_t>(table.size()) - 1;
    // Also true when every section was refused; count is then 0.
    return true;
}

std::string AspectPatternFilePath()
{
    return FolderPaths[fpProgram] + "AspPat.ini";
}

std::string AspectPatternOverlayPath()
{
    const std::string& folder = FolderPaths[fpSettings];
    // An empty path tells ApplyAspectPatternOverlay that there is no overlay.
    return folder.empty() ? std::string() : folder + "AspPatUser.ini";
}

void ApplyAspectPatternOverlay(const std::string& overlayPath, std::vector<AspectPatternDef>& table)
{
    ProfileFile overlay(overlayPath);
    if (overlayPath.empty() || !overlay.Load())
        return;
    // Matched by section name, not by id. Patterns the overlay does not mention keep the flag of
    // the system file, and overlay sections without a matching pattern have no effect.
    for (std::size_t i = 1; i < table.size(); ++i)
        if (overlay.Has(table[i].Name, "Enabled"))
            table[i].Enabled = IniNumberFromText(overlay.Get(table[i].Name, "Enabled")) != 0;
}

void LoadAspectPatterns()
{
    if (ReadAspectPatternFile(AspectPatternFilePath(), AspectPatternCount, AspectPatterns))
        ApplyAspectPatternOverlay(AspectPatternOverlayPath(), AspectPatterns);
}

bool WriteAspectPatternEnabled(const std::string& path, const AspectPatternDef& def)
{
    // Written as -1 or 0, the number form that both ReadBool and the overlay take as true or
    // false.
    return WriteIniValue(def.Name, "Enabled", def.Enabled ? -1 : 0, path);
}

std::int16_t FindPatternIndex(std::int32_t id)
{
    for (std::int32_t i = 1; i <= AspectPatternCount; ++i)
        if (AspectPatterns[static_cast<std::size_t>(i)].ID == id)
            return static_cast<std::int16_t>(i);
    // Cannot be mistaken for a position, as entry 0 never holds a definition.
    return 0;
}

std::string PatternName(std::int32_t id)
{
    const int index = FindPatternIndex(id);
    if (index == 0)
        return "Unknown Pattern (ID=" + std::to_string(id) + ")";
    return AspectPatterns[static_cast<std::size_t>(index)].Name;
}

void ResetAspectPatterns()
{
    // Entry 0 must stay, since positions count from 1.
    AspectPatterns.assign(1, {});
    AspectPatternCount = 0;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 6, AspectPatterns, ResetAspectPatterns);

} // namespace zn
