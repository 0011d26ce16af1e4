// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn::test {

// Puts every program-wide state that the test executable links back to its
// start value, by calling each owner's reset function: settings, the folder
// table, the update list names, the file selection, string table and language,
// vocabulary and the other tables, point weights and the point count, value
// texts, entry defaults, the chart-menu flags, and, where linked, the
// calculated chart list and its bookkeeping, aspect sets and point selections,
// the chart-position state, the fixed stars and extra-point files, the open
// chart files and listings, the place files and atlas, the page device, fonts,
// glyph and nakshatra sets, page windows, the page object catalogue and the
// other drawing state, the news options, and the windows' saving,
// place-choice, chart-view, entry and command-line models. The services that
// lower layers reach above them (settings loading, chart file creation, the
// event pump, colour schemes, chart list columns, display refresh, the page
// view, chart saving and command-line loading) go back to their do-nothing
// defaults. Messages and text questions go to whatever sink is installed; a
// test that records them installs its own. Call it in SetUp (and TearDown
// where a test leaves state behind), so that no test depends on another's
// leftovers.
void ResetProgramState();

} // namespace zn::test
