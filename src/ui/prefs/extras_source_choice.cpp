// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/extras_source_choice.h"

#include "core/settings/file_kinds.h"
#include "ui/prefs/extras_model.h"

namespace zn {

// Uses the program's own setting as the return channel of the window: setting and selection state
// are copied beforehand and put back afterwards, so the choice survives only in the returned
// string.
std::string AskExtrasSourceFile(int kind, const std::string& current)
{
    std::string& setting = ExtrasSourceFileSetting(kind);
    const std::string saved = setting;
    const FileSelectionStateData state = FileSelectionState;
    ShowFileSelectForm("frmExtras", ExtrasSourceFileKind(kind), current, 0);
    const std::string chosen = setting;
    setting = saved;
    FileSelectionState = state;
    return chosen;
}

} // namespace zn
