// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/ftp/ftp_session.h"

#include <charconv>
#include <cstdio>

namespace zn {

namespace {

// The largest listing accepted for one folder, in bytes.
constexpr std::size_t kListingLimit = std::size_t{16} * 1024 * 1024;

// Collects one listing for List. tooLarge records why AppendText broke off, which libcurl's result
// code alone would not tell.
struct TextSink {
    std::string text;
    bool tooLarge = false;
};

size_t AppendText(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<TextSink*>(user);
    const size_t n = size * count;
    if (sink->text.size() + n > kListingLimit) {
        sink->tooLarge = true;
        // Returning fewer bytes than were offered makes libcurl end the transfer with a write
        // error. The block that would pass the limit is not stored.
        return 0;
    }
    sink->text.append(data, n);
    return n;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    // Claims to have taken everything, so the transfer goes on. Without a write function libcurl
    // would print the data to standard output.
    return size * count;
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* user)
{
    // Returns 0 at the end of the file and on a read error alike, and libcurl takes both as the
    // end of the data. Upload therefore asks ferror afterwards.
    return std::fread(buffer, size, count, static_cast<std::FILE*>(user));
}

std::string Escaped(const std::string& segment)
{
    // Keeps characters with a meaning in URLs from being read as such: "a#1" becomes "a%231".
    // libcurl allocates the result, so it goes back through curl_free.
    char* e = curl_easy_escape(nullptr, segment.c_str(), static_cast<int>(segment.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

void Wipe(std::string& secret)
{
    // Writes through a volatile pointer are not optimised away, as plain writes just before
    // clear() could be. clear() alone would leave the characters in the buffer.
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

bool ParsePort(std::string_view text, int& port)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 1 to 65535, so "", "21x", "0" and "70000" all fail.
    // `port` is changed only on success, which keeps a default set earlier.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

} // namespace

bool ParseFtpServer(const std::string& text, FtpServer& server, std::string& error)
{
    // Starts from FtpServer's defaults, which hold for security and port where the text names
    // neither. The host is set last, so after a failure `server` may hold a scheme's settings but
    // no new host.
    server = FtpServer{};
    std::string rest = text;
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '/'))
        rest.pop_back();
    while (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    if (rest.empty()) {
        error = "No backup server is set.";
        return false;
    }
    const std::size_t scheme = rest.find("://");
    if (scheme != std::string::npos) {
        std::string name = rest.substr(0, scheme);
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (name == "ftp") {
            server.security = FtpSecurity::Plain;
        } else if (name == "ftps") {
            server.security = FtpSecurity::ImplicitTls;
            server.port = 990;
        } else {
            error = "The backup server must be an FTP server: " + text;
            return false;
        }
        rest.erase(0, scheme + 3);
    }
    // A host name is printable ASCII: a control character would reach the
    // FTP commands and the messages, and a byte above 0x7F is no name a
    // resolver takes (an international name is set in its xn-- form).
    for (const char c : rest)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
            // This message leaves out the setting's text, which would carry the same characters
            // into the message.
            error = "The backup server setting holds characters that no server name has.";
            return false;
        }
    // Turns down a path, a "user@" part or a blank inside, since UrlOf puts the host into the URL
    // unescaped.
    if (rest.find_first_of("/@\\ ") != std::string::npos || rest.empty()) {
        error = "The backup server setting holds more than a server name: " + text;
        return false;
    }
    std::string host = rest;
    // An IPv6 address needs brackets, because its own colons would be taken for the one before the
    // port. The brackets stay part of the host, as UrlOf needs them there too.
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) {
            error = "The backup server's address cannot be read: " + text;
            return false;
        }
        const std::string after = host.substr(close + 1);
        host = host.substr(0, close + 1);
        // After the bracket there may be nothing, or a colon and a valid port.
        if (!after.empty() && (after[0] != ':' || !ParsePort(after.substr(1), server.port))) {
            error = "The backup server's port cannot be read: " + text;
            return false;
        }
    } else if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
        // Looks from the first colon on, so a second colon ends up in the port text and makes it
        // fail.
        if (!ParsePort(std::string_view(host).substr(colon + 1), server.port)) {
            error = "The backup server's port cannot be read: " + text;
            return false;
        }
        host.resize(colon);
    }
    // Reached by a text such as ":21", where only a port was given.
    if (host.empty()) {
        error = "The backup server's address cannot be read: " + text;
        return false;
    }
    server.host = host;
    return true;
}

bool IsConnectionFailure(int curlCode)
{
    // Tells failures of the connection or login from those of a single request. List and Upload
    // drop the session for the codes named here; with others, such as a missing remote file, it
    // stays open for the next call.
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_LOGIN_DENIED:
    case CURLE_SSL_CACERT_BADFILE:
        return true;
    default:
        return false;
    }
}

FtpSession::FtpSession(FtpServer server, TransferOptions options)
    : server_(std::move(server)), options_(std::move(options))
{
}

FtpSession::~FtpSession()
{
    // The handle goes first, while password_ still exists; Drop also blanks the copy that libcurl
    // holds.
    Drop();
    Wipe(password_);
}

void FtpSession::SetLogin(const std::string& user, const std::string& password)
{
    // An open connection is still logged in as the former user, so a changed login closes it and
    // the next call logs in anew. Setting the same login again keeps it.
    if (user != user_ || password != password_)
        Drop();
    user_ = user;
    // Wiped before the assignment, which might otherwise move to a new buffer and release the old
    // one with the password still in it.
    Wipe(password_);
    password_ = password;
}

std::string FtpSession::UrlOf(const std::vector<std::string>& folder, const std::string& name) const
{
    std::string url = server_.security == FtpSecurity::ImplicitTls ? "ftps://" : "ftp://";
    url += server_.host + ":" + std::to_string(server_.port);
    for (const std::string& f : folder)
        url += "/" + Escaped(f);
    url += "/" + Escaped(name);
    return url;
}

bool FtpSession::Connect(std::string& error)
{
    stopped_ = false;
    if (easy_)
        return true;
    // Held locally until the login succeeds, so a set easy_ always means that a login went
    // through.
    auto easy = std::make_unique<CurlEasy>(options_);
    if (!easy->Valid()) {
        error = easy->ErrorText(CURLE_FAILED_INIT);
        return false;
    }
    CURL* curl = easy->Handle();
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, rather than go on
    // unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     server_.security == FtpSecurity::Plain ? static_cast<long>(CURLUSESSL_NONE)
                                                            : static_cast<long>(CURLUSESSL_ALL));
    // Lets Upload write into folders the server does not have yet. RETRY tries to enter the folder
    // again even if creating it failed, as when another client has just made it.
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    // libcurl copies string options, so neither these buffers nor the temporary URLs used below
    // need to outlive the call.
    curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    // A login alone: the control connection is opened, secured and
    // authenticated, and nothing is transferred.
    curl_easy_setopt(curl, CURLOPT_URL, UrlOf({}, {}).c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode code = easy->Perform();
    // The handle is kept for later transfers, which would move no data with this option still on.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    // Read before the failure path below, where the local handle is destroyed on return.
    stopped_ = easy->Stopped();
    if (code != CURLE_OK) {
        error = easy->ErrorText(code);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
        return false;
    }
    easy_ = std::move(easy);
    return true;
}

void FtpSession::Drop()
{
    if (!easy_)
        return;
    // libcurl has its own copy of the password, which Wipe on password_ does not reach.
    curl_easy_setopt(easy_->Handle(), CURLOPT_PASSWORD, "");
    easy_.reset();
}

bool FtpSession::Ready(std::string& error)
{
    // Cleared on every call, so stopped_ speaks only of the latest operation. After a Drop this is
    // also where the session reconnects by itself.
    stopped_ = false;
    if (easy_)
        return true;
    return Connect(error);
}

void FtpSession::NoteResult(bool connectionLost)
{
    // Must come before Drop, which destroys the handle that knows whether the transfer was
    // stopped.
    stopped_ = easy_ && easy_->Stopped();
    if (connectionLost)
        Drop();
}

bool FtpSession::List(const std::vector<std::string>& folder, std::vector<MlsdEntry>& entries,
                      std::vector<std::string>& badLines, std::string& error)
{
    // Only `entries` is emptied; lines that do not parse are added to whatever badLines already
    // holds.
    entries.clear();
    if (!Ready(error))
        return false;
    CURL* curl = easy_->Handle();
    TextSink sink;
    curl_easy_setopt(curl, CURLOPT_URL, (UrlOf(folder, {})).c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = easy_->Perform();
    // The options stay on the shared handle, so they are put back before anything else uses it:
    // MLSD would be sent for the next transfer too, and WRITEDATA would point to a sink that no
    // longer exists.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    if (sink.tooLarge)
        error = "The server's listing is larger than allowed.";
    else if (code != CURLE_OK)
        error = easy_->ErrorText(code);
    // Comes after ErrorText, since it may destroy the handle. A listing over the limit ends in a
    // write error, which does not count as a connection failure, so the session stays.
    NoteResult(code != CURLE_OK && IsConnectionFailure(code));
    if (sink.tooLarge || code != CURLE_OK)
        return false;
    entries = ParseMlsdListing(sink.text, &badLines);
    return true;
}

bool FtpSession::Upload(const std::string& localPath, const std::vector<std::string>& folder,
                        const std::string& name, std::string& error)
{
    // Connects before opening the file, so a failed login leaves no file to close.
    if (!Ready(error))
        return false;
    std::FILE* file = std::fopen(localPath.c_str(), "rb");
    if (!file) {
        error = "The file cannot be read: " + localPath;
        return false;
    }
    // The size is found by seeking to the end, and the file must then be rewound or nothing would
    // be left to send.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    CURL* curl = easy_->Handle();
    curl_easy_setopt(curl, CURLOPT_URL, UrlOf(folder, name).c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const CURLcode code = easy_->Perform();
    // Has to be asked before fclose, after which the stream may no longer be used.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    // Puts the handle back for List and Download. READDATA would otherwise keep pointing to the
    // closed file, and -1 marks the size as unknown again.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    if (code != CURLE_OK)
        error = easy_->ErrorText(code);
    else if (readFailed)
        error = "The file cannot be read: " + localPath;
    NoteResult(code != CURLE_OK && IsConnectionFailure(code));
    // A read error looks like the end of the file to libcurl, so its result alone does not prove
    // that the whole file was sent.
    return code == CURLE_OK && !readFailed;
}

bool FtpSession::Download(const std::vector<std::string>& folder, const std::string& name,
                          const std::string& localPath, std::string& error)
{
    if (!Ready(error))
        return false;
    CURL* curl = easy_->Handle();
    curl_easy_setopt(curl, CURLOPT_URL, UrlOf(folder, name).c_str());
    const bool ok = ReceiveToFile(*easy_, localPath, 0, {}, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    // Holds the server's last reply code and stays 0 if none came. After a 550 for a missing file
    // the login is kept; after a failure with 0 or 150 it is dropped, and the next call connects
    // again. A stopped transfer does not count as a lost link.
    long response = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    // ReceiveToFile keeps no result code; a reply in the 400s or 500s is the
    // server refusing this one file, anything else failing lost the link.
    NoteResult(!ok && !easy_->Stopped() && response < 400);
    return ok;
}

} // namespace zn
