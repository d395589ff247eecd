/*
 * Sends HTTP requests over one blocking socket and cuts replies out of a byte buffer. post() and
 * get() reuse the open connection through exchange(), while raw() starts on a new one. Bytes past
 * the end of a reply stay in m_buffer for the next exchange, so socket and buffer belong together
 * and close() resets both. A failure comes back as a Reply with status 0.
 */
#include "tests/server/support/LoopbackClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {
namespace {

// Limits each wait for more bytes, not the whole reply.
constexpr int kTimeoutMs = 20000;

// A match must end at or before `end`, so passing the header end keeps body text from being taken
// for a header.
std::size_t findNoCase(const std::string& text, std::string_view needle, std::size_t end) {
    for (std::size_t i = 0; i + needle.size() <= end; ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k) {
            same = std::tolower(static_cast<unsigned char>(text[i + k])) ==
                   std::tolower(static_cast<unsigned char>(needle[k]));
        }
        if (same) {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace

LoopbackClient::~LoopbackClient() { close(); }

void LoopbackClient::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_buffer.clear();
}

bool LoopbackClient::connect() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    // Takes a numeric IPv4 address only; no host name is looked up.
    inet_pton(AF_INET, m_host.c_str(), &address.sin_addr);
    const int on = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close();
        return false;
    }
    return true;
}

Reply LoopbackClient::post(std::string_view path, std::string_view body) {
    std::string request = "POST " + std::string(path) + " HTTP/1.1\r\nHost: " + m_host +
                          "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n";
    request += body;
    return exchange(request, true);
}

Reply LoopbackClient::get(std::string_view path) {
    return exchange("GET " + std::string(path) + " HTTP/1.1\r\nHost: " + m_host + "\r\n\r\n", true);
}

Reply LoopbackClient::raw(std::string_view request) {
    // Drops any kept connection first, so odd bytes meet a server connection with no earlier
    // request on it.
    close();
    return exchange(std::string(request), false);
}

Reply LoopbackClient::exchange(const std::string& request, bool retry) {
    if (m_fd < 0 && !connect()) {
        return {};
    }
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(m_fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;  // the server may answer and close before taking everything
        }
        sent += static_cast<std::size_t>(n);
    }
    // Taken before reading, because close() empties the buffer.
    const bool fresh = m_buffer.empty();
    // Read until the headers and the whole body are in.
    for (;;) {
        const auto headerEnd = m_buffer.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            std::size_t length = 0;
            const auto at = findNoCase(m_buffer, "\r\ncontent-length:", headerEnd);
            if (at != std::string::npos) {
                // 17 is the length of the searched text, line break included; strtoul skips the
                // space before the number. Without this header the length stays 0.
                length = std::strtoul(m_buffer.c_str() + at + 17, nullptr, 10);
            }
            if (m_buffer.size() >= headerEnd + 4 + length) {
                Reply reply;
                // "HTTP/1.1 " is 9 characters, so "HTTP/1.1 200 OK" yields 200.
                reply.status = std::atoi(m_buffer.c_str() + 9);
                reply.body = m_buffer.substr(headerEnd + 4, length);
                // Must be read before the erase below removes the headers.
                const bool closing = findNoCase(m_buffer, "\r\nconnection: close", headerEnd) != std::string::npos;
                m_buffer.erase(0, headerEnd + 4 + length);
                if (closing) {
                    close();
                }
                return reply;
            }
        }
        pollfd p{m_fd, POLLIN, 0};
        // A timeout gives up without a second try, unlike a closed connection.
        if (::poll(&p, 1, kTimeoutMs) <= 0) {
            close();
            return {};
        }
        char chunk[16384];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            close();
            // A kept-alive connection the server had already closed: once more.
            return retry && fresh ? exchange(request, false) : Reply{};
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace testing_support
