// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// "Import Charts and Settings" without its widgets: where to import from
// (older installations found by their settings files, or any folder), what
// to import, and the import itself into the current installation's folders
// and main settings file.

// One line of the sources list.
struct ImportSource {
    int Version = 0;     // 2..6 a found installation, 0 "Other location..."
    std::string Caption; // "Zenthra v6", "Other location..."
    std::string Base;    // the program (system data) folder, ends in '/'
    // Source folders, each ending in '/'; "" means nothing is taken from it.
    std::string Settings, Almutens, Aspects, Charts, Interps, Pages, Points, Tasks, Wheels;
    std::string SettingsFile; // the older settings file (found installations)
};

// The what-to-import items, by number.
enum ImportItem : int {
    iiCharts = 0,
    iiPlaces = 1,
    iiCompliments = 2,
    iiDesignFiles = 3,
    iiInterps = 4,
    iiOtherSettings = 5,
};
const char* ImportItemText(int item);

// A setting value naming a file: only its last component, after the last '/'
// or '\', so a value such as "..\..\evil.pag" names "evil.pag" and joined to
// a folder stays inside it.
std::string ImportedFileName(const std::string& value);

// The installations whose settings files ("zenthra6.ini" .. "zenthra3.ini",
// "zenthra.ini" for version 2) lie in `settingsFolder`, newest first, then
// "Other location..." at `otherPath`.
std::vector<ImportSource> FindImportSources(const std::string& settingsFolder,
                                            const std::string& otherPath);

// What the import did, for its closing message.
struct ImportCounts {
    std::int32_t Files = 0, Settings = 0, FilesConsidered = 0, ChartsMerged = 0;
};
std::string ImportFinishedText(const ImportCounts& counts, bool merged);

// What the import asks of the windows above it: the settings reloaded and
// handed on, the report windows' layout rebuilt, the dynamic selection
// window's settings file read again, the preferences window let go.
struct ImportServices {
    std::function<void()> ReloadSettings;
    std::function<void()> ResetDynamicSettingsFile;
    std::function<void()> UnloadPreferences;
    // Initialises the atlas library for the atlas choice; false when it fails.
    std::function<bool()> InitAtlas;
};

class ImportModel {
  public:
    // Finds the sources (settings folder: the stand-in of the folder where
    // older versions kept their settings) and selects the first line.
    void Load(const std::string& settingsFolder);
    // A click on a line of the sources list: offers the items; "Other
    // location..." asks for a folder first.
    void SelectSource(int line);
    void SelectAll(bool on);
    // Runs the import with the selection; false (told) when nothing is
    // selected. The counts afterwards are in Counts.
    bool Import(const ImportServices& services);
    // The MergeCharts key written back (at unload).
    void Unload() const;

    std::vector<ImportSource> Sources;
    int CurrentSource = -1;
    std::vector<int> Items;     // the items offered, in list order
    std::vector<bool> Selected; // per offered item
    int Existing = 3;           // the optExisting option
    bool MergeCharts = false;
    ImportCounts Counts;

  private:
    void Offer(int first, int last);
    void DropMissingFolders(ImportSource& s);
};

} // namespace zn
