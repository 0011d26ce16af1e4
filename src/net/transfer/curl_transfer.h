// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/progress.h"

namespace zn {

// The one libcurl set-up every transfer of ours shares (HTTP downloads, FTP
// sessions). All of it runs on the user-interface thread: the progress
// callback is where the caller yields to the event loop, so windows repaint
// and a Stop button can be pressed while a transfer runs.
struct TransferOptions {
    // PEM file of the certificates to trust; empty: the system's store.
    std::string caFile;
    // Seconds to wait for the connection (and TLS handshake) to complete.
    long connectTimeoutSeconds = 20;
    // A transfer that moves less than one byte a second for this many
    // seconds has stalled and is ended.
    long lowSpeedSeconds = 30;
    // Called often with bytes done and bytes in all (0 when not announced),
    // of the upload while one runs, else of the download. Returning false
    // stops the transfer.
    ProgressCallback progress;
    // A flag the caller's Stop sets (read on every progress call); null: none.
    const bool* stopRequested = nullptr;
};

// One libcurl easy handle with our common options: connect and low-speed
// timeouts, fail on HTTP errors, verbose off, no signals, peer certificate
// and host name verified, progress reported and stops honoured. The caller
// adds the options of its transfer (URL, protocols, read and write callbacks)
// and calls Perform; the handle, and so its connection, may serve several
// transfers in a row. Neither copied nor moved: libcurl holds its address.
//
// Perform drives the handle through a multi handle of its own, waiting at
// most kTurnMilliseconds for the network between turns: libcurl's own loop
// calls back only once a second while a server is quiet, which would freeze
// the caller's windows that long. The multi handle also keeps the connection
// from one transfer to the next.
class CurlEasy {
  public:
    explicit CurlEasy(TransferOptions options = {});
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    // False when libcurl could not make a handle; nothing else then works.
    bool Valid() const { return curl_ != nullptr; }
    CURL* Handle() const { return curl_; }
    const TransferOptions& Options() const { return options_; }

    // Runs the transfer set up on the handle. Stopped() tells afterwards
    // whether the progress callback or the stop flag ended it.
    CURLcode Perform();
    bool Stopped() const { return stopped_; }
    // What went wrong with the last Perform, for a message: "Cancelled." after
    // a stop, else libcurl's own description.
    std::string ErrorText(CURLcode code) const;

  private:
    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow);
    // The caller's turn: reports the last progress (its yield) and tells
    // whether the transfer may go on.
    bool Turn();

    static constexpr int kTurnMilliseconds = 50;

    TransferOptions options_;
    CURL* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::int64_t done_ = 0, total_ = 0;
    bool turned_ = false; // a progress call came during this wait
    bool stopped_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

// Tells whether a downloaded file holds what was asked for (an error page
// served with status 200 does not); it gets the temporary file's path.
using ContentCheck = std::function<bool(const std::string& path)>;

// Performs the download set up on `easy` into a temporary file beside
// `localFile`, then renames it over `localFile`, only when the transfer
// succeeded, the body has the size the server announced (when it announced
// one), is no larger than `maxBytes` (0: no limit) and passes `check` (when
// given). Anything else removes the temporary file, leaves `localFile` as it
// was, and gives false with a description in `error`.
bool ReceiveToFile(CurlEasy& easy, const std::string& localFile, std::int64_t maxBytes,
                   const ContentCheck& check, std::string& error);

} // namespace zn
