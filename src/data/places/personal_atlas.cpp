// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/personal_atlas.h"

#include <cmath>
#include <sstream>

#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/records/chart_ranges.h"
#include "core/text/entry_text.h"
#include "core/text/split.h"
#include "core/text/text_compare.h"
#include "core/text/text_width.h"
#include "core/time/zone_text.h"
#include "data/places/atlas_file.h"
#include "data/places/atlas_library.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

// Holds the personal places in one list in memory and keeps them on disk as tab-separated
// Windows-1252 lines. LoadPersonalAtlas parses each line and hands it to AddPersonalAtlasPlace, so
// the range check and the question about duplicates apply to loaded places as well as new ones.
// SavePersonalAtlas writes the fields in the order the parser expects, and the two must change
// together. The list and AtlasFolder are shared by the whole program, so loading or resetting
// replaces them for every user of them.
std::vector<PlaceEntry> PersonalAtlas;
std::string AtlasFolder = "/";

namespace {

// Blanks are trimmed because names are brought to a fixed width when saved; case is ignored as
// well.
bool SamePlace(const PlaceEntry& a, const std::string& placeName, const std::string& country)
{
    return CompareTextNoCase(TrimBlanks(a.placeName), TrimBlanks(placeName)) == 0 &&
           CompareTextNoCase(TrimBlanks(a.country), TrimBlanks(country)) == 0;
}

void ReportFileError(const std::string& what, const std::string& path,
                     const std::string& description)
{
    ShowMessage(what + "\r\n\r\n" + path + "\r\n\r\n" + description, msg::Critical, "Error");
}

// One line of kvpa.dat; false when it is not a place line.
bool ParsePlaceLine(const std::string& line, PlaceEntry& entry)
{
    // The fields are read from words[1] on: name, country, latitude, longitude, second code, first
    // code and, with seven fields, the zone text.
    std::vector<std::string> words(9);
    std::int16_t count = 0;
    SplitWords(line, words, count, "\t");
    if (count != 6 && count != 7)
        return false;
    entry = {};
    entry.placeName = PlaceEntryField(words[1]);
    entry.country = PlaceEntryField(words[2]);
    const double latitude = NumberFromText(words[3]);
    const double longitude = NumberFromText(words[4]);
    // Tested on the doubles, before they are narrowed to float.
    if (!PlaceCoordinatesInRange(latitude, longitude))
        return false;
    entry.latitude = static_cast<float>(latitude);
    entry.longitude = static_cast<float>(longitude);
    try {
        // The second code stands before the first on the line, as SavePersonalAtlas writes it.
        // CInt throws for a number beyond 16 bits, such as 40000, and the line is then refused.
        entry.secondCode = CInt(NumberFromText(words[5]));
        entry.firstCode = CInt(NumberFromText(words[6]));
    } catch (const VbError&) {
        return false;
    }
    entry.source = HasAtlasCodes(entry) ? psAtlas : psTyped;
    if (count == 6 && entry.source == psTyped)
        entry.firstCode = entry.secondCode = 0; // no zone known
    // The zone text counts only where the codes are not real ones. The place then gets NoAtlasCode
    // twice, the mark HasFixedZone looks for.
    if (count == 7 && entry.source == psTyped) {
        float hours = 0;
        std::string abbreviation;
        VbBool error = VbFalse;
        ParseTimeZone(TrimBlanks(words[7]), hours, abbreviation, error, false);
        if (error)
            return false;
        entry.zone = MakeZoneRecord(hours, abbreviation);
        entry.zoneTable = 0;
        entry.source = psTyped;
        entry.firstCode = entry.secondCode = NoAtlasCode;
    }
    return true;
}

} // namespace

bool HasAtlasCodes(const PlaceEntry& entry)
{
    // Both 0 and NoAtlasCode mean "no code", and one of them in either place is enough to fail.
    auto real = [](std::int16_t code) { return code != 0 && code != NoAtlasCode; };
    return real(entry.firstCode) && real(entry.secondCode);
}

bool HasFixedZone(const PlaceEntry& entry)
{
    // Codes of 0 and 0 do not pass: they mark a place whose zone is not known, as opposed to one
    // with a zone typed in.
    return entry.source != psAtlas && entry.firstCode == NoAtlasCode &&
           entry.secondCode == NoAtlasCode;
}

std::string ReadAtlasIniPath()
{
    const std::string folder =
        ToSlashes(ReadIniString("ACSATLAS", "path", "", InstallationSettingsFile("acsatlas.ini")));
    return folder.empty() ? "/" : WithTrailingSlash(folder);
}

bool ReadAtlasPath()
{
    // AtlasFolder is replaced even when the answer is false. Without a path it becomes "/", one
    // character long, which the size test tells from a real folder.
    AtlasFolder = ReadAtlasIniPath();
    return AtlasFolder.size() >= 2;
}

bool AtlasTimeTablesExist()
{
    // The shipped atlas file carries each place's zone and the machine's IANA
    // database its changes, so that file present is the built-in atlas present.
    return DataFileExists(FolderPaths[fpProgram] + "kvtt.res") ||
           DataFileExists(FolderPaths[fpProgram] + "acstt.dat") ||
           DataFileExists(FolderPaths[fpProgram] + std::string(AtlasFileName)) ||
           !FindInstalledAtlasFile().empty();
}

void LoadPersonalAtlas(const std::string& folder)
{
    // Emptied before the file is looked for, so a missing or unreadable file leaves no places from
    // another folder behind.
    PersonalAtlas.clear();
    const std::string path = folder + PersonalAtlasFileName;
    if (!DataFileExists(path))
        return;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ReportFileError("Error during file read:", path, FileErrorDescription(75));
        return;
    }
    const std::string text = Cp1252ToUtf8(bytes);
    std::istringstream in(text);
    std::string line;
    while (ReadTextLine(in, line)) {
        // A blank last line is the file's end, not a place.
        if (TrimBlanks(line).empty() && in.peek() == std::istringstream::traits_type::eof())
            break;
        PlaceEntry entry;
        if (!ParsePlaceLine(line, entry)) {
            // Reading ends at the first bad line; the places before it stay in the list.
            ReportFileError("Error during file read:", path, "Bad record length");
            return;
        }
        // The result is not used: a duplicate the user declines to replace is skipped and reading
        // goes on.
        AddPersonalAtlasPlace(entry);
    }
}

// Infinities and values that are not numbers fail as well, so text that parses to one cannot enter
// the list.
bool PlaceCoordinatesInRange(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::fabs(latitude) <= MaxChartLatitude &&
           std::isfinite(longitude) && std::fabs(longitude) <= MaxChartLongitude;
}

bool AddPersonalAtlasPlace(const PlaceEntry& entry)
{
    if (!PlaceCoordinatesInRange(entry.latitude, entry.longitude)) {
        ShowMessage("This place cannot be added to the personal atlas: its latitude must lie "
                    "between 90 south and 90 north, and its longitude between 180 east and "
                    "180 west.",
                    msg::Exclamation, "Zenthra");
        return false;
    }
    int marked = -1;
    // Nothing is changed until the whole list has been searched. With several matches the question
    // comes up for each, Cancel at any of them leaves the list as it was, and the last match is
    // the one replaced.
    for (size_t i = 0; i < PersonalAtlas.size(); ++i) {
        if (!SamePlace(PersonalAtlas[i], entry.placeName, entry.country))
            continue;
        const int answer = ShowMessage(
            std::string("This place already exists in the personal atlas. Do you want to "
                        "replace it?") +
                "\r\n\r\n" + "Choose OK to replace it" + "\r\n" +
                "Choose CANCEL to leave the existing entry unchanged.",
            msg::OKCancel | msg::Exclamation, "Zenthra");
        if (answer != msg::OK)
            return false;
        marked = static_cast<int>(i);
    }
    if (marked >= 0)
        PersonalAtlas[static_cast<size_t>(marked)] = entry;
    else
        PersonalAtlas.push_back(entry);
    return true;
}

bool SavePersonalAtlas(const std::string& folder)
{
    const std::string path = folder + PersonalAtlasFileName;
    std::string text;
    for (const PlaceEntry& e : PersonalAtlas) {
        // A place with atlas codes ends after the first code, making six fields; others add their
        // zone text as a seventh. ParsePlaceLine goes by that count.
        text += FixTextWidth(e.placeName, PlaceEntryNameChars) + "\t" +
                FixTextWidth(e.country, PlaceEntryNameChars) + "\t" + IniNumberText(e.latitude) +
                "\t" + IniNumberText(e.longitude) + "\t" + std::to_string(e.secondCode) + "\t" +
                std::to_string(e.firstCode) +
                (HasAtlasCodes(e) ? std::string() : "\t" + TimeZoneRecordText(e.zone)) + "\r\n";
    }
    std::string error;
    if (!WriteFileAtomically(path, Utf8ToCp1252(text), &error)) {
        ReportFileError("Error during file write:", path, error);
        return false;
    }
    return true;
}

// Gives a copy of the first match, so later changes to the list do not reach it, nor do changes to
// the copy reach the list.
std::optional<PlaceEntry> FindPersonalAtlasPlace(const std::string& placeName,
                                                 const std::string& country)
{
    for (const PlaceEntry& e : PersonalAtlas)
        if (SamePlace(e, placeName, country))
            return e;
    return std::nullopt;
}

void ResetPersonalAtlas()
{
    PersonalAtlas.clear();
    // The same value ReadAtlasIniPath gives when no path is set.
    AtlasFolder = "/";
}

ZN_PROGRAM_STATE_RESET(kResetData + 5, PersonalAtlas, ResetPersonalAtlas);

} // namespace zn
