/*
 * Moves HTTP requests over the network through one libcurl multi handle, driven by the thread that
 * calls poll(). start() fills a Transfer, sets up its easy handle and adds it to the multi handle.
 * poll() lets libcurl advance, during which onWrite and onProgress update the Transfer, then turns
 * the results into events. A finished transfer goes through finish(), which builds the response
 * and renames a completed download over its target. A start that fails leaves a ready response for
 * the next poll, so errors and answers reach the caller the same way.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

/// One request in flight: its curl handle and where its answer goes.
struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  ///< the answer, unless it goes to a file
    std::filesystem::path target;  ///< a download's file
    std::string temp;              ///< a download's file beside the target until it completes
    // Negative means the answer goes to memory; onWrite and finish() choose between body and file
    // by this sign.
    int fd = -1;
    std::string fileError;
    std::size_t received = 0;
    std::size_t limit = 0;
    bool tooLarge = false;
    bool reportProgress = false;
    curl_off_t now = 0;
    curl_off_t total = 0;
    // Starts at -1, which no byte count equals, so the first poll reports progress even at 0
    // bytes.
    curl_off_t reported = -1;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // libcurl holds raw pointers to this object and its error buffer, so it must stay at one
    // address.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // Releases whatever start() got as far as acquiring. The easy handle goes before the header
    // list it refers to, and must have left the multi handle by then. A temp name still set means
    // the download did not complete, so its file is deleted.
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
        if (fd >= 0) {
            ::close(fd);
        }
        if (!temp.empty()) {
            ::unlink(temp.c_str());
        }
    }
};

// Takes each piece of the answer body from libcurl. Returning less than was offered ends the
// transfer with an error, and the flag or text set just before tells finish() the reason.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Reaching the limit exactly is allowed: with a limit of 100 and 90 received, 10 more bytes
    // are taken, while 11 end the transfer with none of them stored.
    if (transfer->received + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->received += bytes;
    if (transfer->fd < 0) {
        transfer->body.append(data, bytes);
        return bytes;
    }
    // write() may take fewer bytes than asked, so the loop resumes where it stopped.
    for (size_t done = 0; done < bytes;) {
        const ssize_t n = ::write(transfer->fd, data + done, bytes - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            transfer->fileError = systemReason(transfer->target, errno);
            return 0;
        }
        done += static_cast<size_t>(n);
    }
    return bytes;
}

// Keeps the latest counts for poll(), so several calls within one poll become a single event.
// Returning 0 lets the transfer go on.
int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->total = downloadTotal;
    transfer->now = downloadNow;
    return 0;
}

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(const CurlConfig& config) : m_config(config) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_multi = curl_multi_init();
    }

    // Easy handles leave the multi handle before clear() destroys them, and the multi handle goes
    // last, as libcurl requires.
    ~CurlTransport() override {
        for (auto& [id, transfer] : m_transfers) {
            curl_multi_remove_handle(m_multi, transfer->easy);
        }
        m_transfers.clear();
        curl_multi_cleanup(m_multi);
    }

    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(RequestId id, const HttpRequest& request) override {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = id;
        transfer->limit = m_config.maxAnswerBytes;
        transfer->reportProgress = request.reportProgress;
        if (!request.downloadTo.empty()) {
            transfer->target = request.downloadTo;
            std::string temp = request.downloadTo.string() + ".partXXXXXX";
            // mkostemp fills in the six X in place, so temp then holds the real name. Lying beside
            // the target lets finish() rename it instead of copying.
            transfer->fd = ::mkostemp(temp.data(), O_CLOEXEC);
            if (transfer->fd < 0) {
                m_failed.push_back(errorResponse(id, systemReason(request.downloadTo, errno), request.downloadTo));
                return;
            }
            ::fchmod(transfer->fd, 0644);
            // Set once the file exists, so a failed mkostemp leaves the destructor nothing to
            // delete.
            transfer->temp = std::move(temp);
        }
        CURL* easy = curl_easy_init();
        if (!m_multi || !easy) {
            curl_easy_cleanup(easy);
            m_failed.push_back(errorResponse(id, "cannot start a transfer", request.downloadTo));
            return;
        }
        transfer->easy = easy;
        // Leads poll() from a finished easy handle back to its Transfer. The pointer stays valid
        // when the unique_ptr moves into the map.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, m_config.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
        // With the default of 10000, a request limit of 30000 leaves 10000, one of 3000 lowers it
        // to 3000, and 0 (no limit) keeps 10000.
        long connectMs = m_config.connectTimeoutMs;
        if (request.timeoutMs > 0) {
            connectMs = std::min<long>(connectMs, request.timeoutMs);
        }
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        if (transfer->reportProgress) {
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        }
        if (request.method == HttpMethod::Post) {
            // The size must be set first: COPYPOSTFIELDS copies at once and would otherwise stop
            // at the first zero byte. A copy is needed because the request may be gone once
            // start() returns.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        for (const auto& [name, value] : request.headers) {
            const std::string line = name + ": " + value;
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
        // libcurl keeps this pointer rather than a copy, so the list lives as long as the
        // Transfer.
        if (transfer->headers) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        }
        if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
            m_failed.push_back(errorResponse(id, "cannot start a transfer", request.downloadTo));
            return;
        }
        m_transfers.emplace(id, std::move(transfer));
    }

    void cancel(RequestId id) override {
        auto it = m_transfers.find(id);
        if (it != m_transfers.end()) {
            curl_multi_remove_handle(m_multi, it->second->easy);
            m_transfers.erase(it);
        }
        // A request that failed in start() has no transfer, but its waiting response must be
        // dropped too.
        std::erase_if(m_failed, [id](const HttpResponse& r) { return r.id == id; });
    }

    void poll(std::vector<TransportEvent>& events) override {
        for (HttpResponse& failed : m_failed) {
            events.emplace_back(std::move(failed));
        }
        m_failed.clear();
        // This also keeps a null m_multi from the calls below, since start() adds no transfer
        // without one.
        if (m_transfers.empty()) {
            return;
        }
        int running = 0;
        curl_multi_perform(m_multi, &running);

        // Gathered before finished transfers are removed, so the last byte count comes out ahead
        // of the response.
        for (auto& [id, transfer] : m_transfers) {
            if (transfer->reportProgress && transfer->now != transfer->reported) {
                transfer->reported = transfer->now;
                HttpProgress progress;
                progress.id = id;
                progress.bytesTransferred = static_cast<std::uint64_t>(transfer->now);
                if (transfer->total > 0) {
                    progress.bytesEstimated = static_cast<std::uint64_t>(transfer->total);
                }
                events.emplace_back(progress);
            }
        }

        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            // Copied out first, because removing the handle invalidates the message.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(m_multi, message->easy_handle);
            auto it = m_transfers.find(raw->id);
            events.emplace_back(finish(*it->second, result));
            m_transfers.erase(it);
        }
    }

private:
    static HttpResponse errorResponse(RequestId id, std::string text, const std::filesystem::path& file) {
        HttpResponse response;
        response.id = id;
        response.isError = true;
        response.errorText = std::move(text);
        response.file = file;
        return response;
    }

    HttpResponse finish(Transfer& transfer, CURLcode result) const {
        HttpResponse response;
        response.id = transfer.id;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.file = transfer.target;
        if (result != CURLE_OK) {
            response.isError = true;
            // Both recorded causes reach this point as a plain libcurl write error, so they take
            // precedence over its text.
            if (transfer.tooLarge) {
                response.errorText = "answer larger than " + std::to_string(transfer.limit) + " bytes";
            } else if (!transfer.fileError.empty()) {
                response.errorText = transfer.fileError;
            } else {
                response.errorText = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
            }
            return response;
        }
        if (transfer.fd < 0) {
            response.body = std::move(transfer.body);
            return response;
        }
        // Taken out of the Transfer so the destructor does not close it again. Closing before the
        // rename lets a late write error show while the old target is still in place.
        const int fd = std::exchange(transfer.fd, -1);
        if (::close(fd) != 0 && errno != EINTR) {
            response.isError = true;
            response.errorText = systemReason(transfer.target, errno);
            return response;
        }
        if (auto renamed = renameFile(transfer.temp, transfer.target); !renamed) {
            response.isError = true;
            response.errorText = renamed.reason();
            return response;
        }
        // The file now bears the target's name. After the failures above, temp stays set and the
        // destructor deletes the file.
        transfer.temp.clear();
        return response;
    }

    CurlConfig m_config;
    CURLM* m_multi = nullptr;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> m_transfers;
    std::vector<HttpResponse> m_failed;  ///< requests that could not start
};

}  // namespace

std::unique_ptr<HttpTransport> makeCurlTransport(const CurlConfig& config) {
    return std::make_unique<CurlTransport>(config);
}

}  // namespace eng
