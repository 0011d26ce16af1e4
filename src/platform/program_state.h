// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Program-wide state (the settings, the folder table, the chart list, the
// fonts, the windows' models, ...) is defined in the folder that owns it, and
// so is its reset: each owner registers the function that puts its state
// back to its start value, beside the definition, with
//
//     ZN_PROGRAM_STATE_RESET(kResetCore + 2, FolderPaths, ResetFolderPaths);
//
// ResetProgramState then runs every reset linked into the program: the
// program once at start-up, the tests before and after each test, so that no
// test depends on another's leftovers and every one starts from the state the
// program starts from.

namespace zn {

// Where a reset runs: the windows' state first, then each layer down to
// core, so that what a higher layer holds (an open chart file, an installed
// service) is let go before the tables under it are cleared. Within a layer a
// reset runs at its step (kResetCore + n), then by name.
enum ResetOrder : int {
    kResetUi = 1000,
    kResetNet = 2000,
    kResetReports = 3000,
    kResetPages = 4000,
    kResetData = 5000,
    kResetCalc = 6000,
    kResetCore = 7000,
};

// Registers one owner's reset; true, so that it can initialise a constant.
bool RegisterProgramStateReset(int order, const char* name, void (*reset)());

// Runs every registered reset in order.
void ResetProgramState();

} // namespace zn

// Registers `reset` (a function or a lambda without captures) at static
// initialisation of the file that defines the state.
#define ZN_PROGRAM_STATE_RESET(order, name, ...)                                                   \
    [[maybe_unused]] static const bool zn_reset_registered_##name =                                \
        ::zn::RegisterProgramStateReset(order, #name, __VA_ARGS__)
