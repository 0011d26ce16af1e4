// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zn {

// The shape of 16-bit PCM samples: frames per second and channels per
// frame. Times and sizes are worked in 64 bits, so that a recording past
// 2 GB of samples keeps its length.
struct PcmShape {
    int sampleRate = 44100;
    int channels = 1;

    std::int64_t BytesPerSecond() const;
    // The bytes before `ms`, cut to a whole frame.
    std::int64_t BytesFor(std::int32_t ms) const;
    // The milliseconds `bytes` last, at most INT32_MAX.
    std::int32_t MsFor(std::int64_t bytes) const;
};

// Reads a WAV file's samples as 16-bit PCM, handing them on in chunks, and
// takes its shape. False when there is no file to read (a new recording).
bool ReadWaveFile(const std::string& path, PcmShape& shape,
                  const std::function<void(const char* bytes, std::int64_t size)>& append);

// Writes 16-bit PCM samples as a WAV file readable only by the user, through
// a temporary file renamed over `path`; `next` gives the samples in chunks
// of at most the size asked for, and an empty chunk at the end. False with
// the reason when the file could not be written.
bool WriteWaveFile(const std::string& path, const PcmShape& shape,
                   const std::function<std::string(std::size_t maxBytes)>& next,
                   std::string& error);

} // namespace zn
