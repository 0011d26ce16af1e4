#include "net/updates/curl_download.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zn {

namespace {

struct Transfer {
    std::string body;
    std::int64_t limit = 0;
    bool tooLarge = false;
    const ProgressCallback* progress = nullptr;
    bool cancelled = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (static_cast<std::int64_t>(t->body.size() + n) > t->limit) {
        t->tooLarge = true;
        return 0; // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (!ReportProgress(*t->progress, done, total)) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

bool IsHttps(const std::string& address)
{
    std::string lower = address.substr(0, 8);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "https://";
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

CurlDownloadService::CurlDownloadService(std::int64_t maxBytes, std::string caFile)
    : maxBytes_(maxBytes), caFile_(std::move(caFile))
{
    static CurlGlobal once;
}

bool CurlDownloadService::GetFile(const std::string& address, const std::string& localFile,
                                  const ProgressCallback& progress, std::string& error)
{
    if (!IsHttps(address)) {
        error = "Only https:// addresses are fetched: " + address;
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "The download library cannot start.";
        return false;
    }
    Transfer t;
    t.limit = maxBytes_;
    t.progress = &progress;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (t.tooLarge) {
        error = "The file is larger than allowed.";
        return false;
    }
    if (t.cancelled) {
        error = "Cancelled.";
        return false;
    }
    if (code != CURLE_OK) {
        error = message[0] ? message : curl_easy_strerror(code);
        return false;
    }
    const std::string partial = localFile + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(t.body.data(), static_cast<std::streamsize>(t.body.size()));
        out.flush();
        if (!out) {
            error = "The file cannot be written: " + localFile;
            std::error_code ec;
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, localFile, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace zn
