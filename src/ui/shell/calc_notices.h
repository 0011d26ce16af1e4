// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Notices the calculation leaves due instead of showing them mid-run (the
// polar house switch), shown through the message box once the command that
// calculated is done.
void ShowDueCalcNotices();

// Shows the due notices each time the main event loop is about to wait for
// the user: after every command, whichever window started it, and never from
// inside a run that pumps events while it works.
void WatchCalcNotices();

} // namespace zn
