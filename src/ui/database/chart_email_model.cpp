// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_email_model.h"

#include "core/records/chart_record.h"

namespace zn {

// Works the state out afresh from Options on every call, so nothing has to be kept in step when an
// option changes. It only reads: an option whose box is disabled keeps its value.
EmailOptionsView EmailOptionsModel::View() const
{
    EmailOptionsView v;
    // Whatever is neither of the two chart file formats counts as text, so the -1 that
    // FormatClicked stores comes back as index 2.
    v.SelectedFormat = Options.FileVer == ChartFileV5 ? 1 : Options.FileVer == ChartFileV67 ? 0 : 2;
    v.FormatEnabled = Options.EmailAs[0];
    v.AttachmentOptionsOn = Options.EmailAs[0];
    // With an attachment in ChartFileV5 the comments box is enabled but the events box is not;
    // with ChartFileV67 or text both are.
    v.AttachmentEventsOn = Options.EmailAs[0] && Options.FileVer != ChartFileV5;
    v.BodyOptionsOn = Options.EmailAs[1];
    return v;
}

void EmailOptionsModel::FormatClicked(int index)
{
    switch (index) {
    case 0:
        Options.FileVer = ChartFileV67;
        Info = "Zenthra v6 or higher chart files can only be read by others who already own "
               "those versions of Zenthra.";
        break;
    case 1:
        Options.FileVer = ChartFileV5;
        Info = "Zenthra v4/v5 chart files can be read by others who own Zenthra v5 or higher. "
               "However, they cannot include any life events.";
        break;
    default:
        // Any index but 0 and 1 ends here and selects text.
        Options.FileVer = -1;
        Info = "Text files can be read by anyone, including those who do not have Zenthra, but "
               "cannot be used to open charts automatically within Zenthra.";
        break;
    }
}

void EmailOptionsModel::TextInBodyClicked(bool on)
{
    Options.EmailAs[1] = on;
    // Turning the text off leaves the last note standing.
    if (on)
        Info = "There is a limit to how many charts can be included in the body of the email. "
               "If this fails to include all the charts, then you can send it as an attached "
               "text file instead.";
}

bool* EmailOptionsModel::OptionOfBox(const std::string& name)
{
    struct OptionBox {
        const char* name;
        bool* option;
    };
    // The table is built on each call because it holds addresses inside this very object; the
    // returned pointer is good only while the model lives.
    const OptionBox boxes[] = {
        {"chkAttach", &Options.EmailAs[0]},          {"chkPrompt", &Options.PromptEachTime},
        {"chkEmailComments0", &Options.Comments[0]}, {"chkEmailEvents0", &Options.Events[0]},
        {"chkEmailComments1", &Options.Comments[1]}, {"chkEmailEvents1", &Options.Events[1]},
    };
    for (const OptionBox& box : boxes)
        if (name == box.name)
            return box.option;
    return nullptr;
}

} // namespace zn
