// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/settings_access.h"

#include <algorithm>
#include <cmath>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"
#include "platform/profile.h"
#include "platform/program_state.h"

namespace zn {

// Reads and changes ini files as whole profiles: a setting access loads the file, looks up or
// alters keys in memory, and a write hands the profile back for saving. LoadProfile and
// SaveProfile stand between the accesses and the disk, and share g_batch, so that a live
// SettingsWriteBatch can serve and collect changed copies until the outermost batch commits. The
// declared settings, numbered lists, form settings and window placements are layers over these
// two. An empty file name falls back to this path, which has to be set first: while it is empty
// too, reads give their defaults and nothing is written.
std::string MainSettingsFile;

namespace {

// Returns a reference to one of the two strings, so the result must not outlive the argument.
const std::string& FileOrMain(const std::string& file)
{
    return file.empty() ? MainSettingsFile : file;
}

// The files a live SettingsWriteBatch holds changed, by path, in the order
// they were first changed.
struct WriteBatchState {
    // Batches begun and not yet committed. Changes are held in memory only while this is above 0.
    int depth = 0;
    std::vector<ProfileFile> files;
    // The pointer leads into the vector and is good only until `files` grows or is moved. Paths
    // are compared as exact text, so a batch must name one file by one spelling.
    ProfileFile* Find(const std::string& path)
    {
        for (ProfileFile& file : files)
            if (file.Path() == path)
                return &file;
        return nullptr;
    }
};
WriteBatchState g_batch;

// Changes still held at a reset are dropped, not written.
ZN_PROGRAM_STATE_RESET(kResetCore + 40, SettingsWriteBatch, [] { g_batch = {}; });

// Reads `file` as a profile (within a batch, as the batch has changed it);
// `ok` false when it cannot be read at all.
ProfileFile LoadProfile(const std::string& path, bool* ok = nullptr)
{
    // The held copy comes before the disk. Otherwise a second write in a batch would start from
    // the old file, and saving it would lose the first write.
    if (g_batch.depth > 0 && !path.empty())
        if (const ProfileFile* held = g_batch.Find(path)) {
            if (ok)
                *ok = true;
            return *held;
        }
    ProfileFile profile;
    if (!path.empty()) {
        profile = ProfileFile(path);
        if (ok)
            *ok = profile.Load();
    } else if (ok) {
        *ok = false;
    }
    return profile;
}

// Within a batch the file is written when the batch ends.
bool SaveProfile(const ProfileFile& profile)
{
    if (profile.Path().empty())
        return false;
    if (g_batch.depth == 0)
        return profile.Save();
    // The whole profile replaces the held one. This keeps earlier changes because LoadProfile gave
    // the caller that held copy to start from.
    if (ProfileFile* held = g_batch.Find(profile.Path()))
        *held = profile;
    else
        g_batch.files.push_back(profile);
    // Here true means accepted for the batch. Whether the disk write worked is known only from the
    // outermost Commit.
    return true;
}

std::string FormSection(std::string_view form, std::string_view suffix)
{
    return "Form " + std::string(form) + std::string(suffix);
}

} // namespace

SettingsWriteBatch::SettingsWriteBatch()
{
    ++g_batch.depth;
}

// Commits on every way out of the scope, but the result is lost. A caller that has to know of a
// failed write calls Commit itself.
SettingsWriteBatch::~SettingsWriteBatch()
{
    if (!committed_)
        Commit();
}

bool SettingsWriteBatch::Commit()
{
    // A repeated call returns the first result. It must not go further, or the depth would be
    // lowered twice for one batch.
    if (committed_)
        return written_;
    committed_ = true;
    if (--g_batch.depth > 0)
        return written_ = true; // the outer batch writes
    // The list is emptied before the first save, so the shared state is clean for the next batch
    // even when a save fails.
    std::vector<ProfileFile> files = std::move(g_batch.files);
    g_batch.files.clear();
    written_ = true;
    // Save stands before && so that it runs for each file. The other way round, one failure would
    // skip all files after it.
    for (const ProfileFile& file : files)
        written_ = file.Save() && written_;
    return written_;
}

namespace {

// The runtime drops the zero before the point; settings files keep it.
std::string WithLeadingZero(std::string text)
{
    // ".5" becomes "0.5". In "-.5" the zero goes in at index 1, behind the sign, giving "-0.5".
    if (text.rfind(".", 0) == 0)
        text.insert(0, "0");
    else if (text.rfind("-.", 0) == 0)
        text.insert(1, "0");
    return text;
}

} // namespace

std::string IniNumberText(double value)
{
    return value == 0 ? "0" : WithLeadingZero(CStr(value)); // "0" also for -0
}

std::string IniNumberText(float value)
{
    return value == 0 ? "0" : WithLeadingZero(CStr(value));
}

// A single comma counts as the decimal sign only when there is no point: "1,5" gives 1.5, and
// "1,234" gives 1.234, not a thousand. "1.234,5" and "1,2,3" go to NumberFromText unchanged.
double IniNumberFromText(std::string_view text)
{
    std::string t = TrimBlanksAndTabs(text);
    // A value written under a locale with a decimal comma.
    if (t.find('.') == std::string::npos && std::count(t.begin(), t.end(), ',') == 1)
        std::replace(t.begin(), t.end(), ',', '.');
    return NumberFromText(t);
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& file)
{
    const std::string& path = FileOrMain(file);
    bool readable = false;
    ProfileFile profile = LoadProfile(path, &readable);
    if (!readable)
        return false; // never replace a file that could not be read
    // The key is tested before the value, so an empty key deletes the section even when a value is
    // given.
    if (key.empty())
        profile.DeleteSection(section);
    else if (value.empty())
        profile.DeleteKey(section, key);
    else
        profile.Set(section, key, value);
    return SaveProfile(profile);
}

bool WriteIniValue(std::string_view section, std::string_view key, double value,
                   const std::string& file)
{
    if (key.empty())
        return false; // a number never deletes
    // Zero travels as the text "0", so it is stored and does not delete the key as an empty value
    // would.
    return WriteIniString(section, key, IniNumberText(value), file);
}

std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fallback,
                          const std::string& file)
{
    ProfileFile profile = LoadProfile(FileOrMain(file));
    // Has separates a missing key from an empty one: a key stored with no text returns "", not the
    // fallback.
    if (!profile.Has(section, key))
        return TrimBlanksAndTabs(fallback);
    return TrimBlanksAndTabs(profile.Get(section, key));
}

double ReadIniValue(std::string_view section, std::string_view key, double fallback,
                    const std::string& file)
{
    ProfileFile profile = LoadProfile(FileOrMain(file));
    if (!profile.Has(section, key))
        return fallback;
    return IniNumberFromText(profile.Get(section, key));
}

double ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                    const std::string& file)
{
    return ReadIniValue(section, key, IniNumberFromText(fallback), file);
}

std::string ReadSetting(const SettingKey& key, const std::string& file)
{
    return ReadIniString(key.section, key.key, SettingDefault(key), file);
}

double ReadSettingValue(const SettingKey& key, const std::string& file)
{
    // The view refers to a temporary string, which lives until the call has returned.
    return ReadIniValue(key.section, key.key, std::string_view(SettingDefault(key)), file);
}

bool WriteSetting(const SettingKey& key, std::string_view value, const std::string& file)
{
    return WriteIniString(key.section, key.key, value, file);
}

bool WriteSettingValue(const SettingKey& key, double value, const std::string& file)
{
    return WriteIniValue(key.section, key.key, value, file);
}

std::string SettingListKey(const SettingKeyList& list, int n)
{
    // The prefix "UserPage" with n = 3 gives "UserPage3".
    return list.prefix + std::to_string(n);
}

std::string ReadSetting(const SettingKeyList& list, int n, const std::string& file)
{
    return ReadIniString(list.section, SettingListKey(list, n), {}, file);
}

bool WriteSetting(const SettingKeyList& list, int n, std::string_view value,
                  const std::string& file)
{
    return WriteIniString(list.section, SettingListKey(list, n), value, file);
}

bool ReadIniSections(const std::string& file, int& count, std::vector<std::string>& names)
{
    count = 0;
    std::vector<std::string> found = LoadProfile(FileOrMain(file)).SectionNames();
    if (found.empty())
        return false;
    names = std::move(found);
    count = static_cast<int>(names.size());
    return true;
}

bool CopyMissingIniEntries(const std::string& fromFile, const std::string& toFile)
{
    ProfileFile from = LoadProfile(fromFile);
    bool readable = false;
    ProfileFile to = LoadProfile(toFile, &readable);
    if (!readable)
        return false;
    // A target not yet on disk counts as changed, so it is saved even when the source adds no key.
    bool changed = !FileExists(toFile);
    for (const std::string& section : from.SectionNames())
        for (const std::string& key : from.KeyNames(section))
            if (!to.Has(section, key)) {
                to.Set(section, key, from.Get(section, key));
                changed = true;
            }
    return !changed || SaveProfile(to);
}

void SaveIniValueList(std::string_view section, std::string_view prefix,
                      const std::vector<double>& values)
{
    bool readable = false;
    ProfileFile profile = LoadProfile(MainSettingsFile, &readable);
    if (!readable)
        return;
    // Numbers follow the position, not the count of stored values: {5, -999, 7} writes prefix + 1
    // and prefix + 3 and leaves prefix + 2 alone.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != kEmptyListValue)
            profile.Set(section, std::string(prefix) + std::to_string(i + 1),
                        IniNumberText(values[i]));
    SaveProfile(profile);
}

void SaveIniTextList(std::string_view section, std::string_view prefix,
                     const std::vector<std::string>& texts)
{
    bool readable = false;
    ProfileFile profile = LoadProfile(MainSettingsFile, &readable);
    if (!readable)
        return;
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty())
            profile.Set(section, std::string(prefix) + std::to_string(i + 1), texts[i]);
    SaveProfile(profile);
}

void LoadIniValueList(std::string_view section, std::string_view prefix,
                      std::vector<double>& values)
{
    ProfileFile profile = LoadProfile(MainSettingsFile);
    // The caller's size decides how many keys are read. Each element is overwritten, with -999
    // where the key is missing.
    for (size_t i = 0; i < values.size(); ++i) {
        std::string key = std::string(prefix) + std::to_string(i + 1);
        values[i] = profile.Has(section, key) ? IniNumberFromText(profile.Get(section, key))
                                              : kEmptyListValue;
    }
}

void LoadIniTextList(std::string_view section, std::string_view prefix,
                     std::vector<std::string>& texts)
{
    ProfileFile profile = LoadProfile(MainSettingsFile);
    // As with the values, the caller sizes the vector beforehand; entries stored beyond that size
    // are not read.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] =
            TrimBlanksAndTabs(profile.Get(section, std::string(prefix) + std::to_string(i + 1)));
}

namespace {

// The list keeps its length, so it must be filled with placeholders first; an empty one returns
// false.
template <typename T> bool PushRecent(const T& value, std::vector<T>& list)
{
    if (list.empty() || list.front() == value)
        return false;
    auto found = std::find(list.begin(), list.end(), value);
    // Shifting starts at the old copy, or at the last entry for a new value. {a, b, c} becomes {c,
    // a, b} on pushing c and {d, a, b} on pushing d.
    size_t from = found == list.end() ? list.size() - 1 : static_cast<size_t>(found - list.begin());
    // Runs from the back, so each entry is copied before it is overwritten.
    for (size_t i = from; i >= 1; --i)
        list[i] = list[i - 1];
    list[0] = value;
    return true;
}

} // namespace

bool PushRecentNumber(double value, std::vector<double>& list)
{
    return PushRecent(value, list);
}

bool PushRecentText(const std::string& text, std::vector<std::string>& list)
{
    return PushRecent(text, list);
}

// Both are "" before the folder table is built; the accesses below then read
// defaults and write nothing (an empty name would mean the main settings file).
std::string FormSettingsFile()
{
    // The name is appended directly, so the folder entry has to end with a separator.
    return FolderPaths[fpSettings].empty() ? std::string()
                                           : FolderPaths[fpSettings] + "ZNSettings.ini";
}

std::string DesktopSettingsFile()
{
    return FolderPaths[fpAppDataLocal].empty() ? std::string()
                                               : FolderPaths[fpAppDataLocal] + "ZNDesktop.ini";
}

bool WriteFormSettingString(std::string_view form, std::string_view key, std::string_view value,
                            std::string_view suffix)
{
    const std::string file = FormSettingsFile();
    return !file.empty() && WriteIniString(FormSection(form, suffix), key, value, file);
}

bool WriteFormSettingValue(std::string_view form, std::string_view key, double value,
                           std::string_view suffix)
{
    const std::string file = FormSettingsFile();
    return !file.empty() && WriteIniValue(FormSection(form, suffix), key, value, file);
}

std::string ReadFormSettingString(std::string_view form, std::string_view key,
                                  std::string_view fallback, std::string_view suffix)
{
    const std::string file = FormSettingsFile();
    // Without a file the fallback comes back as given; ReadIniString would trim it.
    return file.empty() ? std::string(fallback)
                        : ReadIniString(FormSection(form, suffix), key, fallback, file);
}

double ReadFormSettingValue(std::string_view form, std::string_view key, std::string_view suffix,
                            double fallback)
{
    const std::string file = FormSettingsFile();
    return file.empty() ? fallback : ReadIniValue(FormSection(form, suffix), key, fallback, file);
}

bool SaveFormPlacement(std::string_view form, const FormPlacement& current, bool sizable,
                       std::string_view suffix)
{
    if (current.state == 1)
        return true;
    bool readable = false;
    ProfileFile profile = LoadProfile(DesktopSettingsFile(), &readable);
    if (!readable)
        return false;
    std::string section = FormSection(form, suffix);
    // Position and size from an earlier normal save stay in the section, so RestoreFormPlacement
    // can return them along with state 2.
    if (current.state == 2) {
        profile.Set(section, "State", "2");
    } else {
        profile.Set(section, "State", "0");
        profile.Set(section, "Left", IniNumberText(current.left));
        profile.Set(section, "Top", IniNumberText(current.top));
        if (sizable) {
            profile.Set(section, "Width", IniNumberText(current.width));
            profile.Set(section, "Height", IniNumberText(current.height));
        }
    }
    return SaveProfile(profile);
}

FormPlacement RestoreFormPlacement(std::string_view form, std::string_view suffix, int defaultState,
                                   const FormPlacement& current, bool sizable, double screenWidth,
                                   double screenHeight, int monitorCount)
{
    ProfileFile profile = LoadProfile(DesktopSettingsFile());
    std::string section = FormSection(form, suffix);
    auto value = [&](const char* key, double fallback) {
        return profile.Has(section, key) ? IniNumberFromText(profile.Get(section, key)) : fallback;
    };
    FormPlacement result = current;
    // A window that is not sizable gets state 0 whatever is stored.
    result.state = sizable ? static_cast<int>(value("State", defaultState)) : 0;
    if (result.state == 1)
        return result;

    // -1 stands for "not stored". Both must be -1 for the window to be centred both ways.
    result.left = value("Left", -1);
    result.top = value("Top", -1);
    if (sizable) {
        result.width = value("Width", current.width);
        result.height = value("Height", current.height);
    }
    // The difference is rounded to a whole number, then halved towards zero.
    auto centred = [](double screen, double size) {
        // Screen 19200 and size 7501 give 11699, halved to 5849. A window 301 larger than the
        // screen gives -150.
        const auto whole = static_cast<long long>(std::nearbyint(screen - size));
        const long long halved = whole / 2;
        return static_cast<double>(halved);
    };
    if (result.left == -1 && result.top == -1) {
        // Uses the size settled above, so width and height have to be read first.
        result.left = centred(screenWidth, result.width);
        result.top = centred(screenHeight, result.height);
    } else if (monitorCount == 1 && (result.left < 0 || result.left > screenWidth)) {
        // With several monitors such a position may lie on another screen and is kept.
        result.left = centred(screenWidth, result.width);
    }
    return result;
}

ZN_PROGRAM_STATE_RESET(kResetCore + 3, MainSettingsFile, [] { MainSettingsFile.clear(); });

} // namespace zn
