// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zn {

// What a search that lists moments says when it finds nothing to list: the
// caller shows it through the one message box. Empty text: nothing to say.
struct SearchMessage {
    std::string text;
    int style = 0; // msg:: buttons and icon
    std::string title;
    bool empty() const { return text.empty(); }
};

// What a run of the special-chart searches made: the slots of the new
// charts in order (named charts, not slots, so that Qt's keywords do not
// touch the windows that read it), and how it ended.
struct SpecialChartRun {
    std::vector<int> charts;
    bool failed = false;    // the message (when not empty) tells why
    bool cancelled = false; // the user cancelled; no message
    SearchMessage message;
};

// The caller's part of each new chart, called as soon as it is made: retain
// it, list it, save it when AutoSave is on.
using SpecialChartKeep = std::function<void(int chartSlot)>;

} // namespace zn
