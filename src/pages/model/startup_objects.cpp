// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_object_classes.h"
#include "platform/program_state.h"

namespace zn {

std::unique_ptr<PageObjectClasses> PageObjectKinds;

// Destroys the held object and leaves the pointer null until something assigns it again.
ZN_PROGRAM_STATE_RESET(kResetPages + 12, PageObjectKinds, [] { PageObjectKinds.reset(); });

} // namespace zn
