// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/wave_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#ifdef ZN_HAVE_MULTIMEDIA
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zn {

// Converts between times and byte counts of 16-bit PCM, and reads and writes such samples as WAV
// files through libsndfile. Samples pass in chunks through the caller's callbacks, so neither
// direction holds a whole recording here. Writing goes to a temporary file first and touches the
// target path only once everything has succeeded. A build without ZN_HAVE_MULTIMEDIA gets versions
// of both file functions that just return false.
std::int64_t PcmShape::BytesPerSecond() const
{
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(sampleRate) * channels * 2);
}

// Rounds down to a frame boundary so that a cut never splits the channels of a frame. At 44100 Hz
// stereo, 3 ms is 529 bytes, which becomes 528, or 132 frames of 4 bytes.
std::int64_t PcmShape::BytesFor(std::int32_t ms) const
{
    const std::int64_t frameBytes = static_cast<std::int64_t>(channels) * 2;
    const std::int64_t bytes = static_cast<std::int64_t>(ms) * BytesPerSecond() / 1000;
    return bytes - bytes % std::max<std::int64_t>(1, frameBytes);
}

std::int32_t PcmShape::MsFor(std::int64_t bytes) const
{
    // BytesPerSecond is at least 1, so a shape with a zero rate or no channels does not divide by
    // zero here.
    const std::int64_t ms = bytes * 1000 / BytesPerSecond();
    return static_cast<std::int32_t>(std::min<std::int64_t>(ms, INT32_MAX));
}

#ifdef ZN_HAVE_MULTIMEDIA

// When the file cannot be opened, `shape` keeps its values and `append` is not called. The pointer
// given to `append` is good only during that call, because the next read fills the same buffer.
bool ReadWaveFile(const std::string& path, PcmShape& shape,
                  const std::function<void(const char* bytes, std::int64_t size)>& append)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    shape.sampleRate = info.samplerate;
    shape.channels = info.channels;
    std::vector<short> frames(4096 * static_cast<size_t>(std::max(1, info.channels)));
    sf_count_t read = 0;
    // libsndfile counts in frames here, so the byte size is frames times channels times 2.
    while ((read = sf_readf_short(file, frames.data(), 4096)) > 0)
        append(reinterpret_cast<const char*>(frames.data()),
               static_cast<std::int64_t>(read) * info.channels * 2);
    sf_close(file);
    return true;
}

bool WriteWaveFile(const std::string& path, const PcmShape& shape,
                   const std::function<std::string(std::size_t maxBytes)>& next, std::string& error)
{
    // The temporary file stands in the same directory as the target, so the rename below can
    // replace the target in one step.
    const std::string temporary = path + ".saving";
    SF_INFO info{};
    info.samplerate = shape.sampleRate;
    info.channels = shape.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The mask keeps group and others out from the moment the file is created. It applies to the
    // whole process, so it is put back right after the open.
    const mode_t old = ::umask(077);
    SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
    ::umask(old);
    if (!file) {
        // A failed open gives no handle, and libsndfile reports its reason through the null one.
        error = sf_strerror(nullptr);
        return false;
    }
    bool ok = true;
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(info.channels);
    while (ok) {
        // Asks for a multiple of the frame size: with 6 channels a frame is 12 bytes, so the
        // request is 65532 instead of 65536.
        const std::string chunk = next(65536 - 65536 % frameBytes);
        if (chunk.empty())
            break;
        const auto frames = static_cast<sf_count_t>(chunk.size() / frameBytes);
        ok = sf_writef_short(file, reinterpret_cast<const short*>(chunk.data()), frames) == frames;
    }
    if (!ok)
        error = sf_strerror(file);
    // Closing completes the WAV header, so it can fail too. The file is closed in either case, but
    // an earlier write error keeps its own message.
    if (sf_close(file) != 0 && ok) {
        ok = false;
        error = "the file could not be completed";
    }
    ::chmod(temporary.c_str(), 0600);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = "the file could not be put in place";
    }
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

#else

// Without sound support there is no WAV reader: every file is a new
// recording, and nothing is written.
bool ReadWaveFile(const std::string& /*path*/, PcmShape& /*shape*/,
                  const std::function<void(const char* bytes, std::int64_t size)>& /*append*/)
{
    return false;
}

bool WriteWaveFile(const std::string& /*path*/, const PcmShape& /*shape*/,
                   const std::function<std::string(std::size_t maxBytes)>& /*next*/,
                   std::string& error)
{
    error = "this build has no sound support (Qt Multimedia and libsndfile)";
    return false;
}

#endif

} // namespace zn
