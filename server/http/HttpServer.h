#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct MHD_Daemon;
struct MHD_Connection;

namespace server {

class Deadlines;

struct HttpRequest {
    std::string_view method;
    std::string_view path;
    std::string_view body;
    std::string_view clientAddress;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    const char* contentType = "text/plain; charset=utf-8";  ///< a literal: never freed
};

/// Limits enforced by the HTTP layer before a handler sees anything.
struct HttpLimits {
    std::size_t maxBodyBytes = 128 * 1024;
    unsigned maxConnections = 10000;
    unsigned perAddressConnections = 64;
    unsigned idleTimeoutSeconds = 15;
    unsigned headerDeadlineSeconds = 10;  ///< from the connection being free to the end of the headers
    unsigned bodyDeadlineSeconds = 30;    ///< from the headers to the end of the body
    unsigned threads = 4;
};

/// HTTP/1.1 on libmicrohttpd with an epoll thread pool. `admit` sees each
/// request's method, path and address before its body is read and may answer
/// at once (rate limits); `handle` gets the whole request. Both run on pool
/// threads and must be thread-safe.
class HttpServer {
public:
    using Admit = std::function<std::optional<HttpResponse>(const HttpRequest& headers)>;
    using Handle = std::function<HttpResponse(const HttpRequest& request)>;
    using Refused = std::function<void(std::string_view path)>;

    HttpServer(HttpLimits limits, Admit admit, Handle handle, Refused tooLarge);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Listens on "HOST:PORT" ("127.0.0.1:8080", "[::1]:0"); port 0 picks one.
    [[nodiscard]] bool start(std::string_view listen, std::string& error);
    [[nodiscard]] int port() const { return m_port; }

    /// Answers new requests 503 from now on, lets those in flight finish for
    /// up to `drain`, then closes everything.
    void shutdown(std::chrono::milliseconds drain);

    [[nodiscard]] long long inFlight() const { return m_inFlight.load(); }

    // libmicrohttpd's callbacks land here (MHD_YES / MHD_NO as int).
    int onRequest(MHD_Connection* connection, const char* url, const char* method,
                  const char* uploadData, std::size_t* uploadSize, void** state);
    void onCompleted(void** state);
    void onConnection(MHD_Connection* connection, void** socketState, bool opened);

private:
    struct Exchange;

    HttpLimits m_limits;
    Admit m_admit;
    Handle m_handle;
    Refused m_tooLarge;
    std::unique_ptr<Deadlines> m_deadlines;
    MHD_Daemon* m_daemon = nullptr;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<long long> m_inFlight{0};
    std::atomic<bool> m_stopping{false};
};

}  // namespace server
