// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/news/lumora_check.h"

#include <cmath>
#include <limits>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "net/news/lumora_links.h"
#include "net/news/lumora_options.h"
#include "net/transfer/http_get.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/profile.h"

namespace zn {

namespace {

constexpr char kServiceName[] = "Lumora";

std::string UserFile()
{
    return FolderPaths[fpSettings] + kNewsSettingsFileName;
}

// A number of our ini files; anything that is no 32-bit number reads as 0.
std::int32_t IniNumber(const std::string& text)
{
    const double v = Fix(ValOr(text, 0));
    return v >= std::numeric_limits<std::int32_t>::min() &&
                   v <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(v)
               : 0;
}

std::int32_t TodayNumber()
{
    const LocalTime t = CurrentClock().Today();
    return t.year * 10000 + t.month * 100 + t.day;
}

void ShowNoConnection()
{
    ShowMessage(std::string(kServiceName) +
                    " was unable to obtain updated information, as there is no connection to "
                    "the internet.\r\n\r\nIf you wish to receive the latest information, please "
                    "connect to the internet, and then choose Help / " +
                    kServiceName + ".",
                msg::Information, "Zenthra");
}

void ShowNoServer()
{
    ShowMessage(std::string(kServiceName) +
                    " was unable to obtain updated information, as no server is set for it."
                    "\r\n\r\nThe server is the key \"" +
                    kNewsServerKey.key + "\" of the section \"" + kNewsServerKey.section +
                    "\" in the settings file.",
                msg::Information, "Zenthra");
}

// Each file is checked whole before it replaces the old one: an error page, a
// captive portal's answer served with status 200 or a damaged file never
// becomes the file that every start reads.
bool FetchLumoraFile(const LumoraService& service, const std::string& name,
                     bool (*sound)(const std::string& path))
{
    const std::string base = ServerBaseAddress(service.server);
    HttpGetOptions options;
    options.transfer = service.transfer;
    options.allowPlainHttp = IsPlainHttpAddress(base);
    options.check = sound;
    std::string error;
    return HttpGet(base + kLumoraServerFolder + name, FolderPaths[fpSettings] + name, options,
                   error);
}

bool HasLinks()
{
    return !ReadProfileString(LumoraLinksFile(), "Categories", "Cat1").empty();
}

// A check's downloads let the event loop run: a timer tick or a click that
// arrives meanwhile must not start a second check over the same files and
// ask its questions in the middle of the first.
bool checkRunning = false;

class RunningCheck {
  public:
    RunningCheck() { checkRunning = true; }
    ~RunningCheck() { checkRunning = false; }
    RunningCheck(const RunningCheck&) = delete;
    RunningCheck& operator=(const RunningCheck&) = delete;
};

void RefreshFiles(bool showMessages, const LumoraService& service, bool& downloaded,
                  bool& connected);

} // namespace

std::string LumoraUpdateFile()
{
    return FolderPaths[fpSettings] + kLumoraUpdateFileName;
}

std::string LumoraLinksFile()
{
    return FolderPaths[fpSettings] + kLumoraLinksFileName;
}

bool CheckInternetConnection(bool showMessage, const LumoraService& service)
{
    if (ServerBaseAddress(service.server).empty()) {
        if (showMessage)
            ShowNoServer();
        return false;
    }
    if (InternetIsConnected(service.server, service.transfer))
        return true;
    if (showMessage)
        ShowNoConnection();
    return false;
}

namespace {

void RefreshFiles(bool showMessages, const LumoraService& service, bool& downloaded,
                  bool& connected)
{
    downloaded = false;
    connected = false;
    const bool hadLinks = DataFileExists(LumoraLinksFile());
    if (!CheckInternetConnection(showMessages, service))
        return;
    connected = true;
    if (!FetchLumoraFile(service, kLumoraUpdateFileName, &LumoraUpdateFileIsSound))
        return;
    const std::int32_t lastUpdate =
        IniNumber(ReadProfileString(LumoraUpdateFile(), "System", "LastUpdate", "0"));
    const std::int32_t lastDownload = IniNumber(
        ReadProfileString(UserFile(), kNewsLastDownloadKey.section, kNewsLastDownloadKey.key, "0"));
    if (lastUpdate > lastDownload || !hadLinks) {
        if (!CheckInternetConnection(showMessages, service))
            return;
        if (!FetchLumoraFile(service, kLumoraLinksFileName, &LumoraLinksFileIsSound))
            return;
        WriteSetting(kNewsLastDownloadKey, std::to_string(lastUpdate), UserFile());
        downloaded = true;
    }
    WriteSetting(kNewsLastCheckKey, std::to_string(TodayNumber()), UserFile());
}

} // namespace

void RefreshLumoraFiles(bool showMessages, const LumoraService& service, bool& downloaded,
                        bool& connected)
{
    downloaded = false;
    connected = false;
    if (checkRunning)
        return;
    const RunningCheck running;
    RefreshFiles(showMessages, service, downloaded, connected);
}

void ShowLumoraLinks(bool showMessages, const LumoraService& service)
{
    if (checkRunning)
        return; // the running check ends with its own answer
    const RunningCheck running;
    bool downloaded = false, connected = false;
    RefreshFiles(showMessages, service, downloaded, connected);
    if (downloaded)
        ReadLatestLumoraItem();
    if (HasLinks()) {
        if (service.displayLinks)
            service.displayLinks();
        return;
    }
    if (!connected) {
        // The refresh has already said why when messages were asked for.
        if (!showMessages)
            CheckInternetConnection(true, service);
        return;
    }
    ShowMessage(std::string(kServiceName) +
                    " was unable to obtain required information from the internet. There may be "
                    "a temporary problem with the " +
                    kServiceName + " website.\r\n\r\nPlease try again later.",
                msg::Information, "Zenthra");
}

void AutoCheckLumoraLinks(const LumoraService& service)
{
    // A check the user asked for is running: it stands for this run's.
    if (checkRunning) {
        LumoraCheckDone = true;
        return;
    }
    const RunningCheck running;
    const double today = LumoraDayNumber(TodayNumber());
    const double last = LumoraDayNumber(IniNumber(
        ReadProfileString(UserFile(), kNewsLastCheckKey.section, kNewsLastCheckKey.key, "0")));
    // A service without a server is off: no request, and no message at every
    // start about a connection nobody set up.
    if (!ServerBaseAddress(service.server).empty() &&
        std::fabs(today - last) >= LumoraAutoCheckInterval) {
        bool downloaded = false, connected = false;
        RefreshFiles(LumoraAutoCheckShowOnUpdate, service, downloaded, connected);
        if (LumoraAutoCheckShowOnUpdate && downloaded && connected &&
            ShowMessage(std::string("There are new items available in the '") + kServiceName +
                            "' list of internet links.\r\n\r\nDo you want to see them now?"
                            "\r\n\r\nIf you do not want to see them now, you can see them "
                            "later by choosing Help / " +
                            kServiceName + ".",
                        msg::YesNo | msg::Information, kServiceName) == msg::Yes &&
            service.displayLinks)
            service.displayLinks();
        ReadLatestLumoraItem();
    }
    LumoraCheckDone = true;
}

} // namespace zn
