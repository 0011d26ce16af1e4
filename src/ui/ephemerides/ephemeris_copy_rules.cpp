// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/ephemerides/ephemeris_copy_rules.h"

#include "calc/dynamic/dynamic_settings.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "platform/message_service.h"
#include "ui/common/copy_destination.h"
#include "ui/common/dialog_state.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/database/chart_email.h"

namespace zn {

// Carries a copy of the graphic ephemeris from the dialog's choice to its end, and decides what
// Quit does during a run. A copy code is turned into a task destination first: 1 to 5 stay, 7
// becomes 9 and 9 becomes 10, while 0 sends the copy down the mail path. The window supplies the
// copying itself through the steps, so the order of asking, copying, recording and beeping is kept
// here.
int TaskDestinationOfCopy(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return code;
    case 7:
        return 9;
    case 9:
        return 10;
    default:
        return 0;
    }
}

std::string EphemerisAttachmentEnding(int fileCode)
{
    return fileCode == 5 ? ".jpg" : fileCode == 7 ? ".gif" : ".pdf";
}

std::string EphemerisCopyFailedText(const std::string& error)
{
    return "Unable to copy the graphic ephemeris: " + error;
}

bool CancelRunOrMarkQuit(const std::function<void()>& markQuit)
{
    // The run is only asked to stop; markQuit is not called, so a cancelled run leaves no quit in
    // the task.
    if (DynamicState.DynamicRunActive) {
        DynamicCancelRequested = true;
        return false;
    }
    if (markQuit)
        markQuit();
    return true;
}

void RunEphemerisCopySend(QWidget* parent, SaveFileDialog& fileDialog,
                          const EphemerisCopySteps& steps)
{
    if (!ShowCopyOptions) {
        ShowMessage("The picture copy dialog is not in this version.", msg::Information, "Zenthra");
        return;
    }
    ShowCopyOptions(parent);
    // Cleared once read, or the flag would still be set for the next code that tests it.
    if (DialogCancelled) {
        DialogCancelled = false;
        return;
    }
    const int code = CopyDestinationCode;
    const int destination = TaskDestinationOfCopy(code);
    if (destination == 0) {
        // E-mail forms: the file form's picture, written into the private
        // mail folder and attached.
        const int fileCode = code - 1;
        // A mail code is one above its file form: 6 gives file code 5 and ".jpg", 8 gives 7 and
        // ".gif".
        const std::string attachment =
            NewMailAttachmentPath("ZNEphem", EphemerisAttachmentEnding(fileCode));
        // This text is shown when no attachment path came back, because copy is then not called
        // and cannot set a reason.
        std::string error = "the mail folder cannot be made private";
        if (attachment.empty() || !steps.copy(fileCode, attachment, error)) {
            ShowMessage(EphemerisCopyFailedText(error), msg::Exclamation, "Zenthra");
            return;
        }
        EmailPicture(attachment);
        return;
    }
    std::string path;
    // Codes 1 and 2 go on with an empty path and ask for no file name.
    if (code >= 3) {
        bool cancelled = false;
        AskImageFileName(fileDialog, code, path, cancelled, ".svg");
        if (cancelled || path.empty())
            return;
    }
    std::string error;
    if (!steps.copy(code, path, error)) {
        ShowMessage(EphemerisCopyFailedText(error), msg::Exclamation, "Zenthra");
        return;
    }
    if (steps.recordStep)
        steps.recordStep(destination);
    BeepIfSoundsOn();
}

} // namespace zn
