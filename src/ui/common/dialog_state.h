// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The one flag that several modal dialogs share: the opener clears it before
// it shows the dialog, any close but OK leaves it set, and the opener reads
// it afterwards.
extern bool DialogCancelled;

} // namespace zn
