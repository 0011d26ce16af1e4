// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pages/print/print_routines.h"

namespace zn {

// The print options as the settings and the font manager stand now.
PrintOptions PrintOptionsNow();

} // namespace zn
