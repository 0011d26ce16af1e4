// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/progress.h"

namespace zn {

// Stand-ins for the maker's helper libraries.

// The platform has no short (8.3) names: the buffer receives the path itself.
void GetShortFileName(const std::string& path, std::string& buffer);

// Registry values of the current user live in a small ini file of ours in the
// roaming application-data folder: section = key path + "\" + subkey, key =
// value name. SetRegValue creates the file and its folder; false on failure.
std::string RegistryFilePath();
bool SetRegValue(const std::string& keyPath, const std::string& subkey,
                 const std::string& valueName, const std::string& text);
std::string GetRegValue(const std::string& keyPath, const std::string& subkey,
                        const std::string& valueName, const std::string& fallback = {});

// The program-wide registry reader. Keys of the current user are the sections
// GetRegValue reads; those of another root carry its name in front
// ("HKEY_LOCAL_MACHINE\\Software\\..."). A value comes back cut at its first
// NUL and without blanks at either end; every failure, an unknown root
// included, is the empty text.
class Registry64 {
  public:
    static constexpr std::uint32_t kClassesRoot = 0x80000000;
    static constexpr std::uint32_t kCurrentUser = 0x80000001;
    static constexpr std::uint32_t kLocalMachine = 0x80000002;
    static constexpr std::uint32_t kUsers = 0x80000003;

    std::string GetRegVal(std::uint32_t rootKey, const std::string& keyPath,
                          const std::string& valueName) const;
};

// Through the program's one reader, arguments passed on unchanged.
std::string ReadRegValue(std::uint32_t rootKey, const std::string& keyPath,
                         const std::string& valueName);

// Speech and downloads come with their subsystems, which install a
// service here. Until then each reports "not available" through its own
// failure value and never pretends success.
class SpeechService {
  public:
    virtual ~SpeechService() = default;
    virtual bool Available() = 0;
    // Starts speaking the text and returns; 0 when it is being spoken.
    virtual int16_t Speak(const std::string& text) = 0;
    // Stops what is being spoken (nothing when silent).
    virtual void Stop() = 0;
};

class DownloadService {
  public:
    virtual ~DownloadService() = default;
    // Downloads into localFile (replaced only when complete), reporting bytes
    // done of bytes in all. False with a description on failure or when the
    // progress callback asked to stop.
    virtual bool GetFile(const std::string& address, const std::string& localFile,
                         const ProgressCallback& progress, std::string& error) = 0;
};

void InstallSpeechService(std::shared_ptr<SpeechService> service);
void InstallDownloadService(std::shared_ptr<DownloadService> service);

// The library entry points. SpeechInit gives non-zero when speech is
// available; SpeakText gives the service's result, -1 when there is none.
int SpeechInit();
int16_t SpeakText(const std::string& text);
void StopSpeaking();
// True when the file was downloaded; false (error filled) otherwise, also
// when no download service is installed.
bool GetInternetFile(const std::string& address, const std::string& localFile,
                     const ProgressCallback& progress, std::string* error = nullptr);

// The four fields of a file's version, major first. Only our own executable
// carries one (the build's major.minor.revision, build field 0); any other
// file, or one that cannot be found, gives four 0s and false.
bool GetFileVersion(const std::string& path, int32_t& major, int32_t& minor, int32_t& build,
                    int32_t& revision);

// The text reported when a service is missing.
extern const char* const kServiceNotAvailable;

} // namespace zn
