// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/dialog_state.h"

namespace zn {

bool DialogCancelled = false;

} // namespace zn
