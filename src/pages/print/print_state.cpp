// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/print_state.h"

#include "platform/program_state.h"

namespace zn {

// Holds the print values that windows share; the registered reset puts back the same starting
// values given here.
std::string PrintSourceName;
float PrintColourCount = 16;
bool CancelRequest = false;

ZN_PROGRAM_STATE_RESET(kResetPages + 41, PrintState, [] {
    PrintSourceName.clear();
    PrintColourCount = 16;
    CancelRequest = false;
});

} // namespace zn
