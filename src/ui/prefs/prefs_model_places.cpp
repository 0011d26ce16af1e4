// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_model.h"

#include "calc/chart/ephemeris_path.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/weights_rays.h"
#include "core/text/number_text.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/country_index.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"
#include "platform/paths.h"
#include "ui/prefs/task_file_header.h"

// The tabs whose buttons act on the program at once (places, atlas, the
// ephemeris folder) and the output, chart, start-up and miscellaneous tabs.

namespace zn {

namespace {

// Fills the places, miscellaneous and AutoRun tabs from the program settings, carries out their
// buttons and puts the values back on OK. The load methods copy settings into the tab structs, the
// button methods change those structs, and the Ok methods copy them back and write some of the
// keys. Favourites, the default place, the recent list and the ephemeris folder skip that round
// and change the program at once. The atlas lies between the two: ChooseAtlas opens it
// immediately, the settings take the choice in OkPlacesAutoRun, and atlasReopened_ tells Cancel
// whether an atlas other than the stored one was tried.
constexpr const char* kProgramTitle = "Zenthra";
constexpr int kExclamation = 48;

std::string PlaceText(const PlaceEntry& place)
{
    return TrimBlanks(place.placeName) + ", " + TrimBlanks(place.country);
}

AtlasPaths ProgramAtlasPaths()
{
    AtlasPaths paths;
    paths.SeparateFolder = ReadAtlasIniPath();
    paths.SystemDataFolder = FolderPaths[fpProgram];
    paths.SystemHasTimeTables = AtlasTimeTablesExist();
    return paths;
}

// Strips trailing slashes of both kinds but stops at one character, so "/eph//" becomes "/eph"
// while the root "/" stays.
std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

} // namespace

// Binds the services to the program's own functions, except updateTeacherMenu, which stays empty.
// Calling an empty std::function throws, so the model tests a service before it calls it.
PrefsServices DefaultPrefsServices()
{
    PrefsServices s;
    s.initAtlas = [](bool builtIn) { return InitAtlas(builtIn, ProgramAtlasPaths()); };
    s.atlasTimeTablesExist = [] { return AtlasTimeTablesExist(); };
    s.atlasPathSet = [] { return ReadAtlasPath(); };
    // The atlas library tells its data's revision but no version number.
    s.atlasVersion = [] { return 0; };
    s.atlasRevision = [] { return CurrentAtlasSession().RevisionDate; };
    s.rebuildCountryIndex = [] { RebuildCountryIndex(true); };
    s.setSwissEphPath = [](const std::string& folder) {
        CloseSwissEph();
        return SetSwissEphPath(folder, CalcOptions());
    };
    s.restoreSwissEphPath = [](const std::string& folder) {
        CloseSwissEph();
        SwissEphSetPath(folder);
    };
    s.reloadRays = [] { LoadRaysTable(); };
    s.bakerRaysAvailable = [] {
        // The name is joined directly to the folder, so the program folder has to end in a slash.
        return FileExistsCaseInsensitive(FolderPaths[fpProgram] + "raysbakr.ini");
    };
    return s;
}

// ---- Places ----------------------------------------------------------------------

void PrefsModel::RefillFavourites()
{
    // Rebuilt in the order of the program's list, which lets DeleteFavourite and
    // SetDefaultFavourite name a list entry by its row plus one.
    places.favourites.clear();
    for (const PlaceEntry& place : PlaceLists[plFavourites])
        places.favourites.push_back(PlaceText(place));
    places.selected = places.favourites.empty() ? -1 : 0;
    places.defaultPlace = PlaceText(DefaultPlace);
}

// The two enabled flags are set before the last line because ChooseAtlas reads them to decide
// whether the stored atlas may be opened.
void PrefsModel::LoadPlaces()
{
    RefillFavourites();
    places.useACS = ProgramSettings.ACSAtlas;
    places.builtIn = ProgramSettings.ACSEmbedded;
    places.builtInEnabled = services_.atlasTimeTablesExist && services_.atlasTimeTablesExist();
    places.standaloneEnabled = services_.atlasPathSet && services_.atlasPathSet();
    places.tzLookup = ProgramSettings.AutoTimezone;
    ChooseAtlas(places.useACS && places.builtIn ? 1 : places.useACS ? 2 : 0);
}

// Tries to open the atlas asked for and records the outcome without touching the settings. If its
// tables or folder are missing, or the library refuses, places.atlas becomes 0 and atlasInfo holds
// just the name of the choice.
void PrefsModel::ChooseAtlas(int index)
{
    std::string name = "Zenthra";
    if (index == 1 || index == 2) {
        name = index == 1 ? "ACS Built-in" : "ACS Standalone";
        places.builtIn = index == 1;
        const bool allowed = index == 1 ? places.builtInEnabled : places.standaloneEnabled;
        places.useACS = allowed && services_.initAtlas && services_.initAtlas(places.builtIn);
        // An attempt counts even when the library refused it. With the built-in atlas stored,
        // index 1 leaves the flag alone and index 2 sets it; it then stays set until Cancel or OK.
        if (allowed && services_.initAtlas)
            atlasReopened_ = atlasReopened_ || !ProgramSettings.ACSAtlas ||
                             places.builtIn != ProgramSettings.ACSEmbedded;
    } else {
        places.useACS = false;
    }
    places.atlas = places.useACS ? index : 0;
    if (places.useACS) {
        const int version = services_.atlasVersion ? services_.atlasVersion() : 0;
        places.atlasInfo = name;
        // The version is in tenths, so 45 is passed on as 4.5, and 0 drops the line.
        if (version > 0)
            places.atlasInfo += "\nVersion: " + GeneralNumberText(version / 10.0);
        places.atlasInfo +=
            "\nData: " + (services_.atlasRevision ? services_.atlasRevision() : std::string());
    } else {
        places.atlasInfo = name;
    }
    places.refreshEnabled = index == 0;
}

// When the settings use no ACS atlas there is nothing to open again, and only the flag is cleared.
void PrefsModel::Cancel()
{
    if (!atlasReopened_)
        return;
    atlasReopened_ = false;
    if (ProgramSettings.ACSAtlas && services_.initAtlas) {
        bool builtIn = ProgramSettings.ACSEmbedded;
        services_.initAtlas(builtIn);
    }
}

void PrefsModel::RefreshIndex()
{
    if (!places.refreshEnabled)
        return;
    if (services_.rebuildCountryIndex)
        services_.rebuildCountryIndex();
    // One rebuild for each choice: ChooseAtlas(0) enables the refresh again.
    places.refreshEnabled = false;
}

// With nothing selected it returns true and changes nothing. Row 0 is refused because
// SetDefaultFavourite puts the default place at the head of the list.
bool PrefsModel::DeleteFavourite()
{
    if (places.selected < 0)
        return true;
    if (places.selected == 0) {
        ShowMessage("You cannot delete the current default place. You must select another place "
                    "as the default before you can delete this place.",
                    kExclamation, kProgramTitle);
        return false;
    }
    RemoveFromPlaceList(places.selected + 1, plFavourites);
    RefillFavourites();
    return true;
}

void PrefsModel::SetDefaultFavourite()
{
    if (places.selected < 0)
        return;
    // The entry is held as a copy, because the list it came from changes further down.
    const PlaceEntry entry = GetPlaceListEntry(places.selected + 1);
    DefaultPlace = entry;
    SaveDefaultPlace();
    // The settings' copy of the default place, which new charts and the
    // main window's place field take.
    ProgramSettingsData& s = ProgramSettings;
    // Gives exactly 20 bytes: "Paris" gets 15 blanks. Cutting first keeps the unsigned 20 -
    // t.size() from wrapping round to a huge count.
    auto field20 = [](const std::string& text) {
        std::string t = TrimBlanks(text).substr(0, 20);
        return t + std::string(20 - t.size(), ' ');
    };
    s.Place = field20(entry.placeName);
    s.Country = field20(entry.country);
    s.TimeZone = TimeZoneRecordText(entry.zone);
    s.Longitude = LongitudeText(entry.longitude);
    s.Latitude = LatitudeText(entry.latitude);
    s.DefaultZoneHours = entry.zone.hours;
    s.DefaultZoneAbbrev = entry.zone.abbreviation;
    s.DefaultLongitude = entry.longitude;
    s.DefaultLatitude = entry.latitude;
    // Position 1 is row 0, the row DeleteFavourite protects and RefillFavourites selects.
    AddToPlaceList(entry, plFavourites, 1);
    RefillFavourites();
}

void PrefsModel::ClearRecent()
{
    ClearPlaceList(plRecent);
}

// ---- Charts, Ephemerides, Interps, Compliments, Misc ------------------------------

void PrefsModel::LoadMisc()
{
    const ProgramSettingsData& s = ProgramSettings;
    misc.autoSave = s.AutoSave;
    // A stored value outside 0..2 falls back to 1.
    misc.conversion = s.ConversionStatus >= 0 && s.ConversionStatus <= 2 ? s.ConversionStatus : 1;
    misc.swissEphFolder = FolderPaths[fpSwissEph];
    misc.wp = s.UseDefaultWP || TrimBlanks(s.WordProcessor).empty() ? 0 : 1;
    misc.wpPath = s.WordProcessor;
    misc.rtf = s.RTFOn;
    misc.compliments = s.Compliments;
    misc.hideCompliments = !s.DoCompliments;
    misc.email = s.ForceWebEmail != 0 ? 1 : 0;
    misc.teacher = s.IsTeacher;
    misc.nowPrecision = s.NowButtonGiveSecs ? 1 : 0;
    // Two flags become one choice: ParansAsLST false gives 0 whatever the other flag says,
    // ParansAsLST alone gives 1, and both give 2. OkMisc splits the choice again.
    misc.paran = !s.ParansAsLST ? 0 : s.ParansLSTAsTime ? 2 : 1;
    misc.rounding = s.Rounding;
    misc.treeSign = s.TreeMPOrderUseSign;
    misc.treeOwn = s.AllowOwnTreeMPs;
    misc.sound = s.Sound;
}

// The folder is tested before anything is stored, so a refused one leaves FolderPaths, the written
// key and the tab as they were. A blank folder is refused without a test.
bool PrefsModel::ChooseSwissEphFolder(const std::string& folder)
{
    if (TrimBlanks(folder).empty())
        return false;
    const std::string previous = FolderPaths[fpSwissEph];
    // Slashes are stripped before one is put back, so "/eph" and "/eph//" both end up as "/eph/".
    const std::string chosen = WithTrailingSlash(ToSlashes(WithoutTrailingSlash(folder)));
    const bool usable = services_.setSwissEphPath && services_.setSwissEphPath(chosen);
    if (!usable) {
        // The library's warning has been shown; charts go on with the folder
        // they had.
        if (services_.restoreSwissEphPath)
            services_.restoreSwissEphPath(previous);
        return false;
    }
    FolderPaths[fpSwissEph] = chosen;
    WriteSetting(kSwissEphemPathKey, chosen);
    misc.swissEphFolder = WithoutTrailingSlash(chosen);
    return true;
}

void PrefsModel::ChooseWordProcessor(const std::string& path)
{
    if (!TrimBlanks(path).empty())
        misc.wpPath = TrimBlanks(path);
}

void PrefsModel::OkMisc()
{
    ProgramSettingsData& s = ProgramSettings;
    s.ParansAsLST = misc.paran != 0;
    s.ParansLSTAsTime = misc.paran == 2;
    s.NowButtonGiveSecs = misc.nowPrecision == 1;
    s.Sound = misc.sound;
    s.AllowOwnTreeMPs = misc.treeOwn;
    s.TreeMPOrderUseSign = misc.treeSign;
    s.Rounding = misc.rounding;
    s.IsTeacher = misc.teacher;
    // Written only when the choice changed, so another nonzero stored value survives an OK that
    // keeps mailto.
    if ((misc.email == 1) != (s.ForceWebEmail != 0)) {
        s.ForceWebEmail = static_cast<int16_t>(misc.email == 1 ? -1 : 0);
        WriteLoadedSetting("ForceWebEmail");
    }
    if (services_.updateTeacherMenu)
        services_.updateTeacherMenu(true);
    // WriteLoadedSetting gets only the key's name, so each field is set before its key is written.
    // The keys count from 1: index 0 goes to Compliments1.
    for (size_t i = 0; i < misc.compliments.size(); ++i) {
        s.Compliments[i] = misc.compliments[i];
        WriteLoadedSetting("Compliments" + std::to_string(i + 1));
    }
    s.DoCompliments = !misc.hideCompliments;
    WriteLoadedSetting("DoCompliments");
    s.RTFOn = misc.rtf;
    s.WordProcessor = misc.wpPath;
    s.UseDefaultWP = misc.wp == 0;
    WriteLoadedSetting("WordProcessor");
    WriteLoadedSetting("RTFOn");
    WriteLoadedSetting("UseDefaultWP");
    s.AutoSave = misc.autoSave;
    WriteLoadedSetting("AutoSave");
    s.ConversionStatus = misc.conversion;
}

// ---- AutoRun ----------------------------------------------------------------------

void PrefsModel::LoadAutoRun()
{
    std::string path = ReadSetting(kAutoRunTaskFileKey);
    // A bare file name is taken to lie in the tasks folder.
    if (!path.empty() && FolderOf(path).empty())
        path = FolderPaths[fpTasks] + path;
    // Cleared first, so a missing or unreadable file leaves "None selected" and not the values of
    // an earlier showing.
    ClearTaskFile();
    if (!path.empty() && FileExistsCaseInsensitive(path))
        SelectTaskFile(ResolveCaseInsensitive(path));
}

// An unreadable file brings a message and leaves the present selection in place.
void PrefsModel::SelectTaskFile(const std::string& path)
{
    const std::optional<TaskFileHeader> header = ReadTaskFileHeader(path);
    if (!header) {
        ShowMessage("The task file " + path + " cannot be read.", kExclamation, kProgramTitle);
        return;
    }
    autoRun.path = path;
    autoRun.fileName = FileNameOf(path);
    autoRun.description = header->title + "\n" + header->description;
}

void PrefsModel::ClearTaskFile()
{
    autoRun.path.clear();
    autoRun.fileName.clear();
    autoRun.description = "None selected";
}

void PrefsModel::OkPlacesAutoRun()
{
    ProgramSettings.ACSAtlas = places.atlas != 0;
    ProgramSettings.ACSEmbedded = places.builtIn;
    // The opened atlas is now the stored choice, so a later Cancel must not open it again.
    atlasReopened_ = false;
    ProgramSettings.AutoTimezone = places.tzLookup;
    WriteLoadedSetting("AutoTimezone");
    WriteSetting(kAutoRunTaskFileKey, autoRun.path);
}

} // namespace zn
