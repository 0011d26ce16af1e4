// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/asteroid_editor_model.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/selections/asteroid_selection.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "ui/files/editor_registry.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

// Pads to six digits so that byte order equals numeric order: "433" gives "000433", which sorts
// before "001000".
std::string SixDigits(const std::string& number)
{
    const double value = ValOr(number, NAN);
    // The negated comparison also catches NaN, for which `value >= 0` is false, so text without a
    // usable number comes back unchanged. The test for empty text stands before the look at
    // number[0].
    if (!(value >= 0) || value > kHighestAsteroidNumber || number.empty() ||
        (number[0] != '-' && !std::isdigit(static_cast<unsigned char>(number[0]))))
        return number; // a designation lists as it is
    std::string digits = std::to_string(static_cast<std::int64_t>(value));
    // The size test keeps the unsigned subtraction from wrapping when there are already six
    // digits.
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

// Text that yields no finite value counts as 0, so InAsteroidRange lets it pass the number test
// only when the lower bound is 0.
std::int64_t NumberOf(const std::string& text)
{
    const double value = ValOr(text, NAN);
    return std::isfinite(value) ? static_cast<std::int64_t>(std::floor(value)) : 0;
}

// The tab keeps the two parts apart: number "1" with name "23" must not give the same key as "12"
// with "3".
std::string Key(const AsteroidEntry& e)
{
    return e.number + '\t' + e.name;
}

// Folders are compared, hashed and joined in this form, so spellings that differ only in
// separators agree: "C:\Ast\\" and "C:/Ast" both give "C:/Ast/". An empty folder gives "/".
std::string WithSlash(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/";
}

} // namespace

// What stands before the tab leads the sort. By name, the number is not padded, so among equal
// names "10" comes before "9".
std::string AsteroidItemText(const AsteroidEntry& entry, bool byName)
{
    return byName ? entry.name + '\t' + entry.number : SixDigits(entry.number) + '\t' + entry.name;
}

// Each item's index points into the vector passed in, counting removed slots too. It holds only
// while that vector keeps its order, so whoever reorders or compacts the entries must build the
// items again.
std::vector<AsteroidListItem> SortedAsteroidItems(const std::vector<AsteroidEntry>& entries,
                                                  bool byName)
{
    std::vector<AsteroidListItem> items;
    items.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].number.empty())
            items.push_back({AsteroidItemText(entries[i], byName), static_cast<int>(i)});
    // Items of equal text keep the order of their entries.
    std::stable_sort(
        items.begin(), items.end(),
        [](const AsteroidListItem& a, const AsteroidListItem& b) { return a.text < b.text; });
    return items;
}

// Only the first blank splits a line, so "433 Eros" gives "433" and "Eros", and a name may hold
// further blanks. With `first` at or past the end there are no entries.
std::vector<AsteroidEntry> AsteroidEntriesOfLines(const std::vector<std::string>& lines,
                                                  std::size_t first)
{
    std::vector<AsteroidEntry> entries;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos)
            entries.push_back({});
        else
            entries.push_back({line.substr(0, blank), TrimTrailing(line.substr(blank + 1), " \t")});
    }
    return entries;
}

// Fills the bounds for the display order in use; in name order the number bounds keep their
// defaults, 0 to 999999.
AsteroidRange AsteroidRangeOf(bool byName, const std::string& from, const std::string& to)
{
    AsteroidRange r;
    if (!byName) {
        // The inner clamp comes before llround so that a huge value still fits 64 bits; the outer
        // one brings it to the asteroid range. "-5" gives 0 and "1234567" gives 999999.
        auto bound = [](const std::string& text) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(
                std::llround(std::clamp(ValOr(text, 0), 0.0, 1e15)), 0, kHighestAsteroidNumber));
        };
        r.lowNumber = bound(from);
        r.highNumber = bound(to);
        r.lowName = std::string(18, '\x01');
        r.highName = std::string(18, '\xFF');
    } else {
        r.lowName = UpperCaseAscii(TrimBlanks(from)) + std::string(18, '\x01');
        // The 0xFF fill makes the upper bound take in the names that begin with the text: for "Z",
        // "ZELINDA" still lies below "Z" followed by 0xFF bytes.
        r.highName = UpperCaseAscii(TrimBlanks(to)) + std::string(18, '\xFF');
    }
    return r;
}

// Tests the number and the name in both display orders, and relies on AsteroidRangeOf to open the
// bounds that do not apply.
bool InAsteroidRange(const AsteroidEntry& entry, const AsteroidRange& range)
{
    const std::int64_t n = NumberOf(entry.number);
    if (n < range.lowNumber || n > range.highNumber)
        return false;
    // The bounds are upper case as well, so "Eros" is compared as "EROS". Only ASCII letters are
    // folded; the other bytes stay as they are.
    const std::string name = UpperCaseAscii(entry.name);
    // Bytes must compare as unsigned. Where char is signed, the 0xFF fill of the upper bound would
    // count as -1 and sort below every letter.
    auto less = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    };
    // Both ends are inclusive: a name equal to a bound is neither less than the lower nor greater
    // than the upper one.
    return !less(name, range.lowName) && !less(range.highName, name);
}

std::string NormalisedRangeText(bool byName, const std::string& text)
{
    if (byName)
        return UpperCaseAscii(TrimBlanks(text));
    // Text without a finite value shows as 0, and values outside the range show as the nearer end:
    // "-5" as 0, "1234567" as 999999.
    const double value = ValOr(text, NAN);
    return std::to_string(std::clamp<std::int64_t>(
        std::isfinite(value) ? static_cast<std::int64_t>(value) : 0, 0, kHighestAsteroidNumber));
}

// Call this after SetSelected or SetAvailable: those replace the entries alone, and the items
// built earlier would still index the old ones.
bool AsteroidEditModel::Refill(bool byName)
{
    byName_ = byName;
    bool cut = false;
    // The cut keeps the first slots in stored order, not in display order. It comes before the
    // sort so that no item points past the end.
    if (static_cast<int>(selected_.size()) > limit_) {
        selected_.resize(static_cast<std::size_t>(limit_));
        cut = true;
    }
    on_ = SortedAsteroidItems(selected_, byName);
    // When too many are available the row list stays empty, so SelectAvailable finds no row to
    // take, while Quick Select still works because it reads available_ itself.
    off_.clear();
    if (!TooManyAvailable())
        off_ = SortedAsteroidItems(available_, byName);
    return cut;
}

// A row outside the list also gives -1, but with limitReached false, so the caller can tell the
// two cases apart.
int AsteroidEditModel::SelectAvailable(int row, bool& limitReached)
{
    limitReached = false;
    if (row < 0 || row >= static_cast<int>(off_.size()))
        return -1;
    const AsteroidListItem& item = off_[static_cast<std::size_t>(row)];
    // The binary search needs on_ sorted by the same kind of text as off_. Refill ensures this by
    // building both with one display order.
    const auto at = std::lower_bound(
        on_.begin(), on_.end(), item.text,
        [](const AsteroidListItem& a, const std::string& text) { return a.text < text; });
    // Tested before the limit, so clicking an asteroid that is already selected still finds its
    // row when the list is full.
    if (at != on_.end() && at->text == item.text)
        return static_cast<int>(at - on_.begin());
    if (SelectedCount() >= limit_) {
        limitReached = true;
        return -1;
    }
    // The entry goes to the end of selected_, whatever its row, so the indexes held by the other
    // items stay valid. Only on_ takes it at its sorted place.
    selected_.push_back(available_.at(static_cast<std::size_t>(item.entry)));
    const auto put = on_.insert(at, {item.text, static_cast<int>(selected_.size()) - 1});
    return static_cast<int>(put - on_.begin());
}

int AsteroidEditModel::DeselectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(on_.size()))
        return -1;
    // This is a reference into selected_, so the search by number below has to finish before the
    // slot is blanked.
    AsteroidEntry& entry =
        selected_.at(static_cast<std::size_t>(on_[static_cast<std::size_t>(row)].entry));
    int found = -1;
    for (std::size_t i = 0; i < off_.size() && found < 0; ++i)
        if (available_.at(static_cast<std::size_t>(off_[i].entry)).number == entry.number)
            found = static_cast<int>(i);
    // The slot is blanked rather than erased: erasing slot 3 would move slot 4 down and leave the
    // items behind it pointing at the wrong entries. Blank slots are skipped by the sort, by
    // saving and by Quick Select.
    entry = {};
    on_.erase(on_.begin() + row);
    return found;
}

// Walks the available entries once, with a hash set of the selected keys instead of a search of
// the list for each candidate, then sorts once at the end.
bool AsteroidEditModel::QuickSelectOn(const AsteroidRange& range,
                                      const std::function<void(int)>& progress)
{
    std::unordered_set<std::string> chosen;
    for (const AsteroidEntry& e : selected_)
        if (!e.number.empty())
            chosen.insert(Key(e));
    int added = 0;
    bool complete = true;
    for (const AsteroidEntry& e : available_) {
        // Stands before the limit test, so the result is false only if an entry that really should
        // be added is left over. Filling the list exactly to the limit still counts as complete.
        if (e.number.empty() || !InAsteroidRange(e, range) || chosen.count(Key(e)) != 0)
            continue;
        // on_ is not rebuilt until the loop ends, so SelectedCount() is still the count from
        // before, and the additions are counted on top. With 5 listed and a limit of 8, the fourth
        // candidate stops the loop.
        if (SelectedCount() + added >= limit_) {
            complete = false;
            break;
        }
        selected_.push_back(e);
        // Keeps an asteroid that occurs twice in the available list from being added twice.
        chosen.insert(Key(e));
        if (++added % 10 == 0 && progress)
            progress(SelectedCount() + added);
    }
    on_ = SortedAsteroidItems(selected_, byName_);
    return complete;
}

// Blank slots are dropped here along with the entries in range. This moves the remaining entries,
// so the items must be rebuilt before anything uses their indexes.
void AsteroidEditModel::QuickSelectOff(const AsteroidRange& range)
{
    std::vector<AsteroidEntry> kept;
    for (const AsteroidEntry& e : selected_)
        if (!e.number.empty() && !InAsteroidRange(e, range))
            kept.push_back(e);
    selected_ = std::move(kept);
    on_ = SortedAsteroidItems(selected_, byName_);
}

std::string AsteroidEditModel::SaveText(const std::string& description,
                                        const std::string& locationWord) const
{
    std::string text = TrimBlanks(description) + "\r\n" + locationWord + "\r\n";
    // Going through on_ rather than selected_ gives the display order and leaves out removed
    // slots.
    for (const AsteroidListItem& item : on_) {
        const AsteroidEntry& e = selected_.at(static_cast<std::size_t>(item.entry));
        if (e.number.empty())
            continue;
        const std::int64_t n = NumberOf(e.number);
        // Only text that starts with a digit is rewritten as a plain number, so "000433" is saved
        // as "433" while a designation such as "U12" keeps its text.
        const bool numeric =
            !e.number.empty() && std::isdigit(static_cast<unsigned char>(e.number[0]));
        text += (n > 0 && numeric ? std::to_string(n) : e.number) + " " + e.name + "\r\n";
    }
    return text;
}

// The program's own folder is tested first and wins if both folders are the same. Any other folder
// is returned exactly as passed, without its separators being changed.
std::string AsteroidLocationWord(const std::string& folder, const std::string& ownFolder,
                                 const std::string& swissFolder)
{
    if (LowerCaseAscii(WithSlash(folder)) == LowerCaseAscii(WithSlash(ownFolder)))
        return "ZENTHRA";
    if (WithSlash(folder) == WithSlash(swissFolder))
        return "SWISSEPH";
    return folder;
}

std::string AsteroidListFile(int source, const std::string& folder)
{
    // FNV-1a of the folder: a stable name for the location's own list.
    std::uint64_t hash = 1469598103934665603ULL;
    // Hashing the normalised folder gives "C:\Ast" and "C:/Ast/" the same list. The bytes are
    // taken as unsigned because a sign-extended char would change the upper bits of the hash.
    for (const unsigned char c : WithSlash(folder)) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Sixteen hexadecimal digits and the terminating zero.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    static const char* const kPrefixes[] = {"zn", "cv", "se"};
    // The clamp keeps an unexpected source inside the table of three prefixes.
    const char* prefix = kPrefixes[std::clamp(source, 0, 2)];
    return SpecialFolderPath(SpecialFolder::Cache) + "zenthra/asteroid-lists/" + name + "/ast_" +
           prefix + ".all";
}

std::string AstpathFolder(const std::string& line, const std::string& foundFolder,
                          const std::string& volumeRoot)
{
    std::string path = TrimWhiteSpace(line);
    if (path.empty())
        return WithSlash(foundFolder);
    // A path with a drive, or one of this system ("/..."), is taken as it
    // is; "\..." and a relative path lie on the volume that holds the file.
    const bool ownAbsolute = path[0] == '/';
    // The test for a leading '/' has to come before this line, since afterwards "\AST" would look
    // like an absolute path of this system.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (ownAbsolute || path.find(':') != std::string::npos)
        return WithSlash(path);
    // The leading separators go because the volume root already ends with one: "\AST\FILES" on
    // "/media/disk" gives "/media/disk/AST/FILES/".
    while (!path.empty() && path[0] == '/')
        path.erase(0, 1);
    return WithSlash(WithSlash(volumeRoot) + path);
}

// Climbs from the path for as long as the parent has the same device number; where it changes, the
// mount point is reached. A path that cannot be examined gives "/".
std::string VolumeRootOf(const std::string& path)
{
    std::error_code ec;
    fs::path at = fs::absolute(path, ec);
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0)
        return "/";
    const dev_t device = st.st_dev;
    // The root directory is its own parent, which ends the climb there.
    while (at.has_parent_path() && at.parent_path() != at) {
        struct stat up {};
        if (::stat(at.parent_path().c_str(), &up) != 0 || up.st_dev != device)
            break;
        at = at.parent_path();
    }
    return WithSlash(at.string());
}

// The order matters: FindAstpathFolder stops at the first match, so a file under the home folder
// is taken before one on a mounted volume.
std::vector<std::string> AstpathSearchRoots()
{
    return {SpecialFolderPath(SpecialFolder::Home),
            "/media/",
            "/mnt/",
            "/opt/",
            "/usr/share/",
            "/usr/local/share/"};
}

std::string FindAstpathFolder(const std::vector<std::string>& roots,
                              const std::function<bool()>& stop)
{
    static const std::vector<std::string> kPseudo = {"/proc", "/sys", "/dev", "/run"};
    // Counts across all roots, so stop() is asked at entries 1, 257, 513 and so on, however small
    // each root is.
    std::size_t seen = 0;
    for (const std::string& root : roots) {
        std::error_code ec;
        // symlink_status looks at the root itself, so a root that is a link is passed over like
        // the links inside the tree.
        if (!fs::is_directory(fs::symlink_status(root, ec)))
            continue;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec);
        // An error while advancing ends the walk of this root only; the next root is still
        // searched.
        for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
            if (++seen % 256 == 1 && stop && stop())
                return {};
            const fs::directory_entry& entry = *it;
            const std::string p = entry.path().string();
            // Has to come before is_directory, which looks through a link at its target.
            if (entry.is_symlink(ec)) {
                continue; // links are never followed
            }
            if (entry.is_directory(ec)) {
                // Keeps the walk out of this one directory, either a pseudo file system or one
                // nested too deeply, and lets it go on with its neighbours.
                if (std::any_of(kPseudo.begin(), kPseudo.end(),
                                [&](const std::string& s) { return p == s; }) ||
                    it.depth() > 30)
                    it.disable_recursion_pending();
                continue;
            }
            if (LowerCaseAscii(entry.path().filename().string()) == "astpath")
                return WithSlash(entry.path().parent_path().string());
        }
    }
    // Asks once more after the last entries, whose number may be short of the next regular
    // question. The caller learns through this call of a late Cancel and does not report a
    // fruitless search.
    if (stop)
        stop();
    return {};
}

// A line end at the close of the file adds no empty line, and a last line without one is still
// returned.
std::vector<std::string> AsteroidFileLines(const std::string& path, bool& read)
{
    std::string bytes;
    read = ReadWholeFile(path, bytes);
    std::vector<std::string> lines;
    // Splitting after the conversion does no harm, because a '\n' byte never occurs inside a
    // multi-byte UTF-8 character.
    const std::string text = Cp1252ToUtf8(bytes);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

std::string AsteroidOwnFolder()
{
    return FolderPaths[fpProgram] + "Asteroid/";
}

std::size_t ReadAsteroidSelectionHeader(const std::vector<std::string>& lines, std::string& title)
{
    // Too short for a full header. Returning the line count makes AsteroidEntriesOfLines find no
    // entries.
    if (lines.size() < 2) {
        title = lines.empty() ? std::string() : lines[0];
        return lines.size();
    }
    const std::size_t first = ReadAsteroidFileHeader(lines, title);
    if (first == 2 && AsteroidSource == asOwnElementFiles)
        FolderPaths[fpAsteroids] = AsteroidOwnFolder();
    return first;
}

bool ReadAsteroidFileInto(AsteroidEditModel& model, const std::string& path, bool selected,
                          std::string& title)
{
    bool read = false;
    const std::vector<std::string> lines = AsteroidFileLines(path, read);
    // Leaving here, before the header is read, keeps the title and the program's source and folder
    // untouched as well as the model.
    if (!read)
        return false;
    const std::size_t first = ReadAsteroidSelectionHeader(lines, title);
    if (selected)
        model.SetSelected(AsteroidEntriesOfLines(lines, first));
    else
        model.SetAvailable(AsteroidEntriesOfLines(lines, first));
    return true;
}

bool EnsureAsteroidListFile(const std::string& listFile, bool refresh)
{
    std::error_code ec;
    // An existing list is accepted without a look at its contents, so newly installed asteroid
    // files show up only after a refresh.
    if (!refresh && fs::exists(listFile, ec))
        return true;
    fs::create_directories(fs::path(listFile).parent_path(), ec);
    // The naming function below reads SwissEphAsteroidNames, so the names must be loaded before
    // the build and freed only after it.
    LoadAsteroidNames();
    const bool built = BuildAllAsteroidsFile(
        listFile,
        [](const std::string& file, int number) {
            // The bounds are checked before the index is used. Number 0, a number past the table
            // or an empty name falls through to the file name without its extension.
            if (number >= 1 && number < static_cast<int>(SwissEphAsteroidNames.size()) &&
                !SwissEphAsteroidNames[static_cast<std::size_t>(number)].empty())
                return SwissEphAsteroidNames[static_cast<std::size_t>(number)];
            return fs::path(file).stem().string();
        },
        [](int point) { return PointNames.at(static_cast<std::size_t>(point)); });
    FreeAsteroidNames();
    return built;
}

// `found` must end with a separator, as FindAstpathFolder returns it, and must be a folder that
// can be opened, since this form of directory_iterator throws on failure.
std::string AstpathFolderIn(const std::string& found)
{
    std::string first;
    bool read = false;
    std::string astpath = found + "astpath";
    // Picks up the name as it is really spelt, for instance "ASTPATH", which matters where file
    // names are case-sensitive.
    for (const auto& entry : fs::directory_iterator(found))
        if (LowerCaseAscii(entry.path().filename().string()) == "astpath")
            astpath = entry.path().string();
    const std::vector<std::string> lines = AsteroidFileLines(astpath, read);
    // With no first line, the text stays empty and AstpathFolder answers with `found` itself.
    if (!lines.empty())
        first = lines[0];
    return AstpathFolder(first, found, VolumeRootOf(found));
}

// Adds a separator only where none is present. An empty named folder would become "/", which
// SetAsteroidLocation avoids by switching to the program's own source first.
std::string AsteroidSourceFolder(int source, const std::string& namedFolder)
{
    std::string folder = namedFolder;
    if (source == asOwnElementFiles)
        folder = AsteroidOwnFolder();
    else if (source == asSwissEphemeris)
        folder = FolderPaths[fpSwissEph];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool SetAsteroidLocation(int source, const std::string& namedFolder)
{
    // Compares the source as requested, before any fall-back, so asking for a named folder while
    // the program's own is in use counts as a change even when it ends there again.
    bool changed = source != AsteroidSource;
    if (source == asNamedFolder) {
        if (namedFolder.empty())
            source = asOwnElementFiles; // the fall-back: our own folder
        else
            changed = true;
    }
    const std::string folder = AsteroidSourceFolder(source, namedFolder);
    // Must run before the two assignments below, which overwrite the values it compares with.
    changed = changed || folder != FolderPaths[fpAsteroids] || source != AsteroidSource;
    AsteroidSource = static_cast<std::int16_t>(source);
    FolderPaths[fpAsteroids] = folder;
    return changed;
}

bool SaveAsteroidSelection(const AsteroidEditModel& model, const std::string& path,
                           const std::string& description)
{
    const std::string word = AsteroidLocationWord(FolderPaths[fpAsteroids], AsteroidOwnFolder(),
                                                  FolderPaths[fpSwissEph]);
    if (!WriteEditedFile(path, Utf8ToCp1252(model.SaveText(description, word))))
        return false;
    // Reached only after a successful write, so a failed save leaves the loaded selection in use.
    LoadedAsteroidSelection.count = 0;
    return true;
}

const char* const kAsteroidOutsideFolderQuestion =
    "The available asteroids are those which are in Zenthra's own directories.\r\n\r\n"
    "If you have installed Corvane asteroids into another directory, then you may use that "
    "directory instead\r\n\r\n"
    "Do you wish the computer to search for the other directory into which asteroids have "
    "been installed?\r\n\r\n"
    "Choose YES to perform an automatic search.\r\n"
    "Choose NO to browse for the directory yourself.\r\n"
    "Choose CANCEL to return to Zenthra's own asteroid directory.";

const char* const kAsteroidRefreshQuestion =
    "This will search for all asteroid files of this type and refresh the "
    "list of available asteroids.";

const char* const kAsteroidTooManyText =
    "There are too many asteroids to display individually. Please use the Quick "
    "Select options to select them.";

// Any of the steps may be left unset; each is tested before it is called.
std::string FindOutsideAsteroidFolder(const std::vector<std::string>& roots,
                                      const OutsideFolderSteps& steps)
{
    const int answer = ShowMessage(kAsteroidOutsideFolderQuestion, msg::YesNoCancel | msg::Question,
                                   "Asteroid Directory ");
    if (answer == msg::No)
        return steps.browseFolder ? TrimBlanks(steps.browseFolder()) : std::string();
    if (answer != msg::Yes)
        return {};
    if (steps.status)
        steps.status("Searching for path...");
    if (steps.searching)
        steps.searching(true);
    // FindAstpathFolder returns "" both when stopped and when nothing was found. This flag tells
    // the two apart, so the "not found" message is left out after a Cancel.
    bool stopped = false;
    const std::string found = FindAstpathFolder(roots, [&] {
        stopped = steps.stop && steps.stop();
        return stopped;
    });
    if (steps.searching)
        steps.searching(false);
    if (steps.status)
        steps.status("Ready");
    if (found.empty()) {
        if (!stopped)
            ShowMessage("No directory containing the file ASTPATH was found.",
                        msg::OKOnly | msg::Information, "Asteroid Data Location");
        return {};
    }
    // The folder with the "astpath" file is not always the answer: its first line may name another
    // one, and that is what is shown and returned.
    const std::string folder = AstpathFolderIn(found);
    ShowMessage("The directory in which the Asteroid ephemerides have been found is " + folder,
                msg::OKOnly | msg::Information, "Asteroid Data Location");
    return folder;
}

// Counts the listed items, so removed slots are left out.
std::string AsteroidEditModel::SelectedCaption() const
{
    return std::to_string(SelectedCount()) + " Selected Asteroids";
}

// Counts the entries rather than the items, because the item list is empty when there are too many
// to display.
std::string AsteroidEditModel::AvailableCaption() const
{
    return std::to_string(available_.size()) + " Available Asteroids";
}

std::string AsteroidLimitText()
{
    return "The limit of " + std::to_string(AsteroidEditModel::kSelectionLimit) +
           " selected asteroids has been reached.\r\n\r\nIf you wish to select more "
           "asteroids then you will need to put them into another file!";
}

void ShowAsteroidLimitMessage()
{
    ShowMessage(AsteroidLimitText(), msg::OKOnly | msg::Exclamation, "Selection Limit");
}

// Either way only the selected items are rebuilt; the rows of the available list stay as they are.
void QuickSelectAsteroids(AsteroidEditModel& model, bool on, const AsteroidRange& range,
                          const std::function<void(const std::string&)>& status)
{
    if (on) {
        const bool complete = model.QuickSelectOn(range, [&status](int count) {
            if (count % 1000 == 0 && status)
                status("Asteroids Loaded: " + std::to_string(count));
        });
        if (!complete)
            ShowAsteroidLimitMessage();
    } else {
        if (status)
            status("Removing asteroids...");
        model.QuickSelectOff(range);
    }
}

void LoadAvailableAsteroids(AsteroidEditModel& model, bool refresh, const AvailableListSteps& steps)
{
    if (steps.status)
        steps.status("Searching for all available asteroids...");
    // Worked out before the list is read, since the header of the list may change the source and
    // folder it is made from.
    const std::string listFile = AsteroidListFile(AsteroidSource, FolderPaths[fpAsteroids]);
    // A failure here is reported but does not end the load: a list file that is already there is
    // still read.
    if (!EnsureAsteroidListFile(listFile, refresh))
        ShowMessage("The list of available asteroids could not be written to " + listFile,
                    msg::OKOnly | msg::Exclamation, "Zenthra");
    if (steps.status)
        steps.status("Loading available asteroids...");
    if (steps.wait)
        steps.wait();
    // If the list cannot be read, the available entries stay as they were and located() is not
    // called, but the lists are still sorted below.
    if (std::string title; ReadAsteroidFileInto(model, listFile, false, title) && steps.located)
        steps.located();
    // Without a byName step the order is by number.
    if (model.Refill(steps.byName && steps.byName()))
        ShowAsteroidLimitMessage();
    if (model.TooManyAvailable())
        ShowMessage(kAsteroidTooManyText, msg::OKOnly | msg::Information, "Many Asteroids");
}

} // namespace zn
