#include "ui/main/main_window.h"

#include <QApplication>
#include <QThread>

#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/shell/outside_programs.h"
#include "core/shell/update_checks.h"
#include "data/places/atlas_interface.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"

// The update check of the Help menu and the updates page.

namespace zn {

namespace {

// The updates page: "Updates" of section "Support", else the update address.
std::string UpdatesPageAddress()
{
    const std::string set = ReadIniString("Support", "Updates");
    return set.empty() ? ReadSetting(kUpdateAddressKey) : set;
}

// Opens a web page in the desktop's browser; only http and https addresses.
void OpenWebPage(const std::string& address)
{
    if (!IsWebAddress(address)) {
        ShowMessage("This address is not a web page and is not opened:\r\n\r\n" + address,
                    msg::Exclamation, "Zenthra");
        return;
    }
    LaunchDocument("xdg-open", {address});
}

// The busy pointer while the update check runs; back however it ends.
class BusyPointer {
  public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void MainMenu::BuildHelpHandlers()
{
    handlers_["HelpCheckUpdate"] = [this] { HelpCheckUpdate_Click(); };
    handlers_["HelpUpdate"] = [] { OpenWebPage(UpdatesPageAddress()); };
}

void MainMenu::HelpCheckUpdate_Click()
{
    const std::string local = FolderPaths[fpSettings] + kUpdateDescriptionFile;
    const std::string remote = ReadSetting(kUpdateAddressKey) + kUpdateRemoteName;
    bool fetched = false;
    {
        BusyPointer busy;
        fetched = GetInternetFile(remote, local, [](std::int64_t, std::int64_t) {
            QApplication::processEvents();
            return true;
        });
    }
    if (!fetched) {
        if (ShowMessage("Unable to complete automatic checking for updates.\r\n\r\nWould you "
                        "like to visit the website update pages instead?",
                        msg::OKCancel | msg::Question, "Zenthra") == msg::OK)
            RunCommand("HelpUpdate");
        return;
    }
    if (ReadIniValue("Program", "NextAvailable", 0, local) != 0) {
        const int answer = ShowMessage(
            "There is a major new release available.\r\n\r\nWould you like to visit a web page "
            "giving more information?\r\n\r\nChoose YES to visit the web page.\r\nChoose NO to "
            "continue checking for updates to your existing release.\r\nChoose CANCEL to skip "
            "the update and continue working.",
            msg::YesNoCancel | msg::Question, "Zenthra");
        if (answer == msg::Yes) {
            const std::string page = ReadIniString("Program", "URL", "", local);
            OpenWebPage(page.empty() ? UpdatesPageAddress() : page);
            return;
        }
        if (answer != msg::No)
            return;
    }
    std::string url;
    const double atlasDate = NumberFromText(CurrentAtlasSession().RevisionDate);
    const bool found =
        FindProgramUpdate(local, OwnVersionNumber(), url) ||
        (atlasDate > 0 && FindAtlasUpdate(local, static_cast<std::int32_t>(atlasDate), url));
    if (!found) {
        ShowMessage("No new updates were found. Your existing copy is up to date.\r\n\r\nPlease "
                    "check again from time to time, as new updates may become available later.",
                    msg::Information, "Zenthra");
        return;
    }
    if (ShowMessage("A free program update is available.\r\n\r\nWould you like to visit the web "
                    "page from which the patch may be downloaded?\r\n\r\nClick OK to close "
                    "Zenthra and open the page in your web browser.\r\nClick CANCEL to skip the "
                    "update and continue working.",
                    msg::OKCancel | msg::Question, "Zenthra") != msg::OK)
        return;
    if (!IsWebAddress(url)) {
        OpenWebPage(url); // tells why it is not opened; the program stays
        return;
    }
    OpenWebPage(url);
    Unload(false);
    close();
}

} // namespace zn
