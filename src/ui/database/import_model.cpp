// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/import_model.h"

#include <algorithm>
#include <filesystem>

#include "core/files/file_copy.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/event_pump.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/rulers.h"
#include "core/tables/weights_rays.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "data/chartfiles/file_merger.h"
#include "data/chartfiles/program_file_version.h"
#include "data/places/place_lists.h"
#include "platform/message_service.h"
#include "platform/paths.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

// Finds older installations, offers what can be taken from them and copies the chosen files and
// settings into the current one. Load builds the source list and selects its first line,
// SelectSource settles that source's folders and fills Items with the parallel Selected, and
// Import works through the selected items in list order. An empty folder string means throughout
// that nothing is copied from there, and Version 0 marks a source without a settings file. Counts
// gathers the totals for the closing message.
constexpr const char* kImportForm = "frmImport";
constexpr const char* kOtherLocation = "Other location...";

std::string Slashed(const std::string& value)
{
    return WithTrailingSlash(ToSlashes(value));
}

// The error_code overload reports failure instead of throwing, so a path that cannot be examined
// counts as no folder, just like an empty one.
bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// The settings of a found installation, copied into the main settings file.
class SettingsCopier {
  public:
    // Keeps references only, so the source and the counts must outlive the copier; Import creates
    // it locally for one run.
    SettingsCopier(const ImportSource& source, ImportCounts& counts)
        : source_(source), counts_(counts)
    {
    }

    // A Version 0 source has no settings file and reads as empty, which also makes Repoint do
    // nothing for it.
    std::string Read(const std::string& key) const
    {
        return source_.Version == 0 ? std::string()
                                    : ReadIniString(kMainSection, key, "", source_.SettingsFile);
    }

    // A missing or blank value is skipped so that it does not wipe the current setting, unless
    // evenEmpty asks for exactly that. Only a write that succeeds is counted.
    void Copy(const std::string& key, bool evenEmpty = false)
    {
        if (source_.Version == 0)
            return;
        const std::string value = Read(key);
        if ((!value.empty() || evenEmpty) && WriteIniString(kMainSection, key, value))
            ++counts_.Settings;
    }

    // The value's file name joined to the folder, under `toKey`.
    void Repoint(const std::string& key, const std::string& folder, const std::string& toKey)
    {
        // The old folder is dropped and only the file name kept: "C:\old\my.pag" becomes "my.pag"
        // in the given folder, because the files themselves are copied to the current
        // installation's folders.
        const std::string name = ImportedFileName(Read(key));
        if (!name.empty() && WriteIniString(kMainSection, toKey, JoinPath(folder, name)))
            ++counts_.Settings;
    }
    void Repoint(const std::string& key, const std::string& folder) { Repoint(key, folder, key); }

    // Written only over the standard interpretation file, and not counted.
    void Interpretation(const std::string& key)
    {
        if (source_.Version == 0)
            return;
        const std::string value =
            ReadIniString(kMainSection, key, "standard", source_.SettingsFile);
        // A current value that is missing also reads as "standard" and is replaced; any other
        // choice the user has made here stays.
        if (LowerCaseAscii(ReadIniString(kMainSection, key, "standard")) == "standard")
            WriteIniString(kMainSection, key, value);
    }

  private:
    const ImportSource& source_;
    ImportCounts& counts_;
};

// Copied value for value under the same key, so a setting that names a file in an old folder does
// not belong here; those go through Repoint.
const char* const kOtherSettingKeys[] = {
    "HouseSystem",
    "Coords",
    "Ayanamsa",
    "SidAyanamsa",
    "UserSVP",
    "ProgAngles",
    "PrimRateMethod",
    "ProgDay",
    "UserProgRate",
    "UserDirRate",
    "RepVPOn",
    "AllowOwnTreeMPs",
    "TreeMPOrderUseSign",
    "gDRC.TransitTimes",
    "ParanFlag",
    "SaveOnExit",
    "Rounding",
    "Sound",
    "BaseMPHouse",
    "Geocentric",
    "TrueNode",
    "Parallax",
    "VulcanCalc",
    "ACSAtlas",
    "ACSEmbedded",
    "AutoSave",
    "NonPropHouses",
    "ExpandHouses",
    "AspectLines",
    "AspectGlyphs",
    "DialOrb",
    "AlwaysShowAsc",
    "AlwaysShowMC",
    "DayPartOnly",
    "MCAlwaysAbove",
    "WordProcessor",
    "RTFOn",
    "UseDefaultWP",
    "OverrideHouses",
    "OverrideZodiac",
    "OverrideCoords",
    "LastPageAsDefault",
    "AutoTimezone",
    "ParansAsLST",
    "ParansLSTAsTime",
    "PlutoGlyph",
    "UranusGlyph",
    "CapricornGlyph",
    "PlanetOrder",
};

// An empty source folder is passed over here, so callers need not test for folders the source
// lacks. Patterns are separated by '|'.
void CopyFiles(const std::string& from, const std::string& to, const std::string& patterns,
               int rule, ImportCounts& counts)
{
    if (!from.empty())
        CopyMatchingFiles(from, to, patterns, static_cast<std::int16_t>(rule), counts.Files);
}

// Pages, wheels and dials, points, aspects, tasks and the files beside them.
void ImportDesignFiles(const ImportSource& s, int rule, bool withSettings, SettingsCopier& settings,
                       const ImportServices& services, ImportCounts& counts, bool& changed)
{
    const auto& f = FolderPaths;
    CopyFiles(s.Pages, f[fpPages], "*.pag", rule, counts);
    if (withSettings)
        for (int i = 1; i <= 8; ++i)
            settings.Repoint("UserPage" + std::to_string(i), f[fpPages]);
    CopyFiles(s.Wheels, f[fpWheelsDials], "*.wh*|*.di*", rule, counts);
    if (withSettings) {
        for (const char* key : {"WheelFile", "DialFile"}) {
            for (int i = 1; i <= 7; ++i)
                settings.Repoint(key + std::to_string(i), f[fpWheelsDials]);
            // The loop above has already copied each number to itself; now the old number 5 also
            // goes to 6, replacing what the loop put there.
            if (s.Version <= 6)
                settings.Repoint(key + std::string("5"), f[fpWheelsDials], key + std::string("6"));
            // Reading from the old settings file keeps this independent of the write just above.
            // With WheelFile5 = a and WheelFile6 = b in version 6, the result is 5 = a, 6 = a and
            // 7 = b.
            if (s.Version == 6)
                settings.Repoint(key + std::string("6"), f[fpWheelsDials], key + std::string("7"));
        }
    }
    // Copies one group of files and, when settings are taken too, points the keys naming such
    // files at the target folder. An ownRule of zero or more overrides the user's choice for files
    // of the same name.
    auto row = [&](const std::string& from, const std::string& to, const char* patterns,
                   std::initializer_list<const char*> keys, int ownRule = -1) {
        CopyFiles(from, to, patterns, ownRule >= 0 ? ownRule : rule, counts);
        if (withSettings)
            for (const char* key : keys)
                settings.Repoint(key, to);
    };
    row(s.Aspects, f[fpAspects], "*.asp",
        {"AspectFileName", "AspectStarName", "AspectAstName", "AspectPartName"});
    row(s.Points, f[fpPointsColors], "*.pts|*.erp|*.trp|*.etp|*.prp|*.epp|*.adp",
        {"PointFileName", "AspPntFileName", "WheelTransitFileName"});
    row(s.Points, f[fpPointsColors], "*.cpt|*.csg|*.cas", {});
    // Unlike its neighbours this file is copied only together with the settings.
    if (withSettings)
        row(s.Points, f[fpPointsColors], "colschem.ini",
            {"ColSchemeScreen", "ColSchemePrinter", "ColSgnFileName", "ColSgnFillFileName",
             "ColPntFileName", "ColAspFileName"});
    row(s.Points, f[fpPointsColors], "*.fst", {"StarFileName"});
    row(s.Points, f[fpPointsColors], "*.ast", {});
    const std::string asteroids = s.Base.empty() ? "" : s.Base + "asteroid/";
    // Without an asteroid folder the empty source skips the copying, but AstFileName is still
    // pointed at the program's own asteroid folder.
    row(IsFolder(asteroids) ? asteroids : "", f[fpProgram] + "asteroid/", "*.elm", {"AstFileName"},
        efSkip);
    row(s.Points, f[fpPointsColors], "*.dat", {"ElemFileName"});
    row(s.Almutens, f[fpAlmutens], "*.alm", {});
    row(s.Base, f[fpProgram], "*.alm", {});
    row(s.Points, f[fpPointsColors], "*.arp", {"PartsFileName"});
    row(s.Points, f[fpPointsColors], "*.pte", {"ExtraFileName"});
    row(s.Tasks, f[fpTasks], "*.tsk", {});
    row(s.Settings, f[fpSettings], "*.ZNcri", {});
    // These setup files use a fixed rule instead of the user's choice. Each table is loaded again
    // after its file has been copied, since loading first would leave the earlier contents in
    // memory.
    row(s.Base, f[fpSettings], "Weights.fil", {}, efKeepNumberedCopy);
    LoadPointWeights();
    row(s.Base, f[fpSettings], "Rulers2.fil", {}, efKeepNumberedCopy);
    LoadRulershipTables();
    row(s.Settings, f[fpSettings], "dynsetup.fil", {}, efKeepNumberedCopy);
    row(s.Settings, f[fpSettings], "ephsetup.fil", {}, efKeepNumberedCopy);
    // Comes after dynsetup.fil is copied, so that the new file is the one read. An unset service
    // must be tested for, as calling an empty std::function throws.
    if (services.ResetDynamicSettingsFile)
        services.ResetDynamicSettingsFile();
    // Without the settings only files were touched here, so this item alone gives no cause to
    // reload the settings.
    if (withSettings)
        changed = true;
}

} // namespace

// The texts are indexed by ImportItem and must keep its order; a number outside 0 to 5 gives an
// empty text.
const char* ImportItemText(int item)
{
    static const char* const kItems[] = {
        "Chart Files (Recommended for all users)",
        "Default Place Details (Recommended for all users)",
        "Compliments Text (Recommended for all users)",
        "Pages/Wheels/Points/Aspects/Tasks & related files (For advanced users only)",
        "Interpretation Files (For advanced users only)",
        "Other Saved Settings (For advanced users only)",
    };
    return item >= 0 && item <= 5 ? kItems[item] : "";
}

// A value ending in a slash gives "", and so do "." and "..", which would name a folder and not a
// file. Repoint takes the empty result as nothing to write.
std::string ImportedFileName(const std::string& value)
{
    const std::size_t last = value.find_last_of("/\\");
    const std::string name = last == std::string::npos ? value : value.substr(last + 1);
    return name == "." || name == ".." ? std::string() : name;
}

// An installation is listed only when its settings file exists, its program folder holds
// zenthra.exe and a user folder is named. The "Other location..." line is added unconditionally,
// so the list has at least one line.
std::vector<ImportSource> FindImportSources(const std::string& settingsFolder,
                                            const std::string& otherPath)
{
    std::vector<ImportSource> sources;
    // Counting down puts the newest first. Version 4 is looked for as "zenthra4.ini", while
    // version 2 has no number in its file name.
    for (int n = 6; n >= 2; --n) {
        const std::string name = n == 2 ? "zenthra.ini" : "zenthra" + std::to_string(n) + ".ini";
        const std::string file = ResolveCaseInsensitive(JoinPath(settingsFolder, name));
        if (!FileExistsCaseInsensitive(file))
            continue;
        std::string system = Slashed(ReadIniString(kMainSection, "SystemDataPath", "", file));
        if (!system.empty() && !FileExistsCaseInsensitive(system + "zenthra.exe"))
            system.clear();
        if (system.empty())
            continue;
        const std::string user = Slashed(ReadIniString(kMainSection, "UserDataPath", "", file));
        if (user.empty())
            continue;
        // Interpretations and charts may have folders of their own; without such a key they are
        // taken from the user folder, like the rest.
        const std::string interps = Slashed(ReadIniString(kMainSection, "InterpPath", user, file));
        const std::string charts =
            Slashed(ReadIniString(kMainSection, "ChartDataPath", user, file));
        if (charts.empty())
            continue;
        ImportSource s;
        s.Version = n;
        s.Caption = "Zenthra v" + std::to_string(n);
        s.Base = system;
        s.Charts = charts;
        s.Interps = interps;
        s.Settings = s.Almutens = s.Aspects = s.Pages = s.Points = s.Tasks = s.Wheels = user;
        s.SettingsFile = file;
        sources.push_back(s);
    }
    ImportSource other;
    other.Caption = kOtherLocation;
    other.Base = other.Settings = other.Almutens = other.Aspects = other.Charts = other.Interps =
        other.Pages = other.Points = other.Tasks = other.Wheels = otherPath;
    sources.push_back(other);
    return sources;
}

std::string ImportFinishedText(const ImportCounts& counts, bool merged)
{
    std::string text = "Import finished.\r\n\r\n" + std::to_string(counts.Files) +
                       " files were imported.\r\n\r\n" + std::to_string(counts.Settings) +
                       " settings were imported.";
    // Depends on the option and not on the work done, so with merging on but no chart files chosen
    // the text reports zeros.
    if (merged)
        text += "\r\n\r\n" + std::to_string(counts.FilesConsidered) +
                " files were considered for merge, bringing in " +
                std::to_string(counts.ChartsMerged) + " merged charts.";
    return text;
}

void ImportModel::Load(const std::string& settingsFolder)
{
    MergeCharts = LowerCaseAscii(ReadIniString("ImportSettings", "MergeCharts", "False")) == "true";
    Sources = FindImportSources(settingsFolder,
                                Slashed(ReadFormSettingString(kImportForm, "OtherPath", "")));
    Existing = efSkip;
    Items.clear();
    Selected.clear();
    SelectSource(0);
}

// Only the merge option is kept between runs; Existing starts again at efSkip with every Load.
void ImportModel::Unload() const
{
    WriteIniString("ImportSettings", "MergeCharts", MergeCharts ? "True" : "False");
}

// Offers the items first to last inclusive and preselects those up to iiCompliments. Offer(0, 5)
// gives three selected and three unselected; Offer(1, 5) gives two and three.
void ImportModel::Offer(int first, int last)
{
    Items.clear();
    Selected.clear();
    for (int i = first; i <= last; ++i) {
        Items.push_back(i);
        Selected.push_back(i <= iiCompliments);
    }
}

void ImportModel::SelectAll(bool on)
{
    std::fill(Selected.begin(), Selected.end(), on);
}

// Clears folders that do not exist, which turns them into "nothing to take" for CopyFiles. Base is
// left alone, as it also identifies the source in the list.
void ImportModel::DropMissingFolders(ImportSource& s)
{
    for (std::string* folder : {&s.Settings, &s.Almutens, &s.Aspects, &s.Charts, &s.Interps,
                                &s.Pages, &s.Points, &s.Tasks, &s.Wheels})
        if (!folder->empty() && !IsFolder(*folder))
            folder->clear();
}

void ImportModel::SelectSource(int line)
{
    if (line < 0 || line >= static_cast<int>(Sources.size()))
        return;
    CurrentSource = line;
    // A reference, so the folders settled below stay in Sources for Import and for the list to
    // show.
    ImportSource& s = Sources[static_cast<size_t>(line)];
    if (s.Version > 0) {
        // An older version may share the current program folder. Its charts are then not offered,
        // and the list starts with the places.
        const bool current = SamePath(ShortPathOf(s.Base), ShortPathOf(FolderPaths[fpProgram]));
        Offer(current ? iiPlaces : iiCharts, iiOtherSettings);
        DropMissingFolders(s);
        return;
    }
    std::string folder =
        ChooseFolder("Select the folder containing Zenthra User Files", s.Base, true);
    if (!folder.empty()) {
        folder = Slashed(folder);
        if (SamePath(folder, FolderPaths[fpProgram]) ||
            SamePath(folder, FolderPaths[fpUserFiles])) {
            ShowMessage("You have selected your current Zenthra user files folder.  You already "
                        "have this data, and cannot import it.",
                        msg::Exclamation, "Zenthra");
            // With Base and the items emptied nothing is offered, Import refuses to run, and an
            // empty path is remembered as OtherPath.
            s.Base.clear();
            Items.clear();
            Selected.clear();
        } else if (const std::string exe = ResolveCaseInsensitive(folder + "Zenthra.exe");
                   FileExistsCaseInsensitive(exe)) {
            ProgramFileVersion version;
            // Versions up to 6 keep the user's files together in "userdata/" and the
            // interpretations in "interps/" beside the program.
            if (GetFileVersion(exe, version) && version.Major <= 6) {
                s.Base = folder;
                s.Interps = folder + "interps/";
                s.Settings = s.Almutens = s.Aspects = s.Charts = s.Pages = s.Points = s.Tasks =
                    s.Wheels = folder + "userdata/";
            }
        } else {
            s.Base = folder;
            // A "Settings/" subfolder marks the layout with a folder for each kind of file.
            // Subfolders absent from it are cleared by DropMissingFolders at the end.
            if (IsFolder(folder + "Settings/")) {
                s.Settings = folder + "Settings/";
                s.Almutens = folder + "Almutens/";
                s.Aspects = folder + "Aspects/";
                s.Charts = folder + "Charts/";
                s.Interps = folder + "Interpretations/";
                s.Pages = folder + "Pages/";
                s.Points = folder + "Points & Colors/";
                s.Tasks = folder + "Tasks/";
                s.Wheels = folder + "Wheels & Dials/";
            } else {
                s.Settings = s.Almutens = s.Aspects = s.Interps = s.Pages = s.Points = s.Tasks =
                    s.Wheels = "";
                // A plain folder is taken as a folder of chart files. Base names it too, so files
                // that Import takes from Base, such as Place0.fil, are still looked for there.
                s.Charts = folder;
            }
        }
        // Ends at iiInterps because iiOtherSettings needs a settings file, which this source does
        // not have.
        if (!s.Base.empty())
            Offer(iiCharts, iiInterps);
        WriteFormSettingString(kImportForm, "OtherPath", s.Base);
    }
    DropMissingFolders(s);
}

bool ImportModel::Import(const ImportServices& services)
{
    // Starts from zero, so a second import does not add to the totals of the first.
    Counts = ImportCounts{};
    std::vector<int> chosen;
    for (size_t i = 0; i < Items.size(); ++i)
        if (i < Selected.size() && Selected[i])
            chosen.push_back(Items[i]);
    if (chosen.empty() || CurrentSource < 0) {
        ShowMessage("Nothing is selected to import.", msg::Exclamation, "Zenthra");
        return false;
    }
    LetEventsRun();
    const ImportSource& s = Sources[static_cast<size_t>(CurrentSource)];
    const int rule = Existing;
    FileMerger merger;
    // Choosing the other settings also widens the chart, design and interpretation items: only
    // then do they bring the settings that name their files.
    const bool other = std::find(chosen.begin(), chosen.end(), iiOtherSettings) != chosen.end();
    // The atlas choice in effect before anything is imported: the reload
    // must not switch a working atlas off.
    const bool atlasBefore = ProgramSettings.ACSAtlas;
    bool changed = false, places = false;
    SettingsCopier settings(s, Counts);
    const auto& f = FolderPaths;
    for (int item : chosen) {
        switch (item) {
        case iiCharts:
            // Chart files are never overwritten, whatever the option.
            CopyFiles(s.Charts, f[fpCharts], "*.cht|*.chm|*.ZNcht", efSkip, Counts);
            if (MergeCharts && !s.Charts.empty())
                merger.MergeChartFiles(s.Charts, f[fpCharts], Counts.FilesConsidered,
                                       Counts.ChartsMerged);
            if (other) {
                settings.Copy("ChartFileName");
                // The current chart file is put together from name and extension, so both must
                // match. Versions 2 to 5 get a fixed ".cht"; a Version 0 source writes nothing.
                if (s.Version > 5)
                    settings.Copy("ChartFileExt");
                else if (s.Version > 0 && WriteIniString(kMainSection, "ChartFileExt", ".cht"))
                    ++Counts.Settings;
                changed = true;
            }
            break;
        case iiPlaces:
            for (const char* key : {"Place", "Country", "TimeZone", "Latitude", "Longitude"})
                settings.Copy(key);
            // The file must be in place before the favourites are read again. Both lists are
            // emptied first, and the recent places stay empty.
            CopyFiles(s.Base, f[fpPlaces], "Place0.fil", efOverwrite, Counts);
            ClearPlaceList(plFavourites);
            ClearPlaceList(plRecent);
            ReadWritePlaceList(plFavourites, false, f[fpPlaces]);
            for (const char* key : {"ACSAtlas", "ACSEmbedded", "AutoTimezone"})
                settings.Copy(key);
            places = true;
            changed = true;
            break;
        case iiCompliments:
            // Empty texts are copied as well, so a line left blank in the old installation
            // replaces the current one.
            for (int i = 1; i <= 6; ++i)
                settings.Copy("Compliments" + std::to_string(i), true);
            changed = true;
            break;
        case iiDesignFiles:
            ImportDesignFiles(s, rule, other, settings, services, Counts, changed);
            break;
        case iiInterps:
            CopyFiles(s.Interps, f[fpInterpretations], "*.int", rule, Counts);
            if (other) {
                for (int i = 1; i <= 12; ++i)
                    settings.Interpretation("InterpFile" + std::to_string(i));
                changed = true;
            }
            break;
        case iiOtherSettings:
            for (const char* key : kOtherSettingKeys)
                settings.Copy(key);
            changed = true;
            break;
        default:
            break;
        }
    }
    if (changed) {
        if (services.ReloadSettings)
            services.ReloadSettings();
        // Puts back the atlas choice from before the import. If it was on and the import brought
        // "0", the atlas is initialised again and "-1" is written; if that fails or no service is
        // set, it goes off and "0" is written. If it was off, it stays off without initialising.
        if (places && ProgramSettings.ACSAtlas != atlasBefore) {
            ProgramSettings.ACSAtlas = atlasBefore;
            if (atlasBefore && !(services.InitAtlas && services.InitAtlas()))
                ProgramSettings.ACSAtlas = false;
            WriteIniString(kMainSection, "ACSAtlas", ProgramSettings.ACSAtlas ? "-1" : "0");
        }
    }
    if (services.UnloadPreferences)
        services.UnloadPreferences();
    ShowMessage(ImportFinishedText(Counts, MergeCharts), msg::Information, "Zenthra");
    // True means that the import ran, even when nothing was copied; the window closes on it.
    return true;
}

} // namespace zn
