// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/server_sync_model.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/event_pump.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// A report lists this many failures and counts the rest.
constexpr std::size_t kFailuresShown = 15;

// Every line starts with its own line break, so the result is appended straight to a heading, and
// an empty list gives an empty string. With 17 failures the text holds the first 15 and then "...
// and 2 more."; with exactly 15 there is no closing line.
std::string FailureLines(const std::vector<std::string>& failures)
{
    std::string text;
    for (std::size_t i = 0; i < failures.size() && i < kFailuresShown; ++i)
        text += "\r\n" + failures[i];
    if (failures.size() > kFailuresShown)
        text += "\r\n... and " + std::to_string(failures.size() - kFailuresShown) + " more.";
    return text;
}

// clear() alone only resets the length and leaves the characters in memory. The writes go through
// a volatile pointer so that the compiler cannot drop them as stores nobody reads.
void WipeText(std::string& secret)
{
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

} // namespace

ServerSyncModel::ServerSyncModel(ServerSyncHost* host) : host_(host) {}

ServerSyncModel::~ServerSyncModel()
{
    // Covers a model destroyed without Form_Unload having run.
    WipeText(Password);
}

void ServerSyncModel::Form_Load()
{
    IgnoredFolders.clear();
    std::vector<std::string> names;
    // With an error code in place of exceptions, a missing or unreadable folder simply leaves the
    // list empty.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderPaths[fpUserFiles], ec), end;
         !ec && it != end; it.increment(ec)) {
        // A separate code for the type query: an entry that cannot be examined is skipped, whereas
        // an error in ec would end the loop.
        std::error_code ignored;
        if (it->is_directory(ignored))
            names.push_back(it->path().filename().string());
    }
    // Directory iteration has no defined order. The sort compares bytes, so "Zoo" comes before
    // "apple".
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        IgnoredFolders.push_back({n, false});
    Server = ReadSetting(kQuellboxServerKey);
    Login = ReadSetting(kQuellboxLoginKey);
    WipeText(Password);
    session_.reset();
}

void ServerSyncModel::Form_Unload()
{
    StopRequested = true;
    session_.reset();
    // An emptied login box leaves the login stored earlier as it was.
    if (!Login.empty())
        WriteSetting(kQuellboxLoginKey, Login);
    WipeText(Password);
}

std::string ServerSyncModel::UserFilesLabel() const
{
    return "Your local Zenthra User Files folder is: " + FolderPaths[fpUserFiles];
}

std::string ServerSyncModel::SwissEphLabel() const
{
    return "Your local Swiss Ephemeris folder is: " + FolderPaths[fpSwissEph];
}

std::vector<std::string> ServerSyncModel::IgnoredFolderText() const
{
    std::vector<std::string> out;
    for (const IgnoredFolderItem& item : IgnoredFolders)
        if (item.ticked)
            out.push_back(item.name);
    return out;
}

void ServerSyncModel::cmdCopyAll_Click()
{
    Run(Action::UploadUser);
}

void ServerSyncModel::cmdCopySwissEPH_Click()
{
    Run(Action::UploadEph);
}

void ServerSyncModel::cmdDownloadAll_Click()
{
    Run(Action::DownloadUser);
}

void ServerSyncModel::cmdDownloadSwissEPH_Click()
{
    Run(Action::DownloadEph);
}

// The click arrives through LetEventsRun in the progress callback, so Run is still on the stack
// here. The session reads the flag through the pointer it was given in PrepareSession.
void ServerSyncModel::cmdStop_Click()
{
    if (host_)
        host_->ShowStatus("THE CONNECTION IS STOPPING...");
    StopRequested = true;
}

// Checks the input, builds or reuses the session and hands it the login. False means that the
// action must not start; the user has by then seen a message or refused the plain FTP question.
bool ServerSyncModel::PrepareSession()
{
    const std::string setting = Server;
    FtpServer server;
    std::string error;
    if (!ParseFtpServer(setting, server, error)) {
        ShowMessage(error + "\r\n\r\nEnter the backup server above; it is kept as the key \"" +
                        std::string(kQuellboxServerKey.key) + "\" of the section \"" +
                        kQuellboxServerKey.section + "\" of the settings file.",
                    msg::Exclamation, kServerSyncCaption);
        return false;
    }
    if (Login.empty()) {
        ShowMessage("Enter your login and your password first.", msg::Exclamation,
                    kServerSyncCaption);
        return false;
    }
    // The session is reused while the server text stays the same. Another text, even one that
    // differs only in its port, gives a new session, and the consent to plain FTP has to be given
    // again for it.
    if (!session_ || sessionServer_ != setting) {
        TransferOptions options;
        // The options are read when a session is built, so a certificate file set later counts
        // only from the next new session.
        options.caFile = caFile_;
        // The session keeps the address of this member. StopRequested is declared before session_
        // and is therefore destroyed after it.
        options.stopRequested = &StopRequested;
        // Returns true even after STOP: this callback only lets the window's events in, and the
        // stop travels by the flag.
        options.progress = [](std::int64_t, std::int64_t) {
            LetEventsRun();
            return true;
        };
        session_ = std::make_unique<FtpSession>(server, options);
        sessionServer_ = setting;
        plainAccepted_ = false;
    }
    // The second button, No, is the default, so pressing Enter sends nothing. A Yes holds for as
    // long as this session object is kept.
    if (server.security == FtpSecurity::Plain && !plainAccepted_) {
        if (ShowMessage("The backup server " + setting +
                            " is reached by plain FTP: your login, your password and your files "
                            "travel unencrypted and can be read on the way.\r\n\r\nSend them "
                            "anyway?",
                        msg::YesNo + msg::Exclamation + msg::DefaultButton2,
                        kServerSyncCaption) != msg::Yes)
            return false;
        plainAccepted_ = true;
    }
    // Reached only with an address that parsed and, for plain FTP, was accepted, so a mistyped or
    // refused server does not replace the stored one.
    if (setting != ReadSetting(kQuellboxServerKey))
        WriteSetting(kQuellboxServerKey, setting);
    // Set before every action, so a password corrected after a failed login also reaches a reused
    // session.
    session_->SetLogin(Login, Password);
    return true;
}

void ServerSyncModel::Run(Action action)
{
    // Events run during a transfer, so another action could be started from inside this one; it is
    // ignored.
    if (running_)
        return;
    // The flag is still set after a stopped action or Form_Unload, and would end this action at
    // once if it were not cleared.
    StopRequested = false;
    if (!PrepareSession())
        return;
    running_ = true;
    if (host_) {
        host_->ShowStatus("Processing:");
        host_->ShowRunning(true);
    }
    SyncContext context{*session_, StopRequested, [this](const std::string& text) {
                            if (host_)
                                host_->ShowStatus(text);
                        }};
    // The ticks are read once, before the transfer. Only the two user files actions use them.
    const SyncExclusions exclusions = UserFilesExclusions(IgnoredFolderText());
    SyncOutcome outcome;
    switch (action) {
    case Action::UploadUser:
        outcome = UploadUserFiles(context, FolderPaths[fpUserFiles], exclusions);
        break;
    case Action::UploadEph:
        outcome = UploadSwissEph(context, FolderPaths[fpSwissEph]);
        break;
    case Action::DownloadUser:
        outcome = DownloadUserFiles(context, FolderPaths[fpUserFiles], exclusions);
        break;
    case Action::DownloadEph:
        outcome = DownloadSwissEph(context, FolderPaths[fpSwissEph]);
        break;
    }
    // A stopped or failed action leaves the connection in no known state; the
    // next action opens a new one.
    if (outcome.end != SyncEnd::Completed)
        session_->Drop();
    // The action buttons are back before the report, which may hold the caller in a message box.
    running_ = false;
    if (host_)
        host_->ShowRunning(false);
    Report(outcome);
}

void ServerSyncModel::Report(const SyncOutcome& outcome)
{
    switch (outcome.end) {
    case SyncEnd::NoConnection:
        ShowMessage("Connection Error - wrong Login/Password\r\n\r\n" + outcome.connectionError,
                    msg::OKOnly, kServerSyncCaption);
        break;
    case SyncEnd::Failed:
        ShowMessage("Internet connection error, please try again.\r\n" +
                        FailureLines(outcome.failures),
                    msg::Critical, kServerSyncCaption);
        break;
    // A completed action can still have single files that failed. They are listed, but the
    // connection is kept for the next action.
    case SyncEnd::Completed:
        if (!outcome.failures.empty())
            ShowMessage("Not every file was transferred:\r\n" + FailureLines(outcome.failures),
                        msg::Exclamation, kServerSyncCaption);
        break;
    // The user asked for the stop, so no message follows.
    case SyncEnd::Stopped:
        break;
    }
}

} // namespace zn
