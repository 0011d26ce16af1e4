// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/helper_libs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/build_info.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/seam.h"

namespace zn {

// Answers registry, speech, download and file-version calls with local means. Registry values live
// in one ini file: SetRegValue and GetRegValue build the same section name, and Registry64 puts a
// root's name in front before reading through GetRegValue. Speech and download calls go to the
// service that g_speech or g_download currently holds, with NoSpeech and NoDownloads giving the
// failure answers until one is installed.
const char* const kServiceNotAvailable = "This service is not available on this system.";

namespace {

// Until a subsystem installs its service: not available.
class NoSpeech : public SpeechService {
  public:
    bool Available() override { return false; }
    int16_t Speak(const std::string&) override { return -1; }
    void Stop() override {}
};

class NoDownloads : public DownloadService {
  public:
    bool GetFile(const std::string&, const std::string&, const ProgressCallback&,
                 std::string& error) override
    {
        error = kServiceNotAvailable;
        return false;
    }
};

Seam<SpeechService, NoSpeech> g_speech;
Seam<DownloadService, NoDownloads> g_download;

std::string RegistrySection(const std::string& keyPath, const std::string& subkey)
{
    // An empty subkey adds no backslash, so "Software\A" with subkey "B" and "Software\A\B" with
    // none name the same section. Registry64 relies on this, as it passes the whole path as the
    // key path.
    return subkey.empty() ? keyPath : keyPath + "\\" + subkey;
}

} // namespace

void GetShortFileName(const std::string& path, std::string& buffer)
{
    buffer = path;
}

std::string RegistryFilePath()
{
    return SpecialFolderPath(SpecialFolder::RoamingAppData) + "Kelvane/Zenthra/v9/Registry.ini";
}

bool SetRegValue(const std::string& keyPath, const std::string& subkey,
                 const std::string& valueName, const std::string& text)
{
    std::error_code ec;
    // The error_code form keeps a failed creation from throwing; the result then rests on Load and
    // Save.
    std::filesystem::create_directories(FolderOf(RegistryFilePath()), ec);
    ProfileFile file(RegistryFilePath());
    if (!file.Load())
        return false; // a file we cannot read is never replaced by one value
    file.Set(RegistrySection(keyPath, subkey), valueName, text);
    return file.Save();
}

std::string GetRegValue(const std::string& keyPath, const std::string& subkey,
                        const std::string& valueName, const std::string& fallback)
{
    return ReadProfileString(RegistryFilePath(), RegistrySection(keyPath, subkey), valueName,
                             fallback);
}

std::string Registry64::GetRegVal(std::uint32_t rootKey, const std::string& keyPath,
                                  const std::string& valueName) const
{
    std::string section;
    switch (rootKey) {
    case kCurrentUser:
        section = keyPath;
        break;
    case kLocalMachine:
        section = "HKEY_LOCAL_MACHINE\\" + keyPath;
        break;
    case kClassesRoot:
        section = "HKEY_CLASSES_ROOT\\" + keyPath;
        break;
    case kUsers:
        section = "HKEY_USERS\\" + keyPath;
        break;
    default:
        return {};
    }
    if (keyPath.empty() || valueName.empty())
        return {};
    std::string text = GetRegValue(section, "", valueName);
    // Without a NUL, find gives npos, which erase would reject with an exception; min turns it
    // into size(), where nothing is erased.
    text.erase(std::min(text.find('\0'), text.size()));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For "  ab " first is 2 and the last non-blank is 3, so two characters are kept. Text of
    // blanks alone has already returned above.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ReadRegValue(std::uint32_t rootKey, const std::string& keyPath,
                         const std::string& valueName)
{
    static const Registry64 registry;
    return registry.GetRegVal(rootKey, keyPath, valueName);
}

void InstallSpeechService(std::shared_ptr<SpeechService> service)
{
    g_speech.Install(std::move(service));
}
void InstallDownloadService(std::shared_ptr<DownloadService> service)
{
    g_download.Install(std::move(service));
}

int SpeechInit()
{
    return g_speech.Current().Available() ? 1 : 0;
}

int16_t SpeakText(const std::string& text)
{
    return g_speech.Current().Speak(text);
}

void StopSpeaking()
{
    g_speech.Current().Stop();
}

bool GetInternetFile(const std::string& address, const std::string& localFile,
                     const ProgressCallback& progress, std::string* error)
{
    // A service that fails without setting a message leaves this text for the caller.
    std::string message = kServiceNotAvailable;
    bool ok = g_download.Current().GetFile(address, localFile, progress, message);
    if (!ok && error)
        *error = message;
    return ok;
}

bool GetFileVersion(const std::string& path, int32_t& major, int32_t& minor, int32_t& build,
                    int32_t& revision)
{
    // Cleared first, so each early return leaves four zeros; build keeps its zero on success too.
    major = minor = build = revision = 0;
    std::error_code error;
    // The running program, however the path names it (a link, a relative
    // path): an installed copy elsewhere may be another version.
    if (path.empty() || !std::filesystem::equivalent(path, "/proc/self/exe", error) || error)
        return false;
    // Parsed into locals so that a text with fewer than three numbers changes none of the results.
    // "9.2.14" gives major 9, minor 2, build 0 and revision 14.
    int a = 0, b = 0, c = 0;
    if (std::sscanf(BuiltVersionText(), "%d.%d.%d", &a, &b, &c) != 3)
        return false;
    major = a;
    minor = b;
    revision = c;
    return true;
}

} // namespace zn
