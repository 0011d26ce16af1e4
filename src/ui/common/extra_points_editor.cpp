// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/extra_points_editor.h"

namespace zn {

// Defines the hook, which starts empty; calling it before it is assigned throws
// std::bad_function_call.
std::function<void(std::int16_t formMode, const std::string& path, QWidget* parent)>
    ShowExtraPointsEditor;

} // namespace zn
