// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/teacher_settings_commands.h"

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/event_pump.h"
#include "core/messages/messages.h"
#include "core/messages/user_files_wait.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/teacher_settings.h"
#include "core/text/trim.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// The wait window and the busy pointer for one long step; both go away
// however the step ends.
class TeacherWait {
  public:
    // Pending events run once after the window is shown, so it can be drawn before the caller's
    // long step holds the thread.
    explicit TeacherWait(const std::string& message)
    {
        CurrentUserFilesWait().SetBusy(true);
        CurrentUserFilesWait().ShowMessage(message);
        LetEventsRun();
    }
    // Undoes the constructor in reverse order, so the busy pointer outlasts the window.
    ~TeacherWait()
    {
        CurrentUserFilesWait().Close();
        CurrentUserFilesWait().SetBusy(false);
    }
    TeacherWait(const TeacherWait&) = delete;
    TeacherWait& operator=(const TeacherWait&) = delete;
};

} // namespace

TeacherSettingsMenuState SettleTeacherSettingsUse()
{
    TeacherSettingsMenuState state;
    const std::string folder = TeacherSettingsFolder();
    // The base folder is tested first: while it is empty, nothing counts as present, whatever path
    // TeacherSettingsFolder() gives.
    state.present = !TeacherBaseFolder.empty() && FolderExists(folder);
    if (!state.present)
        TeacherSettingsInUse = false;
    // The stored switch is cleared only when the base folder is known and the teacher folder is
    // missing from it. With an empty base folder just the switch in memory drops, and the stored
    // one keeps its value for a later run.
    if (!state.present && !TeacherBaseFolder.empty())
        WriteIniString(kMainSection, "UseTeacherSettings", "0");
    // Must come after the correction above, or the user files could be pointed at a folder that is
    // not there.
    UseTeacherFolders(TeacherSettingsInUse);
    state.inUse = TeacherSettingsInUse;
    state.useCaption =
        TeacherSettingsInUse ? "&Teacher settings are being used" : "&User settings are being used";
    return state;
}

bool TypedTeacherZipName(const std::string& typed, std::string& safeName)
{
    // Trimming comes first, so an answer of blanks alone ends quietly like an empty one, and "
    // Class 1 " is checked as "Class 1".
    const std::string name = TrimBlanks(typed);
    if (name.empty())
        return false;
    if (!TeacherZipName(name, safeName)) {
        ShowMessage("The teacher's name may hold only letters, digits, blanks, \"_\" and \"-\".",
                    msg::Exclamation, "Zenthra");
        return false;
    }
    return true;
}

void PackTeacherSettingsWaiting(const std::string& safeName,
                                const std::vector<std::string>& chartFiles)
{
    std::string zipPath;
    bool packed = false;
    {
        // The inner block ends the wait before the message below is shown; otherwise the wait
        // window and busy pointer would still be up behind it.
        TeacherWait wait("Creating the Teacher settings file !!");
        packed = PackTeacherSettings(safeName, chartFiles, zipPath);
    }
    if (packed)
        ShowMessage("The Setting file is now ready at this location: \r\n" + zipPath,
                    msg::Exclamation, "Zenthra");
}

void LoadTeacherSettingsWaiting(const std::string& zipPath)
{
    bool loaded = false;
    {
        TeacherWait wait("Loading the Teacher settings file !!");
        loaded = LoadTeacherSettings(zipPath);
    }
    // Sets the switch alone. The user folders follow when SettleTeacherSettingsUse() next runs, so
    // the caller has to settle afterwards.
    if (loaded)
        TeacherSettingsInUse = true;
}

void RemoveTeacherSettingsCommand(const std::function<void()>& refreshMenu)
{
    // With the switch already off, a callback that settles it moves the user files away from the
    // teacher folder before that folder is deleted.
    if (TeacherSettingsInUse) {
        TeacherSettingsInUse = false;
        refreshMenu();
    }
    const bool removed = RemoveTeacherSettings();
    // Runs whether or not the removal worked, so the menu shows what is really left.
    refreshMenu();
    if (removed)
        ShowMessage("The current teacher settings have been removed.", msg::Exclamation, "Zenthra");
}

} // namespace zn
