// SPDX-License-Identifier: AGPL-3.0-or-later
// The tests' name for the program's own reset: every owner registers its
// reset beside its state (platform/program_state.h).
#include "support/program_state.h"

#include "platform/program_state.h"

namespace zn::test {

void ResetProgramState()
{
    zn::ResetProgramState();
}

} // namespace zn::test
