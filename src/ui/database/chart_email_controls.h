// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The controls of "Email Charts", in the order they are made (their tab
// order); the dialog lays them out itself. The file formats go down their
// frame; the comment and event boxes of the attachment and of the mail's
// text, and the text box, are in the options frame; the rest below it.
std::span<const ControlCell> EmailFormatChoices();
std::span<const ControlCell> EmailContentBoxes();
std::span<const ControlCell> EmailDialogFoot();

} // namespace zn
