// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The outside programs that edit the file kinds the program has no window
// for: designs, pages, interpretations, Arabic parts and fixed stars.
enum class CompanionProgram { WheelDesigner, PageDesigner, InterpEditor, PartsEditor, StarEditor };

// The companion that edits a kind; false for kinds edited otherwise.
bool CompanionProgramOfKind(int16_t kind, CompanionProgram& program);

// The program's file: the system folder joined with its name.
std::string CompanionProgramPath(CompanionProgram program);

// The one argument the companion gets for a file: the folder (ending in '/')
// joined with the entry, or for the star editor the entry alone; "" starts
// it without one.
std::string CompanionArgument(CompanionProgram program, const std::string& folder,
                              const std::string& entry);

// Starts the companion with the argument (none when it is empty). A program
// that is missing or fails to start is told: "Unable to launch application."
bool StartCompanionProgram(CompanionProgram program, const std::string& argument);

} // namespace zn
