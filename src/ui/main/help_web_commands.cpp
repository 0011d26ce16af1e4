// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/help_web_commands.h"

#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/shell/outside_programs.h"
#include "core/shell/update_checks.h"
#include "core/text/scramble.h"
#include "data/places/atlas_interface.h"
#include "net/mail/support_addresses.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "ui/main/desktop_open.h"
#include "ui/main/support_mail.h"
#include "ui/net/mail_desktop.h"

// The Help menu's commands that open no window of the program: the web
// pages, the update check and the two e-mails.

namespace zn {

// Opens a web page in the desktop's browser; only http and https addresses.
void OpenWebPage(const std::string& address)
{
    // An address has to pass both tests. One that fails either is named in the message and goes no
    // further, so a caller may pass in text read from a file or a setting without testing it
    // first.
    if (!IsWebAddress(address) || !IsOpenableWebAddress(address)) {
        ShowMessage("This address is not a web page and is not opened:\r\n\r\n" + address,
                    msg::Exclamation, "Zenthra");
        return;
    }
    OpenWebPageInDesktop(address);
}

namespace {

// The pages of the maker that are not settings, kept hidden in the program
// file and made plain only when opened.
constexpr std::uint8_t kPageKey = 42;
// This text and the next two are stored scrambled with the same kPageKey. A change of the key
// means scrambling all three again, and none of them can be used before it has gone through
// UnscrambleText.
constexpr char kHiddenTwitterPage[] = "GSSORxmmSVHSSDQlBNLmJDKU@MD>DW@LOKD";
constexpr char kHiddenFacebookPage[] = "GSSORxmmVVVlE@BDANNJlBNLmFQNTORmJDKU@MDlDW@LOKD";
constexpr char kHiddenOtherProductsPage[] = "GSSORxmmVVVlJDKU@MDlDW@LOKDmOQNCTBSRlGSLK";
// A plain path that is put straight after the website address. No slash is added between the two,
// so the address has to bring its own.
constexpr char kSchoolsPage[] = "teachers/astrologyschools.html";

// Hands the mail to the desktop's mail program, or opens it as a link.
void SendHelpMail(const std::string& subject, const std::string& body, std::int16_t kind)
{
    // The recipient is worked out from `kind` and the support settings at the moment of sending,
    // so callers choose a kind and never handle an address.
    SendEmail(subject, body, "", SendHelpEmail(kind, ReadSupportSettings()));
}

// The busy pointer while the update check runs; back however it ends.
class BusyWhile {
  public:
    // Keeps a reference, not a copy, so the hooks must outlive this object. An empty busyOn or
    // busyOff is skipped.
    explicit BusyWhile(const UpdateCheckHooks& hooks) : hooks_(hooks)
    {
        if (hooks_.busyOn)
            hooks_.busyOn();
    }
    ~BusyWhile()
    {
        if (hooks_.busyOff)
            hooks_.busyOff();
    }
    // A copy would run busyOff a second time when it is destroyed.
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

  private:
    const UpdateCheckHooks& hooks_;
};

} // namespace

// The names are the control names of Help menu items with index 0, as in main_menu_table.cpp. The
// functions capture nothing and work out their address when run, not when this list is built.
// "HelpUpdate" is also run by CheckForUpdates through the runCommand hook, so renaming it means
// changing it there too.
std::vector<std::pair<const char*, std::function<void()>>> HelpWebPageCommands()
{
    return {
        {"HelpUpdate", [] { OpenWebPage(GetUpdatesAddress(ReadSupportSettings())); }},
        {"HelpTwitterSite", [] { OpenWebPage(UnscrambleText(kHiddenTwitterPage, kPageKey)); }},
        {"HelpFacebookSite", [] { OpenWebPage(UnscrambleText(kHiddenFacebookPage, kPageKey)); }},
        {"mnuHelpOtherProducts",
         [] { OpenWebPage(UnscrambleText(kHiddenOtherProductsPage, kPageKey)); }},
        {"HelpKVWebsite", [] { OpenWebPage(GetWebsiteAddress(ReadSupportSettings(), false)); }},
        {"mnuHelpAstroSchools",
         [] { OpenWebPage(GetWebsiteAddress(ReadSupportSettings(), false) + kSchoolsPage); }},
    };
}

// Any answer but OK ends here with no repaint and no mail. `repaint` is called without a test, so
// it must not be empty.
void SendSuggestionMail(const std::function<void()>& repaint)
{
    if (ShowMessage("Please note that although we cannot respond personally to suggestions, "
                    "they will be read and noted by our development team.",
                    msg::OKCancel | msg::Information, "Zenthra") != msg::OK)
        return;
    repaint();
    SendHelpMail("Suggestion", SuggestionMailText(), kSuggestionsAddress);
}

// Every answer other than Yes gives false, which the question describes as going on to the e-mail.
// Sending that mail is left to the caller.
bool SupportWantsUpdateCheck()
{
    return ShowMessage("If you have a technical problem, then it is advisable to ensure that you "
                       "have the latest available program version.\r\n\r\nWould you like to run "
                       "an automatic check to see if an update is available? (An internet "
                       "connection is required for this.)\r\n\r\nChoose YES to check for updates "
                       "now.\r\n\r\nChoose NO to proceed with obtaining technical support by "
                       "email.",
                       msg::YesNo | msg::Question, "Zenthra") == msg::Yes;
}

void SendSupportMail()
{
    std::string folders;
    FolderTableText(folders);
    std::string install;
    InstallInfoSources sources;
    sources.settingsFolder = FolderPaths[fpSettings];
    AppendInstallInfo(install, sources);
    std::string settings;
    ReadWholeTextFile(settings, MainSettingsFile);
    SendHelpMail(
        "Tech Support",
        SupportMailText(folders, DescribeSystem(DesktopSystemSources()), settings, install),
        kTechnicalSupportAddress);
}

void CheckForUpdates(const UpdateCheckHooks& hooks)
{
    // Folder and file name are joined as they are, so the folder path has to end with its
    // separator.
    const std::string local = FolderPaths[fpSettings] + kUpdateDescriptionFile;
    const std::string remote = ReadSetting(kUpdateAddressKey) + kUpdateRemoteName;
    // Stays false when the address is not https, so that case ends in the same offer of the
    // website as a failed download.
    bool fetched = false;
    // The description is fetched over https only: what it says decides which
    // page the program sends the user to.
    if (remote.rfind("https://", 0) == 0) {
        // The object needs a name: an unnamed one would be destroyed at once. It lives to the end
        // of this block, so the busy pointer is off again before any of the questions below
        // appears.
        const BusyWhile busy(hooks);
        // The two numbers passed to the callback are ignored. pumpEvents is called without a test
        // and so must be set, unlike the two busy hooks.
        fetched = GetInternetFile(remote, local, [&hooks](std::int64_t, std::int64_t) {
            hooks.pumpEvents();
            return true;
        });
    }
    if (!fetched) {
        if (ShowMessage("Unable to complete automatic checking for updates.\r\n\r\nWould you "
                        "like to visit the website update pages instead?",
                        msg::OKCancel | msg::Question, "Zenthra") == msg::OK)
            hooks.runCommand("HelpUpdate");
        return;
    }
    // The default of 0 means that a description without this entry goes straight on to the check
    // for ordinary updates.
    if (ReadIniValue("Program", "NextAvailable", 0, local) != 0) {
        const int answer = ShowMessage(
            "There is a major new release available.\r\n\r\nWould you like to visit a web page "
            "giving more information?\r\n\r\nChoose YES to visit the web page.\r\nChoose NO to "
            "continue checking for updates to your existing release.\r\nChoose CANCEL to skip "
            "the update and continue working.",
            msg::YesNoCancel | msg::Question, "Zenthra");
        if (answer == msg::Yes) {
            // A description that gives no page sends the user to the website's own address
            // instead.
            const std::string page = ReadIniString("Program", "URL", "", local);
            OpenWebPage(page.empty() ? GetWebsiteAddress(ReadSupportSettings(), false) : page);
            return;
        }
        // Only No goes on to the updates for the existing release; Cancel stops here.
        if (answer != msg::No)
            return;
    }
    std::string url;
    const double atlasDate = NumberFromText(CurrentAtlasSession().RevisionDate);
    // The program is asked about first, and the atlas only when there is no program update, so
    // `url` comes from whichever search succeeded. An atlas date that is not above 0 skips the
    // atlas search.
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
    // The normal close, which asks about charts not saved yet.
    hooks.closeProgram();
}

} // namespace zn
