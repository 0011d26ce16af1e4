// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/files/settings_names.h"
#include "net/ftp/ftp_names.h"
#include "net/transfer/curl_transfer.h"

namespace zn {

// The login name of the cloud backup account; the password is never stored.
inline constexpr SettingKey kQuellboxLoginKey{kMainSection, "QuellboxLogin", ""};
// The backup service's FTP server: "host" or "host:port" is FTP with
// explicit TLS (AUTH TLS, the server's certificate verified), "ftps://host"
// is implicit TLS, and only a server the user writes as "ftp://host" is
// reached without encryption. Empty: the service is not set up.
inline constexpr SettingKey kQuellboxServerKey{kMainSection, "QuellboxServer", ""};

enum class FtpSecurity { ExplicitTls, ImplicitTls, Plain };

struct FtpServer {
    std::string host;
    int port = 21;
    FtpSecurity security = FtpSecurity::ExplicitTls;
};

// Reads the server setting; false with a message for an empty or unreadable
// text (another scheme, a login or a path in it, a bad port).
bool ParseFtpServer(const std::string& text, FtpServer& server, std::string& error);

// One connection to the backup server for the life of a window: one libcurl
// easy handle, which keeps its control connection from one transfer to the
// next. Every transfer is passive and binary; with TLS both the control and
// the data connections are encrypted and the peer is verified. The password
// lives only here and in libcurl's copy, and is wiped when the session is
// dropped or destroyed.
class FtpSession {
  public:
    // `options` carries the progress callback (where the caller yields) and
    // the caller's stop flag; the flag is read during every transfer, which
    // then ends at once.
    FtpSession(FtpServer server, TransferOptions options);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    void SetLogin(const std::string& user, const std::string& password);
    const FtpServer& Server() const { return server_; }

    // Logs in when no connection is held; true when one is held afterwards.
    bool Connect(std::string& error);
    bool Connected() const { return easy_ != nullptr; }
    // Closes the connection; the next Connect opens a new one.
    void Drop();
    // Whether the last transfer ended on the stop flag.
    bool Stopped() const { return stopped_; }

    // The MLSD listing of a folder below the root (every name already
    // checked safe by the caller); lines that do not parse go to badLines.
    bool List(const std::vector<std::string>& folder, std::vector<MlsdEntry>& entries,
              std::vector<std::string>& badLines, std::string& error);
    // Sends a local file to folder/name, making the missing server folders.
    bool Upload(const std::string& localPath, const std::vector<std::string>& folder,
                const std::string& name, std::string& error);
    // Fetches folder/name into a temporary file beside `localPath`, renamed
    // over it only when complete.
    bool Download(const std::vector<std::string>& folder, const std::string& name,
                  const std::string& localPath, std::string& error);

  private:
    std::string UrlOf(const std::vector<std::string>& folder, const std::string& name) const;
    bool Ready(std::string& error);
    void NoteResult(bool connectionLost);

    FtpServer server_;
    TransferOptions options_;
    std::string user_, password_;
    std::unique_ptr<CurlEasy> easy_;
    bool stopped_ = false;
};

// Whether a libcurl result means the connection itself failed (refused,
// unreachable, login, TLS, timed out, lost), rather than one file.
bool IsConnectionFailure(int curlCode);

} // namespace zn
