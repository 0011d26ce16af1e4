// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/settings/program_settings.h"

namespace zn {

// The e-mail options window without its widgets: a working copy of the
// options, what the controls show and which of them are enabled.
struct EmailOptionsView {
    // The selected format option: 0 "Zenthra v6 or higher" (format 3),
    // 1 "Zenthra v5" (format 2), 2 "Text File" (any other value).
    int SelectedFormat = 2;
    bool FormatEnabled = false;       // the frame and its three options
    bool AttachmentOptionsOn = false; // comments (0) and events (0)
    bool AttachmentEventsOn = false;  // events (0): never with format 2
    bool BodyOptionsOn = false;       // comments (1) and events (1)
};

class EmailOptionsModel {
  public:
    explicit EmailOptionsModel(const EmailOptions& options) : Options(options) {}
    EmailOptionsView View() const;
    // A click on format option 0, 1 or 2: the new format and its note.
    void FormatClicked(int index);
    // Text in body turned on or off; on shows the note on the body limit.
    void TextInBodyClicked(bool on);
    // The option that a check box of the dialog shows and sets, found by the
    // box's object name; nullptr for the text-in-body box, whose click has
    // its own rule, and for any other name.
    bool* OptionOfBox(const std::string& name);

    EmailOptions Options;
    std::string Info; // the note label
};

} // namespace zn
