// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/transfer/curl_transfer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zn {

namespace {

// Runs libcurl transfers on the calling thread while handing the caller regular turns to report
// progress and stop. CurlEasy sets the common options once; the caller adds its own through
// Handle() and calls Perform, whose loop alternates between network work and short waits. Progress
// goes from libcurl to OnProgress, into done_ and total_, and on to the caller through Turn.
// ReceiveToFile builds on this: WriteToFile fills a temporary file through a FileSink, and the
// target is replaced only after every test has passed.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The local static is constructed on the first call only, so global set-up happens once and before
// the first handle is made.
void InitCurlOnce()
{
    static CurlGlobal once;
}

// The two flags keep the reason for a refused write: libcurl itself reports both cases as the same
// write error.
struct FileSink {
    std::FILE* file = nullptr;
    std::int64_t written = 0;
    std::int64_t limit = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<FileSink*>(user);
    const size_t n = size * count;
    // Tested before writing, so the file never grows past the limit: with limit 1000 and 900
    // written, 100 more bytes pass and 200 are refused. A limit of 0 turns the test off.
    if (sink->limit > 0 && sink->written + static_cast<std::int64_t>(n) > sink->limit) {
        sink->tooLarge = true;
        return 0; // a short count ends the transfer
    }
    if (std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += static_cast<std::int64_t>(n);
    return n;
}

void RemoveQuietly(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

CurlEasy::CurlEasy(TransferOptions options) : options_(std::move(options))
{
    InitCurlOnce();
    multi_ = curl_multi_init();
    // If either handle cannot be made, curl_ stays null, which is what Valid and Perform test.
    curl_ = multi_ ? curl_easy_init() : nullptr;
    if (!curl_)
        return;
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // Makes an HTTP status of 400 or above a failed transfer instead of delivering the error page
    // as the body.
    curl_easy_setopt(curl_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty())
        curl_easy_setopt(curl_, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &CurlEasy::OnProgress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    // Progress calls are off by default in libcurl; without this line OnProgress would not run.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
}

CurlEasy::~CurlEasy()
{
    if (curl_)
        curl_easy_cleanup(curl_);
    if (multi_)
        curl_multi_cleanup(multi_);
}

CURLcode CurlEasy::Perform()
{
    stopped_ = false;
    errorBuffer_[0] = '\0';
    if (!curl_)
        return CURLE_FAILED_INIT;
    // A stop requested beforehand ends the call before the network is touched.
    if (options_.stopRequested && *options_.stopRequested) {
        stopped_ = true;
        return CURLE_ABORTED_BY_CALLBACK;
    }
    // Cleared so that the first turn does not report the previous transfer's numbers.
    done_ = total_ = 0;
    if (curl_multi_add_handle(multi_, curl_) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        // Cleared before each round; OnProgress sets it, and the end of the loop then skips a
        // second turn.
        turned_ = false;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            // A failure of the multi interface has no CURLcode of its own, so this one stands for
            // it here and after the poll.
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        // The outcome of a transfer comes only through this queue; curl_multi_perform's own result
        // tells just whether the multi handle worked.
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl_) {
                result = message->data.result;
                finished = true;
            }
        if (finished)
            break;
        if (curl_multi_poll(multi_, nullptr, 0, kTurnMilliseconds, nullptr) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        // A quiet wait gets the caller's turn here; otherwise libcurl's
        // progress call has just given it one.
        if (!turned_ && !Turn()) {
            stopped_ = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    // Removing the handle ends a transfer still running; a finished one
    // leaves its connection in the multi handle for the next.
    curl_multi_remove_handle(multi_, curl_);
    return result;
}

bool CurlEasy::Turn()
{
    const bool goOn = ReportProgress(options_.progress, done_, total_);
    // The flag is read after the callback: the caller's yield is where a
    // Stop click gets handled.
    return goOn && !(options_.stopRequested && *options_.stopRequested);
}

std::string CurlEasy::ErrorText(CURLcode code) const
{
    if (stopped_)
        return "Cancelled.";
    if (!curl_)
        return "The transfer library cannot start.";
    // libcurl fills the buffer only when it has details; otherwise the general text for the code
    // is used.
    return errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
}

int CurlEasy::OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                         curl_off_t ulNow)
{
    auto* easy = static_cast<CurlEasy*>(self);
    // Any upload count, total or done, selects the upload numbers; otherwise the download's are
    // reported.
    const bool uploading = ulTotal > 0 || ulNow > 0;
    easy->done_ = uploading ? ulNow : dlNow;
    easy->total_ = uploading ? ulTotal : dlTotal;
    easy->turned_ = true;
    if (!easy->Turn()) {
        easy->stopped_ = true;
        // Any value but 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
        return 1;
    }
    return 0;
}

bool ReceiveToFile(CurlEasy& easy, const std::string& localFile, std::int64_t maxBytes,
                   const ContentCheck& check, std::string& error)
{
    if (!easy.Valid()) {
        error = easy.ErrorText(CURLE_FAILED_INIT);
        return false;
    }
    // A unique name in the target's folder, so the rename stays on one file
    // system and two downloads of the same file never share a temporary.
    std::string pattern = localFile + ".partXXXXXX";
    // mkstemp replaces the six X characters in place, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "The file cannot be written: " + localFile;
        return false;
    }
    const std::string partial(name.data());
    FileSink sink;
    sink.file = fdopen(fd, "wb");
    // Only a successful fdopen takes over the descriptor; on failure it must be closed separately.
    if (!sink.file) {
        ::close(fd);
        RemoveQuietly(partial);
        error = "The file cannot be written: " + localFile;
        return false;
    }
    sink.limit = maxBytes;
    CURL* curl = easy.Handle();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = easy.Perform();
    // Stays -1 when the server announced no length, which skips the size comparison below.
    curl_off_t announced = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // The handle may serve further transfers: it must not keep a pointer to
    // this function's sink.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    // Closing flushes what is still buffered, so a full disk may show only here. It also has to
    // come before the check and the rename, which need the complete file.
    const bool closed = std::fclose(sink.file) == 0;

    // The order picks the message: the size limit and write errors come before libcurl's code,
    // which would only say that writing failed, and a stop takes precedence over a write error.
    // The content check runs last, on a file already known to be complete.
    bool ok = false;
    if (sink.tooLarge)
        error = "The file is larger than allowed.";
    else if (!easy.Stopped() && (sink.writeFailed || !closed))
        error = "The file cannot be written: " + localFile;
    else if (easy.Stopped() || code != CURLE_OK)
        error = easy.ErrorText(code);
    else if (announced >= 0 && announced != sink.written)
        error = "The file arrived incomplete (" + std::to_string(sink.written) + " of " +
                std::to_string(announced) + " bytes).";
    else if (check && !check(partial))
        error = "The file received is not the one expected.";
    else
        ok = true;
    if (!ok) {
        RemoveQuietly(partial);
        return false;
    }
    std::error_code ec;
    // On one file system the rename replaces an existing target in a single step, so a reader
    // finds either the old file or the new one.
    std::filesystem::rename(partial, localFile, ec);
    if (ec) {
        error = "The file cannot be written: " + localFile + " (" + ec.message() + ")";
        RemoveQuietly(partial);
        return false;
    }
    return true;
}

} // namespace zn
