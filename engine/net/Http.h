#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransport.h"
#include "engine/net/HttpTypes.h"

namespace eng {

using HttpCompletion = std::function<void(const HttpResponse&)>;
using HttpProgressHandler = std::function<void(const HttpProgress&)>;

/// HTTP requests and downloads whose answers arrive as callbacks from poll(),
/// which the runtime calls once a frame, so every callback runs on the frame
/// loop's thread. Made over a transport: Http(makeCurlTransport()) for the
/// network, or a FakeHttpTransport in tests.
class Http {
public:
    explicit Http(std::unique_ptr<HttpTransport> transport);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Sends the request; onDone gets the answer in a later poll().
    RequestId request(HttpRequest request, HttpCompletion onDone);
    /// Sends the request and stores its answer in `file`; the response's
    /// `file` names it. onProgress, when given, hears of the bytes as they come.
    RequestId download(HttpRequest request, std::filesystem::path file, HttpCompletion onDone,
                       HttpProgressHandler onProgress = {});
    /// The request's callbacks never fire. False when it had already ended.
    bool cancel(RequestId id);

    /// Drives the transport and calls the callbacks of what happened. The
    /// callbacks may start or cancel requests.
    void poll();

    /// Requests sent and not yet ended or cancelled.
    [[nodiscard]] std::size_t pendingCount() const { return m_pending.size(); }

private:
    /// The callbacks of a request that has not ended.
    struct Pending {
        HttpCompletion onDone;
        HttpProgressHandler onProgress;
    };

    RequestId send(HttpRequest request, bool isDownload, HttpCompletion onDone, HttpProgressHandler onProgress);

    std::unique_ptr<HttpTransport> m_transport;
    std::unordered_map<RequestId, Pending> m_pending;
    std::vector<TransportEvent> m_refused;  ///< requests turned down before sending
    RequestId m_lastId = 0;
};

}  // namespace eng
