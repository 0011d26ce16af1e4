/*
 * Settles what a start needs before the main window can work: the folder layout, the settings
 * files and a few texts and paths. Results travel through return values and the settings files;
 * HelpFilePath is the one variable defined here. Adoption of older settings has to come before
 * anything that creates the current settings file, because an existing one stops it.
 * MarkAdoptedSettings then sets the "FirstRun" switch that FirstRunCopy reads, so a copy made
 * after it is not held back by a 0 carried over from the older file.
 */
#include "core/shell/startup_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/text/text_utils.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/record_io.h"

namespace zn {

std::string HelpFilePath;

int FolderLayoutOf(const std::string& programFolder)
{
    // The marker begins and ends with a slash, so a program folder given as
    // ".../zenthra-src/program" matches only once the closing slash is added.
    const std::string folder = WithTrailingSlash(ToSlashes(programFolder));
    const std::string_view marker = kDevelopmentTreeMarker;
    // tolower is undefined for negative values, which plain char can give for bytes above 127;
    // hence the casts.
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    const bool inSourceTree = std::search(folder.begin(), folder.end(), marker.begin(),
                                          marker.end(), sameLetter) != folder.end();
    return inSourceTree ? 2 : 0;
}

int FindUpdateListNumber(const std::string& programFolder)
{
    // Counting down makes the highest number win: with lists 3 and 7 present the result is 7, from
    // "Updates97.ini". A result of 0 can mean either "Updates90.ini" or no list.
    for (int n = 9; n >= 0; --n) {
        const std::string name =
            programFolder + "User Files/Settings/Updates9" + std::to_string(n) + ".ini";
        if (DataFileExists(ResolveCaseInsensitive(name)))
            return n;
    }
    return 0;
}

bool AdoptOlderSettings(const std::string& settingsFolder)
{
    if (FileExistsCaseInsensitive(settingsFolder + "zenthra9.ini"))
        return false;
    for (const char* older : {"zenthra8.ini", "zenthra7.ini"}) {
        const std::string found = ResolveCaseInsensitive(settingsFolder + older);
        if (!FileExistsCaseInsensitive(found))
            continue;
        std::string bytes;
        // An older file that is found but cannot be read ends the adoption; the loop does not go
        // on to the next older one.
        if (!ReadWholeFile(found, bytes))
            return false;
        return WriteFileAtomically(settingsFolder + kSettingsFileName, bytes);
    }
    return false;
}

bool FirstRunCopy(const std::string& systemCopy, const std::string& userFile)
{
    if (ReadSettingValue(kFirstRunKey, userFile) == 0)
        return false;
    if (!CopyMissingIniEntries(systemCopy, userFile))
        return false;
    // The installation's data path is no setting of the user's.
    ProfileFile user(userFile);
    // Without the key there is nothing to remove, so the file is not saved a second time.
    if (!user.Has(kSystemDataPathKey.section, kSystemDataPathKey.key))
        return true;
    user.DeleteKey(kSystemDataPathKey.section, kSystemDataPathKey.key);
    return user.Save();
}

void MarkAdoptedSettings(const std::string& userFile, const std::string& programFolder)
{
    // FirstRunCopy stops only at 0, so -1 lets it run.
    WriteSettingValue(kFirstRunKey, -1, userFile);
    WriteIniString(kMainSection, "MainBackGraphicFile", programFolder + "ZN9Back.svg", userFile);
}

std::string LastSessionBeginText(const LocalTime& now)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Midnight and noon both leave remainder 0 and show as 12.
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    char text[64];
    // Month 3 gives (3 + 11) % 12 = 2, which is "Mar".
    std::snprintf(text, sizeof text, "%d-%s-%04d %d:%02d:%02d %s", now.day,
                  months[(now.month + 11) % 12], now.year, hour12, now.minute, now.second,
                  now.hour < 12 ? "am" : "pm");
    return text;
}

std::string RepairFailureText(int code)
{
    std::string text;
    switch (code) {
    case 1:
        text = "The Zenthra User Files folder cannot be found, ";
        break;
    case 2:
        text = "A key in the INI file could not be extracted, ";
        break;
    default:
        text = "A problem was detected in the 'auto repair' feature, ";
        break;
    }
    return text + "contact Zenthra technical support.";
}

std::string EphemerisMissingText()
{
    std::string text = "Swiss Ephemeris files missing, contact Zenthra technical support.";
    const char* variable = std::getenv("SE_EPHE_PATH");
    // The null test has to come first: an unset variable gives no text to strip.
    if (variable && !StripAtNull(variable).empty())
        text += "\r\n\r\nEnvironment variable SE_EPHE_PATH detected!\r\n"
                "This variable is most likely set incorrectly.";
    return text;
}

std::string SabianDateText(const LocalTime& day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%d", day.year, day.month, day.day);
    return text;
}

bool SabianPopupDue(bool popupOn, const std::string& lastPopupDate, const LocalTime& today)
{
    // The dates are compared as text, so the stored one must have exactly the form SabianDateText
    // writes, with the day unpadded: "2026/03/5" equals 5 March, "2026/03/05" does not. An empty
    // stored date counts as due.
    return popupOn && lastPopupDate != SabianDateText(today);
}

std::string StartupTaskPath(const std::string& autoFile, const std::string& tasksFolder)
{
    if (autoFile.empty())
        return {};
    // The two parts are joined as they stand, so `tasksFolder` must end in a slash.
    if (FolderPathOf(autoFile).empty())
        return tasksFolder + autoFile;
    return ToSlashes(autoFile);
}

bool WriteVersionMark()
{
    return WriteSettingValue(kVersionMarkKey, kVersionMark, MainSettingsFile);
}

} // namespace zn
