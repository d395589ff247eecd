/*
 * Runs libmicrohttpd on a listening socket of its own and turns the library's callbacks into an
 * admit step and a handle step. A request's first call checks path, framing and declared length on
 * the headers alone; later calls collect the body, and the last one produces the answer. The state
 * kept between calls hangs on the library's per-request pointer, and a deadline clock hangs on the
 * connection. The count of requests in flight links the callbacks to shutdown, which waits for it
 * to reach zero.
 */
#include "server/http/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>

#include <charconv>
#include <cstring>
#include <thread>

#include "server/http/Deadlines.h"

namespace server {

/// What one request carries between libmicrohttpd's calls.
struct HttpServer::Exchange {
    std::string body;
    std::string address;
    std::string decodedPath;  ///< only when the path had escapes
    // Not owned: it belongs to Deadlines and outlives the request, since one connection may serve
    // several. Null when the connection has no clock.
    Deadlines::Connection* clock = nullptr;
    // Once set, the body stays empty and later pieces are thrown away.
    bool tooLarge = false;
};

namespace {

// Receives the string object itself, not its characters, so deleting it releases both.
void freeBody(void* body) { delete static_cast<std::string*>(body); }

/// Queues the answer; its body moves into the response, which frees it once
/// sent, so no answer is copied on its way out.
enum class CloseAfter : bool { No, Yes };

MHD_Result send(MHD_Connection* connection, HttpResponse&& response, CloseAfter close = CloseAfter::No) {
    // On the heap because the library sends from this buffer after the function has returned.
    auto* body = new std::string(std::move(response.body));
    MHD_Response* r =
        MHD_create_response_from_buffer_with_free_callback_cls(body->size(), body->data(), &freeBody, body);
    if (r == nullptr) {
        // Without a response there is nothing that would call freeBody later.
        delete body;
        return MHD_NO;
    }
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType);
    // Used where the rest of the request may be unread or its length is in doubt; on a reused
    // connection those bytes could be taken for the next request.
    if (close == CloseAfter::Yes) {
        MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
    }
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), r);
    // Drops this function's reference. A queued response holds its own, so the body lives until it
    // has been sent.
    MHD_destroy_response(r);
    return queued;
}

// The port is left out, so all connections from one host give the same text. Clients without a
// known address share "?", and with it one entry in limits kept by address.
std::string addressOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr) {
        return "?";
    }
    char text[INET6_ADDRSTRLEN] = "?";
    const sockaddr* a = info->client_addr;
    if (a->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    } else if (a->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
    }
    return text;
}

/// "HOST:PORT" or "[HOST]:PORT" into a bound, listening socket.
/// What the framing headers say about the body. A request whose body two
/// parties could read differently (two lengths, or a length and a chunked
/// coding) is refused rather than guessed at: a proxy in front may have
/// read it the other way.
struct Framing {
    int lengths = 0;
    std::string_view length;
    bool lengthsDiffer = false;
    int codings = 0;
    bool onlyChunked = true;
};

// " Chunked " passes; "gzip, chunked" and a blank value do not.
bool isChunkedOnly(std::string_view codings) {
    // "chunked", any case, spaces around it; anything else (gzip, a list) the server cannot read.
    const auto first = codings.find_first_not_of(" \t");
    const auto last = codings.find_last_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    const std::string_view token = codings.substr(first, last - first + 1);
    return token.size() == 7 && ::strncasecmp(token.data(), "chunked", 7) == 0;
}

// Called by the library once per header. Lengths are compared as text: "5" twice agrees, but "5"
// and "05" count as different. A single coding other than chunked clears onlyChunked for good.
MHD_Result readFraming(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& f = *static_cast<Framing*>(cls);
    const std::string_view text = value != nullptr ? value : "";
    if (::strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) {
        f.lengthsDiffer = f.lengthsDiffer || (f.lengths > 0 && text != f.length);
        f.length = text;
        ++f.lengths;
    } else if (::strcasecmp(key, MHD_HTTP_HEADER_TRANSFER_ENCODING) == 0) {
        f.onlyChunked = f.onlyChunked && isChunkedOnly(text);
        ++f.codings;
    }
    return MHD_YES;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// A control byte in the path, written as it is or escaped ("%00", "%0a"):
/// a path that C strings, logs or a file system would each read differently.
bool hasControlByte(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto byte = static_cast<unsigned char>(path[i]);
        // The bound makes a cut-off escape such as "%4" at the end count as plain characters.
        // "%0a" gives 0 * 16 + 10 = 10 and is caught below. "%2500" is not, since a single
        // decoding turns it into the text "%00" and not into a zero byte.
        if (path[i] == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 && hexValue(path[i + 2]) >= 0) {
            byte = static_cast<unsigned char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
        }
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

/// Paths reach the access handler as they were sent: escapes are decoded
/// there, after the check for control bytes, which decoding would hide.
std::size_t keepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

// Returns the listening socket, or -1 with the error set. Hosts must be numeric addresses; names
// are not looked up. On success, ipv6 and port tell the caller what was bound.
int listenOn(std::string_view listen, bool& ipv6, int& port, std::string& error) {
    // The last colon is the divider, as IPv6 addresses have colons themselves: "[::1]:8080" splits
    // into "[::1]" and "8080".
    const auto colon = listen.rfind(':');
    if (colon == std::string_view::npos) {
        error = "listen address needs HOST:PORT";
        return -1;
    }
    std::string host(listen.substr(0, colon));
    const std::string_view portText = listen.substr(colon + 1);
    int wanted = -1;
    // An empty port fails to parse. Port 0 is allowed and lets the system choose one.
    if (std::from_chars(portText.data(), portText.data() + portText.size(), wanted).ec != std::errc() ||
        wanted < 0 || wanted > 65535) {
        error = "bad port in listen address";
        return -1;
    }
    // inet_pton does not accept the brackets, so they are cut off here.
    ipv6 = host.size() > 2 && host.front() == '[' && host.back() == ']';
    if (ipv6) {
        host = host.substr(1, host.size() - 2);
    }
    sockaddr_storage address{};
    socklen_t length = 0;
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&address);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(static_cast<uint16_t>(wanted));
        if (inet_pton(AF_INET6, host.c_str(), &a->sin6_addr) != 1) {
            error = "bad IPv6 address " + host;
            return -1;
        }
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&address);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<uint16_t>(wanted));
        if (inet_pton(AF_INET, host.c_str(), &a->sin_addr) != 1) {
            error = "bad IPv4 address " + host;
            return -1;
        }
        length = sizeof *a;
    }
    // Non-blocking, as an epoll loop needs: a connection that vanishes before accept must not
    // stall a worker.
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    // SO_REUSEADDR lets a restarted server bind while old connections on the port are still in
    // TIME_WAIT.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4096) != 0) {
        // The message is built before the socket is closed, because close may overwrite errno.
        error = std::string("cannot listen on ") + std::string(listen) + ": " + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    // Read back from the socket, so that a requested port 0 is reported as the real one.
    port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    return fd;
}

// The library calls plain functions; self is the server pointer handed over when the daemon was
// started.
MHD_Result accessHandler(void* self, MHD_Connection* connection, const char* url, const char* method,
                         const char*, const char* uploadData, std::size_t* uploadSize, void** state) {
    return static_cast<HttpServer*>(self)->onRequest(connection, url, method, uploadData, uploadSize,
                                                     state) == MHD_YES
               ? MHD_YES
               : MHD_NO;
}

void completedHandler(void* self, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    static_cast<HttpServer*>(self)->onCompleted(state);
}

void connectionHandler(void* self, MHD_Connection* connection, void** socketState,
                       MHD_ConnectionNotificationCode code) {
    static_cast<HttpServer*>(self)->onConnection(connection, socketState, code == MHD_CONNECTION_NOTIFY_STARTED);
}

}  // namespace

HttpServer::HttpServer(HttpLimits limits, Admit admit, Handle handle, Refused tooLarge)
    : m_limits(limits), m_admit(std::move(admit)), m_handle(std::move(handle)),
      m_tooLarge(std::move(tooLarge)) {}

// Without any drain time, requests still running are not waited for in the polling loop.
HttpServer::~HttpServer() { shutdown(std::chrono::milliseconds(0)); }

// The deadlines have to exist before the daemon starts, since a connection may arrive at once and
// its callback uses them. A failure undoes the steps already taken.
bool HttpServer::start(std::string_view listen, std::string& error) {
    bool ipv6 = false;
    m_listenFd = listenOn(listen, ipv6, m_port, error);
    if (m_listenFd < 0) {
        return false;
    }
    // A configured deadline of 0 becomes one second; it does not switch the deadline off.
    m_deadlines = std::make_unique<Deadlines>(std::chrono::seconds(std::max(1u, m_limits.headerDeadlineSeconds)),
                                              std::chrono::seconds(std::max(1u, m_limits.bodyDeadlineSeconds)));
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC | MHD_USE_TURBO;
    if (ipv6) {
        flags |= MHD_USE_IPv6;
    }
    // The option list is variadic: each option must be followed by its own values, and
    // MHD_OPTION_END must close it.
    m_daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &accessHandler, this, MHD_OPTION_LISTEN_SOCKET, m_listenFd, MHD_OPTION_THREAD_POOL_SIZE,
        std::max(1u, m_limits.threads), MHD_OPTION_CONNECTION_LIMIT, m_limits.maxConnections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, m_limits.perAddressConnections,
        MHD_OPTION_CONNECTION_TIMEOUT, m_limits.idleTimeoutSeconds, MHD_OPTION_NOTIFY_COMPLETED,
        &completedHandler, this, MHD_OPTION_NOTIFY_CONNECTION, &connectionHandler, this,
        MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr, MHD_OPTION_END);
    if (m_daemon == nullptr) {
        error = "cannot start the HTTP daemon";
        ::close(m_listenFd);
        m_listenFd = -1;
        m_deadlines.reset();
        return false;
    }
    return true;
}

// Does nothing unless the daemon runs, so a second call, or the destructor after an explicit
// shutdown, has no effect.
void HttpServer::shutdown(std::chrono::milliseconds drain) {
    if (m_daemon == nullptr) {
        return;
    }
    // Requests that arrive from here on are turned away, and the ones already
    // admitted may finish. libmicrohttpd's own quiescing is not used: with an
    // epoll thread pool it races the workers over the listening socket and aborts.
    m_stopping.store(true);
    const auto until = std::chrono::steady_clock::now() + drain;
    // Polls until the last admitted request has completed or the drain time is over, whichever is
    // first.
    while (m_inFlight.load() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stopping the daemon ends its threads and closes the connections, which still calls back into
    // m_deadlines; they are therefore released afterwards. The daemon also closes the listening
    // socket, so its number is merely forgotten here.
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    m_listenFd = -1;
    m_deadlines.reset();
}

// The clock is stored in the connection's socket context, where onRequest finds it again. It is
// created and released once per connection, not per request.
void HttpServer::onConnection(MHD_Connection* connection, void** socketState, bool opened) {
    if (opened) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        *socketState = m_deadlines->opened(info != nullptr ? info->connect_fd : -1);
    } else if (*socketState != nullptr) {
        m_deadlines->closed(static_cast<Deadlines::Connection*>(*socketState));
        *socketState = nullptr;
    }
}

// The library calls this several times for one request: first with an empty state when the headers
// are in, then with each piece of the body, and finally with a size of zero. Returning MHD_YES
// without an answer asks for the next call.
int HttpServer::onRequest(MHD_Connection* connection, const char* url, const char* method,
                          const char* uploadData, std::size_t* uploadSize, void** state) {
    HttpServer* server = this;
    auto* exchange = static_cast<Exchange*>(*state);
    if (exchange == nullptr) {
        // Decided before an exchange exists, so this request is not counted as in flight and
        // shutdown does not wait for it.
        if (server->m_stopping.load()) {
            return send(connection, {503, "error"}, CloseAfter::Yes);
        }
        // Headers only: decide before a byte of the body is read.
        exchange = new Exchange;
        exchange->address = addressOf(connection);
        *state = exchange;
        // Counted right after the state is set; onCompleted takes the count back when it finds
        // that state, also for requests refused below.
        server->m_inFlight.fetch_add(1);
        if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
            info != nullptr && info->socket_context != nullptr) {
            exchange->clock = static_cast<Deadlines::Connection*>(info->socket_context);
            // The headers are complete, so the time allowed for the body starts now.
            exchange->clock->enter(Deadlines::Connection::Body);
        }
        const std::string_view path(url);
        // Has to look at the path before decoding: a decoded "%00" would end the C string early
        // and hide what follows.
        if (hasControlByte(path)) {
            return send(connection, {400, "error"}, CloseAfter::Yes);
        }
        if (path.find('%') != std::string_view::npos) {
            // Decoding works in place and returns the new length: "/a%20b" shrinks from 6 to 4
            // characters. The url then points into the exchange, which lives as long as the
            // request.
            exchange->decodedPath = path;
            exchange->decodedPath.resize(MHD_http_unescape(exchange->decodedPath.data()));
            url = exchange->decodedPath.c_str();
        }
        Framing framing;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &readFraming, &framing);
        // Equal repeated lengths pass. Differing ones, or a length beside a transfer coding, leave
        // the end of the body in doubt.
        if (framing.lengthsDiffer || (framing.lengths > 0 && framing.codings > 0)) {
            return send(connection, {400, "error"}, CloseAfter::Yes);
        }
        if (framing.codings > 1 || !framing.onlyChunked) {
            return send(connection, {501, "error"}, CloseAfter::Yes);
        }
        if (framing.lengths > 0) {
            std::size_t declared = 0;
            const std::string_view text = framing.length;
            const auto parsed = std::from_chars(text.data(), text.data() + text.size(), declared);
            // The number must fill the whole value: "12abc" stops early, while an empty or
            // overflowing one gives an error code.
            if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
                return send(connection, {400, "error"}, CloseAfter::Yes);
            }
            // A body of exactly the limit is accepted. A larger one is refused on its declared
            // length, before any of it is stored.
            if (declared > server->m_limits.maxBodyBytes) {
                server->m_tooLarge(url);
                return send(connection, {413, "error"});
            }
        }
        // The body is empty at this point, so the admit step has to decide on method, path and
        // address.
        const HttpRequest headers{method, url, {}, exchange->address};
        if (server->m_admit) {
            if (auto early = server->m_admit(headers)) {
                return send(connection, std::move(*early));
            }
        }
        return MHD_YES;
    }
    // The library passes the path as it was sent on each call, so the decoded one is put back in
    // its place.
    if (!exchange->decodedPath.empty()) {
        url = exchange->decodedPath.c_str();
    }
    // Catches a late body on the request thread, when data arrives before the watcher's next scan,
    // and can still answer 408 where the watcher would just cut the connection.
    if (exchange->clock != nullptr && server->m_deadlines->bodyLate(*exchange->clock)) {
        *uploadSize = 0;
        // Stops the clock, so the watcher leaves the socket open while the 408 goes out.
        exchange->clock->enter(Deadlines::Connection::Answering);
        return send(connection, {408, "error"}, CloseAfter::Yes);
    }
    if (*uploadSize > 0) {
        // Chunked bodies carry no length: cut them off at the limit too.
        if (!exchange->tooLarge && exchange->body.size() + *uploadSize <= server->m_limits.maxBodyBytes) {
            exchange->body.append(uploadData, *uploadSize);
        } else {
            // With a limit of 10 and 8 bytes held, a piece of 4 ends the collecting and frees what
            // was held. The refusal waits for the final call, and setting the size to zero tells
            // the library that the piece was consumed.
            exchange->tooLarge = true;
            exchange->body.clear();
        }
        *uploadSize = 0;
        return MHD_YES;
    }
    if (exchange->tooLarge) {
        server->m_tooLarge(url);
        return send(connection, {413, "error"});
    }
    // From here the server's own work takes the time, so a slow handler does not count against the
    // client.
    if (exchange->clock != nullptr) {
        exchange->clock->enter(Deadlines::Connection::Answering);
    }
    const HttpRequest request{method, url, exchange->body, exchange->address};
    return send(connection, server->m_handle(request));
}

// Runs when a request ends, whether answered or broken off. The state is null for requests turned
// away during shutdown, which were not counted.
void HttpServer::onCompleted(void** state) {
    auto* exchange = static_cast<Exchange*>(*state);
    if (exchange != nullptr) {
        if (exchange->clock != nullptr) {
            // The connection may be kept for another request, whose header deadline starts at this
            // moment.
            exchange->clock->enter(Deadlines::Connection::Headers);
        }
        delete exchange;
        *state = nullptr;
        // Last, so that shutdown sees zero only after the exchange has been freed.
        m_inFlight.fetch_sub(1);
    }
}

}  // namespace server
