// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/teacher_settings.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <optional>

#include "core/files/file_copy.h"
#include "core/files/folder_paths.h"
#include "core/files/folder_removal.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/text/text_case.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/zip_archive.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

// A teacher's working set is small: these limits refuse only archives that
// are not one.
constexpr UnzipLimits kTeacherZipLimits{20000, 1024LL * 1024 * 1024};

// Pairs an index into FolderPaths with the name that folder gets inside the zip.
struct PackedFolder {
    int folder;
    const char* name;
};
// The names become the top folders of the archive. None of them may also stand in kStudentFolders,
// or LoadTeacherSettings would refuse the archives packed here.
constexpr PackedFolder kPacked[] = {
    {fpCharts, "Charts"},
    {fpAspects, "Aspects"},
    {fpPointsColors, "Points & Colors"},
    {fpPages, "Pages"},
    {fpWheelsDials, "Wheels & Dials"},
    {fpAlmutens, "Almutens & Dignities"},
    {fpTasks, "Tasks"},
    {fpSettings, "Settings"},
};

// Folders of the student's own that a teacher's zip must not bring.
constexpr const char* kStudentFolders[] = {"Interpretations", "Maps", "Places"};

// A main-section key copied from the student's settings into the teacher's, with the value used
// when the student's file has none.
struct CarriedKey {
    const char* key;
    const char* fallback;
};
constexpr CarriedKey kCarried[] = {
    {"Place", "Adelaide"},   {"Country", "Australia"},  {"TimeZone", "ACST -9:30"},
    {"Latitude", "34°S55'"}, {"Longitude", "138°E35'"}, {"Compliments1", ""},
    {"Compliments2", ""},    {"Compliments3", ""},      {"Compliments4", ""},
    {"Compliments5", ""},    {"Compliments6", ""},
};

void Tell(const std::string& text)
{
    ShowMessage(text, msg::Exclamation, "Zenthra");
}

bool MakeOrTell(const std::string& folder)
{
    if (FolderExists(folder) || MakeFolderPath(folder))
        return true;
    Tell("Could not create temporary folder: " + folder + ".");
    return false;
}

// The error number and text are dropped: this is clearing up, and a failure here is not told to
// the user.
void RemoveQuietly(const std::string& folder)
{
    int number = 0;
    std::string text;
    RemoveFolderTree(folder, number, text);
}

std::string WithoutTrailingSlashOf(const std::string& folder)
{
    return !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// The error_code form reports a failure through the result instead of throwing; an existing target
// is replaced.
bool CopyOne(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace

std::string TeacherSettingsFolder()
{
    return TeacherBaseFolder + "Teacher/";
}

// Checks and converts in one pass: "Anna B-2" gives "Anna_B-2", while "a/b" or "a.b" is refused,
// which keeps folder separators out of the zip's path. After a refusal `safeName` can hold the
// characters accepted so far, so use it only when the result is true.
bool TeacherZipName(const std::string& name, std::string& safeName)
{
    safeName.clear();
    for (char c : name) {
        if (c == ' ')
            c = '_';
        const auto u = static_cast<unsigned char>(c);
        // isalnum depends on the locale and may accept bytes from 0x80 up, so those are refused
        // separately. The unsigned value is needed because isalnum is undefined for negative ones.
        if (!std::isalnum(u) || u >= 0x80) {
            if (c != '_' && c != '-')
                return false;
        }
        safeName += c;
    }
    return !safeName.empty();
}

// Builds a copy of the working set under the temporary folder, one subfolder for each kPacked
// entry, zips that tree and removes it again. The packing folder is removed on success and on
// failure alike once it has been made. `safeName` goes into the path unchecked, so it should come
// from TeacherZipName.
bool PackTeacherSettings(const std::string& safeName, const std::vector<std::string>& chartFiles,
                         std::string& zipPath)
{
    const std::string packing = FolderPaths[fpTemporary] + "Teacher/";
    // Leftovers of an earlier run would be packed with this one.
    RemoveQuietly(packing);
    if (!MakeOrTell(packing))
        return false;
    for (const PackedFolder& p : kPacked) {
        const std::string to = packing + p.name + "/";
        if (!MakeOrTell(to)) {
            RemoveQuietly(packing);
            return false;
        }
        const std::string from = FolderPaths[p.folder];
        std::int32_t copied = 0;
        if (p.folder == fpCharts) {
            for (const std::string& name : chartFiles)
                if (name.find('/') == std::string::npos)
                    CopyOne(from + name, to + name);
        } else if (p.folder == fpPages) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(from, ec)) {
                const std::string name = e.path().filename().string();
                // Pages whose names begin with "Art_" stay out. The length test comes before
                // substr, which would throw if the start lay beyond the end, and it also drops a
                // file named just ".pag". "Main.PAG" is taken, "Art_1.pag" is not.
                if (e.is_regular_file() && name.rfind("Art_", 0) != 0 && name.size() > 4 &&
                    LowerCaseAscii(name.substr(name.size() - 4)) == ".pag")
                    CopyOne(e.path().string(), to + name);
            }
            CopyMatchingFiles(from, to, "*.ini", efSkip, copied);
        } else {
            CopyMatchingFiles(from, to, "*.*", efSkip, copied);
        }
    }
    zipPath = TeacherBaseFolder + safeName + ".zip";
    std::string error;
    // The packing folder goes whether or not the zip succeeded; `error` already holds the reason
    // for the message below.
    const bool zipped = ZipFolder(packing, zipPath, error);
    RemoveQuietly(packing);
    if (!zipped)
        Tell("The teacher settings file could not be written: " + zipPath + "\r\n\r\n" + error);
    return zipped;
}

// Works in four steps: unpack into staging, refuse unwanted folders, add the student's files and
// default place, then rename staging to the teacher folder. Until the rename nothing exists under
// the final name, so a failure on the way leaves no half-filled teacher folder.
bool LoadTeacherSettings(const std::string& zipPath)
{
    const std::string folder = TeacherSettingsFolder();
    if (FolderExists(folder)) {
        Tell("Teacher settings are already loaded. Remove them before loading others.");
        return false;
    }
    // Unpacked beside the teacher folder (the same disk, so the final rename
    // is one step) and checked before anything is in place.
    const std::string staging = TeacherBaseFolder + "Teacher.loading/";
    // Files left in staging by an interrupted load would otherwise be mixed with this archive's
    // and renamed into place with them.
    RemoveQuietly(staging);
    std::string error;
    if (!UnzipSafely(zipPath, staging, kTeacherZipLimits, error)) {
        Tell("The teacher settings file cannot be loaded: " + zipPath + "\r\n\r\n" + error);
        return false;
    }
    std::error_code ec;
    // Only the top level of the archive is compared, in any letter case, so "maps" is refused as
    // well as "Maps". The check must come before the loop below creates these same folders in
    // staging.
    for (const auto& e : fs::directory_iterator(staging, ec))
        for (const char* own : kStudentFolders)
            if (LowerCaseAscii(e.path().filename().string()) == LowerCaseAscii(own)) {
                RemoveQuietly(staging);
                Tell("The teacher settings file cannot be loaded: " + zipPath +
                     "\r\n\r\nIt holds a folder \"" + own + "\" of its own.");
                return false;
            }
    std::int32_t copied = 0;
    for (const char* own : kStudentFolders)
        MakeFolderPath(staging + own + "/");
    CopyMatchingFiles(FolderPaths[fpInterpretations], staging + "Interpretations/", "*.*", efSkip,
                      copied);
    CopyMatchingFiles(FolderPaths[fpMaps], staging + "Maps/", "*.*", efSkip, copied);
    // The Charts folder can also come with the archive, so the student's charts are added to the
    // teacher's here instead of filling an empty folder.
    CopyMatchingFiles(FolderPaths[fpCharts], staging + "Charts/", "*.*", efSkip, copied);
    CopyMatchingFiles(FolderPaths[fpSettings], staging + "Settings/", "Vorrel4.ini", efOverwrite,
                      copied);
    // A file that is not there is no error for remove, and `ec` is not looked at here; the rename
    // below sets it afresh.
    for (const char* gone : {"Birthday.ini", "kvznlink.ini", "kvznupdt.ini", "kvznuser.ini"})
        fs::remove(staging + "Settings/" + gone, ec);
    const std::string student = FolderPaths[fpSettings] + kSettingsFileName;
    const std::string teacher = staging + "Settings/" + kSettingsFileName;
    {
        // The braces end the batch before the rename, because the file written lies in staging and
        // that path is gone afterwards. A student's file without "Place", for example, gives the
        // teacher's copy "Adelaide".
        const SettingsWriteBatch batch;
        for (const CarriedKey& k : kCarried)
            WriteIniString(kMainSection, k.key,
                           ReadIniString(kMainSection, k.key, k.fallback, student), teacher);
    }
    // Both paths lose their closing slash so that they name the folders themselves.
    fs::rename(WithoutTrailingSlashOf(staging), WithoutTrailingSlashOf(folder), ec);
    if (ec) {
        RemoveQuietly(staging);
        Tell("The teacher settings could not be put in place: " + folder + "\r\n\r\n" +
             ec.message());
        return false;
    }
    return true;
}

bool RemoveTeacherSettings()
{
    // The switch is turned off before the deletion, so a removal that fails halfway does not leave
    // the setting on. The folder table in memory is not changed here; UseTeacherFolders(false)
    // restores it.
    WriteIniString(kMainSection, "UseTeacherSettings", "0");
    int number = 0;
    std::string text;
    return RemoveFolderTree(TeacherSettingsFolder(), number, text);
}

namespace {

// The user's own folder table while the teacher's is in use.
std::optional<std::array<std::string, kFolderCount>> g_ownFolders;

} // namespace

// A program state reset drops the kept table without copying it back into FolderPaths.
ZN_PROGRAM_STATE_RESET(kResetCore + 21, TeacherFolders, [] { g_ownFolders.reset(); });

// g_ownFolders is both the kept table and the record of the state: it holds a value just while the
// teacher's folders are in use. Without that test a second switch-on would save the teacher's
// table as the user's own.
void UseTeacherFolders(bool teacher)
{
    if (teacher && !g_ownFolders) {
        g_ownFolders = FolderPaths;
        const std::string folder = TeacherSettingsFolder();
        FolderPaths[fpUserFiles] = folder;
        // SubfolderNames starts at the Charts entry, so the index is shifted: fpCharts takes name
        // 0, the next folder name 1.
        for (int i = fpCharts; i <= fpDatabases; ++i)
            FolderPaths[i] = AppendPathPart(folder + SubfolderNames[i - fpCharts], "/");
    } else if (!teacher && g_ownFolders) {
        // The whole table comes back, so a change made to any entry while the teacher's folders
        // were in use is lost.
        FolderPaths = *g_ownFolders;
        g_ownFolders.reset();
    }
}

} // namespace zn
