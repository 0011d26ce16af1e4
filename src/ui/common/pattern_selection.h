// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace zn {

// The pattern the aspect pattern dialog selects when it opens: a position
// 1..AspectPatternCount of AspectPatterns; any other value selects nothing.
// The opener sets it before it shows the dialog.
extern int StartPatternIndex;

// Shows the aspect pattern dialog modally over `parent`. Installed by the
// main window.
extern std::function<void(QWidget* parent)> ShowAspectPatterns;

} // namespace zn
