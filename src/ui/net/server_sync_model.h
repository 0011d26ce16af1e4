// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/ftp/ftp_sync.h"

namespace zn {

// What the cloud backup window does for its model.
class ServerSyncHost {
  public:
    virtual ~ServerSyncHost() = default;
    // The wait panel with STOP covers the action buttons while one runs.
    virtual void ShowRunning(bool running) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
};

// The window's caption, also the title of its messages.
inline constexpr const char* kServerSyncCaption = "Internet Server Sync";

struct IgnoredFolderItem {
    std::string name;
    bool ticked = false;
};

// The rules of the cloud backup window: the login kept between sessions, the
// password for this window only, the folders the user ticks to leave out,
// and the four actions, each run on the one connection the window holds.
// Messages go through the program's message box.
class ServerSyncModel {
  public:
    explicit ServerSyncModel(ServerSyncHost* host = nullptr);
    ~ServerSyncModel();
    ServerSyncModel(const ServerSyncModel&) = delete;
    ServerSyncModel& operator=(const ServerSyncModel&) = delete;

    // Opening: the direct subfolders of the user files folder, unticked, in
    // name order; the stored server and login; no connection.
    void Form_Load();
    // Closing: the connection closed, a non-empty login stored, the password
    // wiped. The password is never written anywhere.
    void Form_Unload();

    // The backup server ("host", "host:port", "ftp://host" for plain FTP),
    // kept in the settings file once an action has used it.
    std::string Server;
    std::string Login;
    std::string Password;
    std::vector<IgnoredFolderItem> IgnoredFolders;
    bool StopRequested = false;

    std::string UserFilesLabel() const;
    std::string SwissEphLabel() const;
    // The ticked folder names, in list order.
    std::vector<std::string> IgnoredFolderText() const;

    void cmdCopyAll_Click();
    void cmdCopySwissEPH_Click();
    void cmdDownloadAll_Click();
    void cmdDownloadSwissEPH_Click();
    // Only sets the flag: the running transfer ends in its next progress
    // call and the action unwinds from there, opening no new connection.
    void cmdStop_Click();

    bool Running() const { return running_; }
    bool Connected() const { return session_ && session_->Connected(); }
    // The certificates to trust in place of the system's store (tests pin
    // their own server's certificate).
    void SetCertificateFile(std::string path) { caFile_ = std::move(path); }

  private:
    enum class Action { UploadUser, UploadEph, DownloadUser, DownloadEph };
    void Run(Action action);
    bool PrepareSession();
    void Report(const SyncOutcome& outcome);

    ServerSyncHost* host_;
    std::unique_ptr<FtpSession> session_;
    std::string sessionServer_;
    bool plainAccepted_ = false;
    bool running_ = false;
    std::string caFile_;
};

} // namespace zn
