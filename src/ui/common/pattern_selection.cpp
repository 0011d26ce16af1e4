// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/pattern_selection.h"

namespace zn {

int StartPatternIndex = 1;
std::function<void(QWidget* parent)> ShowAspectPatterns;

} // namespace zn
