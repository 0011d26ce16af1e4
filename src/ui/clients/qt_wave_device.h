// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

#include "ui/clients/wave_device.h"

namespace zn {

// The computer's sound: the default input records, the default output
// plays. A take grows a private temporary PCM file; Save writes the whole
// recording as 16-bit WAV through a temporary file renamed over the target.
// Without sound support in the build every command reports it.
std::unique_ptr<WaveDevice> MakeSystemWaveDevice();

// Whether this build records and plays sound.
bool SoundSupported();

} // namespace zn
