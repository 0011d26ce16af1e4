// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace zn {

// The editor of an extra ring points file (formMode 0, ".pte") or a
// user-defined points file (1, ".ptu"), shown modally over `parent` on the
// file's full path. Installed by the main window for the file manager's
// Edit.
extern std::function<void(std::int16_t formMode, const std::string& path, QWidget* parent)>
    ShowExtraPointsEditor;

} // namespace zn
