// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/transfer/http_get.h"

#include "core/text/text_case.h"

namespace zn {

// Fetches a URL into a file and probes whether a server can be reached, each on its own CurlEasy
// handle built from the caller's transfer options. HttpGet settles the scheme question before a
// handle exists, then leaves the body to ReceiveToFile. InternetIsConnected first normalises the
// server text through ServerBaseAddress and stops once connected.
bool IsPlainHttpAddress(const std::string& address)
{
    return StartsWithAscii(address, "http://");
}

std::string ServerBaseAddress(const std::string& setting)
{
    const auto first = setting.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::string address = setting.substr(first, setting.find_last_not_of(" \t") - first + 1);
    if (!StartsWithAscii(address, "https://") && !IsPlainHttpAddress(address))
        address = "https://" + address;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

bool HttpGet(const std::string& url, const std::string& localFile, const HttpGetOptions& options,
             std::string& error)
{
    const bool plain = IsPlainHttpAddress(url);
    if (!StartsWithAscii(url, "https://") && !(plain && options.allowPlainHttp)) {
        error = "Only https:// addresses are fetched: " + url;
        return false;
    }
    CurlEasy easy(options.transfer);
    if (!easy.Valid()) {
        error = easy.ErrorText(CURLE_FAILED_INIT);
        return false;
    }
    CURL* curl = easy.Handle();
    // The same list governs the first request and its redirects, so an https start cannot drop to
    // http, while an allowed http start may move up to https.
    const char* schemes = plain ? "http,https" : "https";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, schemes);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, schemes);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    return ReceiveToFile(easy, localFile, options.maxBytes, options.check, error);
}

bool InternetIsConnected(const std::string& server, const TransferOptions& options)
{
    const std::string base = ServerBaseAddress(server);
    if (base.empty())
        return false;
    CurlEasy easy(options);
    if (!easy.Valid())
        return false;
    CURL* curl = easy.Handle();
    // libcurl copies string options, so the temporary may die after this call.
    curl_easy_setopt(curl, CURLOPT_URL, (base + "/").c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    return easy.Perform() == CURLE_OK;
}

} // namespace zn
