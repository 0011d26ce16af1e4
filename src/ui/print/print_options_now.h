#pragma once

#include "pages/print/print_routines.h"

namespace zn {

// The print options as the settings and the font manager stand now.
PrintOptions PrintOptionsNow();

} // namespace zn
