// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/first_run_questions.h"

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/messages.h"
#include "net/news/lumora_options.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/main/main_window_model.h"

namespace zn {

// Puts up to three yes/no questions in a fixed order, update, import and news, and runs the
// matching menu command through the hooks before the next one is asked. The stored first-run mark
// decides whether anything is asked at all.
void AskFirstRunQuestions(const FirstRunHooks& hooks)
{
    if (ReadSettingValue(kFirstRunKey) == 0)
        return;
    hooks.pumpEvents();
    const int days = static_cast<int>(ReadSettingValue(kFirstUpdateCheckDaysKey));
    const long long age = hooks.programAgeDays();
    // The age test comes first, so the message box appears only when the question is due.
    if (UpdateQuestionDue(age, days) &&
        ShowMessage(kUpdateQuestion, msg::YesNo | msg::Question, kUpdateQuestionTitle) == msg::Yes)
        hooks.runCommand("HelpCheckUpdate");
    // Earlier versions kept their settings in the machine-wide folder.
    const std::string folder = SystemSettingsFolder();
    const bool earlier = EarlierVersionFound([&folder](const std::string& file) {
        // Each file name is looked up regardless of letter case, for file systems that tell cases
        // apart.
        return ReadSetting(kSystemDataPathKey, ResolveCaseInsensitive(folder + file));
    });
    if (earlier) {
        hooks.repaint();
        if (ShowMessage(kImportQuestion, msg::YesNo | msg::Question, kImportQuestionTitle) ==
            msg::Yes)
            hooks.runCommand("UtilImport");
    }
    // The offer below stands in for this run's automatic check.
    LumoraAutoCheck = false;
    if (ShowMessage(kNewsQuestion, msg::YesNo | msg::Question, kNewsQuestionTitle) == msg::Yes) {
        hooks.repaint();
        hooks.runCommand("mnuLumora");
    }
    // Written last: a run that ends before this point asks its questions again next time.
    WriteSettingValue(kFirstRunKey, 0);
}

} // namespace zn
