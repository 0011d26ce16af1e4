// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pages/wheel/wheel_design.h"

namespace zn {

struct PageSettings;

// What loading a design needs of the program settings, as one snapshot:
// the default design files of types 1..7 ("WheelFile"n, "DialFile"n, file
// names with extension), whether charts are shown as dials, and the
// "Wheels & Dials" folder (ending in '/').
struct WheelDesignOptions {
    std::array<std::string, 7> wheelFiles;
    std::array<std::string, 7> dialFiles;
    bool dialStyle = false;
    std::string folder;
};
// The design options of a settings snapshot; the dial style is the caller's
// (the main window's wheel and dial style commands).
WheelDesignOptions WheelDesignOptionsOf(const PageSettings& settings, bool dialStyle);

// Type 1..5 reads the digit itself; 6 (a small wheel) and 7 read digit 1.
int WheelDesignDigit(int type);

// The file a design of base name `name` and type is read from: name +
// ".di" (dials allowed and dial style) or ".wh" + the digit, or the default
// design of the type when the name is empty after a NUL; a name without a
// folder lies in the "Wheels & Dials" folder; a missing file falls back to
// the folder's default design of the type.
std::string WheelDesignPath(const std::string& name, int type, bool allowDial,
                            const WheelDesignOptions& options);

// Reads a design into `design`: status 0 on success, -1 on any failure (a
// file that cannot be read, a wrong version, a damaged record, a design
// whose radius or counts cannot be drawn), after the message of the reader.
// On failure `design` is left as it was. A type outside 1..7 reads digit 1.
// A design read once is kept and handed out again while its file keeps its
// size and modification time.
void LoadWheelDesign(const std::string& name, int type, WheelDesignRecord& design,
                     std::int16_t& status, bool allowDial, const WheelDesignOptions& options);

// The name and type of the last design loaded successfully, as passed.
extern std::string LoadedDesignName;
extern std::int16_t LoadedDesignType;
// Clears both and forgets the kept designs.
void ResetLoadedDesign();

} // namespace zn
