// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// The asteroid selection editor: the selected asteroids of one selection
// file and the asteroids available at its location, each list kept sorted
// by its item text.

// One asteroid: its number text as stored ("433", or a designation "U..."),
// and its name. An empty number marks a removed slot: neither listed nor
// saved.
struct AsteroidEntry {
    std::string number;
    std::string name;
};

// The text of a list item: by number "000433", a tab, the name; by name the
// name, a tab, the number text as stored.
std::string AsteroidItemText(const AsteroidEntry& entry, bool byName);

// A list's items sorted by text (byte order), each with its entry index.
struct AsteroidListItem {
    std::string text;
    int entry = 0;
};
// The items of the entries (removed slots left out), sorted by text.
std::vector<AsteroidListItem> SortedAsteroidItems(const std::vector<AsteroidEntry>& entries,
                                                  bool byName);

// The entries of a file of the selection format after its header: the text
// before the first blank and the text after it; a line without a blank gives
// a removed slot.
std::vector<AsteroidEntry> AsteroidEntriesOfLines(const std::vector<std::string>& lines,
                                                  std::size_t first);

// Quick Select bounds. Numbers are 32-bit, 0..999999; in number order the
// names do not restrict, in name order the numbers do not.
struct AsteroidRange {
    std::int32_t lowNumber = 0, highNumber = 999999;
    std::string lowName, highName;
};
constexpr std::int32_t kHighestAsteroidNumber = 999999;
AsteroidRange AsteroidRangeOf(bool byName, const std::string& from, const std::string& to);
bool InAsteroidRange(const AsteroidEntry& entry, const AsteroidRange& range);
// What a range box shows when it loses the focus: a whole number 0..999999
// in number order, the trimmed upper-case text in name order.
std::string NormalisedRangeText(bool byName, const std::string& text);

class AsteroidEditModel {
  public:
    static constexpr int kSelectionLimit = 999999;

    void SetSelected(std::vector<AsteroidEntry> entries) { selected_ = std::move(entries); }
    void SetAvailable(std::vector<AsteroidEntry> entries) { available_ = std::move(entries); }
    const std::vector<AsteroidEntry>& Selected() const { return selected_; }
    const std::vector<AsteroidEntry>& Available() const { return available_; }

    // Sorts both lists in the display order. The selection is cut to the
    // limit (true returned: the limit message is due).
    bool Refill(bool byName);
    bool ByName() const { return byName_; }
    const std::vector<AsteroidListItem>& OnItems() const { return on_; }
    const std::vector<AsteroidListItem>& OffItems() const { return off_; }
    // More available than the limit: the list shows "Too Many to Display".
    bool TooManyAvailable() const { return static_cast<int>(available_.size()) > limit_; }
    int SelectedCount() const { return static_cast<int>(on_.size()); }
    // The two lists' captions: "12 Selected Asteroids", "7 Available Asteroids".
    std::string SelectedCaption() const;
    std::string AvailableCaption() const;
    void SetLimit(int limit) { limit_ = limit; }

    // A click on available item `row`: the row of the item in the selected
    // list that holds it (the existing one when the text is there already),
    // or -1 when the limit stops it (limitReached set).
    int SelectAvailable(int row, bool& limitReached);
    // A click on selected item `row`: removes it; the row of the first
    // available item of the same number, or -1.
    int DeselectRow(int row);

    // On: the available entries in range not yet selected, appended in their
    // order; false when the limit stopped it. progress(count) after every
    // tenth addition. Off: the selected ones in range removed, the others
    // kept in their order.
    bool QuickSelectOn(const AsteroidRange& range, const std::function<void(int)>& progress = {});
    void QuickSelectOff(const AsteroidRange& range);

    // The file: the description, the location word, one line per selected
    // item in list order, numbers without leading zeros. CR LF line ends.
    std::string SaveText(const std::string& description, const std::string& locationWord) const;

  private:
    std::vector<AsteroidEntry> selected_, available_;
    std::vector<AsteroidListItem> on_, off_;
    bool byName_ = false;
    int limit_ = kSelectionLimit;
};

// The location word of a saved selection: "ZENTHRA" for the program's own
// asteroid folder (compared without regard to case), "SWISSEPH" for the
// Swiss Ephemeris folder (each with one trailing separator), else the folder.
std::string AsteroidLocationWord(const std::string& folder, const std::string& ownFolder,
                                 const std::string& swissFolder);

// Where the available-asteroid list of a location is kept: one folder per
// location under the user's cache folder, never in the program's or the
// Swiss Ephemeris folder; the file "ast_" + prefix + ".all" ("zn", "cv", "se").
std::string AsteroidListFile(int source, const std::string& folder);

// The folder an "astpath" file names. Its first line: empty for the folder
// holding it, an absolute path as it is, a path with a drive (a colon) as it
// is, any other from the root of the volume holding the file. Separators
// become '/', with one at the end.
std::string AstpathFolder(const std::string& line, const std::string& foundFolder,
                          const std::string& volumeRoot);
// The root of the file system that holds a path ("/" at the least).
std::string VolumeRootOf(const std::string& path);

// Looks for a file named "astpath" under the roots, following no links and
// passing over unreadable folders and the system's pseudo file systems;
// stop() is asked as the walk goes and ends it. The folder holding the first
// found, "" for none.
std::string FindAstpathFolder(const std::vector<std::string>& roots,
                              const std::function<bool()>& stop);
// The roots searched: home, /media, /mnt, /opt, /usr/share, /usr/local/share.
std::vector<std::string> AstpathSearchRoots();

// What the search for an outside asteroid folder asks of its window.
struct OutsideFolderSteps {
    // The folder browser: "" when cancelled.
    std::function<std::string()> browseFolder;
    // The status line.
    std::function<void(const std::string&)> status;
    // The search starts (true) and ends (false): Cancel stops it meanwhile.
    std::function<void(bool)> searching;
    // Asked as the search walks: true stops it.
    std::function<bool()> stop;
};
// The folder of an outside asteroid set, asked for: Yes searches the roots
// for an "astpath" file and tells what it found (nothing said when stopped),
// No opens the folder browser, Cancel gives up. "" to fall back on the
// program's own folder.
std::string FindOutsideAsteroidFolder(const std::vector<std::string>& roots,
                                      const OutsideFolderSteps& steps);

// The lines of a selection or list file, read as Windows-1252 into UTF-8,
// without their line ends; `read` is false when the file could not be read.
std::vector<std::string> AsteroidFileLines(const std::string& path, bool& read);
// The program's own folder of asteroid element files.
std::string AsteroidOwnFolder();
// Reads a selection file's header into the program's asteroid source and
// folder and returns the first line after it; a file of its title alone
// leaves both as they were.
std::size_t ReadAsteroidSelectionHeader(const std::vector<std::string>& lines, std::string& title);

// Reads a selection file (selected) or a location's list (not selected)
// into the model's selected or available asteroids, its header into the
// program's asteroid source and folder and `title`; false, with the model
// as it was, when the file cannot be read.
bool ReadAsteroidFileInto(AsteroidEditModel& model, const std::string& path, bool selected,
                          std::string& title);

// Makes the available-asteroid list of a location when it is missing or a
// refresh is asked for, each asteroid named from the Swiss Ephemeris name
// list, else by its file; false when the list could not be written.
bool EnsureAsteroidListFile(const std::string& listFile, bool refresh);
// The folder that the "astpath" file in `found` names by its first line.
std::string AstpathFolderIn(const std::string& found);
// The folder of a location source: the program's own asteroid folder, the
// Swiss Ephemeris folder, or the named folder; with one trailing separator.
std::string AsteroidSourceFolder(int source, const std::string& namedFolder);

// What reading the available asteroids asks of the window.
struct AvailableListSteps {
    // The status line.
    std::function<void(const std::string&)> status;
    // The window drawn again before the list is read.
    std::function<void()> wait;
    // The list was read: its header may have changed the location shown.
    std::function<void()> located;
    // The display order chosen: by name, else by number.
    std::function<bool()> byName;
};
// The location's list of available asteroids, made first when it is missing
// or a refresh is asked for, read into the model and sorted in the display
// order; tells when the list cannot be written, when the selection is cut to
// the limit and when more are available than the list shows.
void LoadAvailableAsteroids(AsteroidEditModel& model, bool refresh,
                            const AvailableListSteps& steps);

// Writes the selection file (Windows-1252) with the description and the
// location word of the asteroid folder in use; the calculation reads the
// selection again when next needed. False, with the reason shown, when the
// file cannot be written.
bool SaveAsteroidSelection(const AsteroidEditModel& model, const std::string& path,
                           const std::string& description);

// Makes a location source the program's asteroid source and folder; the
// named folder without a folder found falls back on the program's own. True
// when the source or the folder changed (a named folder found always counts
// as a change), and the list of available asteroids is due again.
bool SetAsteroidLocation(int source, const std::string& namedFolder);

// The editor's questions and its limit message.
extern const char* const kAsteroidOutsideFolderQuestion;
extern const char* const kAsteroidRefreshQuestion;
extern const char* const kAsteroidTooManyText;
std::string AsteroidLimitText();
// Tells that the selection limit is reached.
void ShowAsteroidLimitMessage();
// "On" or "Off" of the Quick Select box over the range: the count loaded
// told every thousand, the limit told when it stops the selection.
void QuickSelectAsteroids(AsteroidEditModel& model, bool on, const AsteroidRange& range,
                          const std::function<void(const std::string&)>& status);

} // namespace zn
