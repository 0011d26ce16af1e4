// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// Plays a wave file without waiting for it: an outside player ("paplay", else
// "aplay", the first found on PATH) is started with the path as its only
// argument; no shell is involved. Returns false when no player could be
// started (no player installed, the file is missing); the caller decides
// whether that matters.
bool StartWavePlayer(const std::string& path);

// The player command (program and leading arguments) used by StartWavePlayer.
// An empty command restores the search on PATH. Tests point it at a script.
void SetWavePlayerCommand(std::vector<std::string> command);

} // namespace zn
