#pragma once

#include <string>
#include <string_view>

namespace testing_support {

/// A reply as the tests see it.
struct Reply {
    int status = 0;  ///< 0: no answer (connection failed or closed)
    std::string body;
};

/// A small blocking HTTP/1.1 client for loopback servers: keeps one
/// connection open and reconnects when the server closes it.
class LoopbackClient {
public:
    LoopbackClient(std::string host, int port) : m_host(std::move(host)), m_port(port) {}
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    Reply post(std::string_view path, std::string_view body);
    Reply get(std::string_view path);
    /// Sends raw bytes and reads one reply (hostile-input tests).
    Reply raw(std::string_view request);

private:
    Reply exchange(const std::string& request, bool retry);
    bool connect();
    void close();

    std::string m_host;
    int m_port;
    int m_fd = -1;
    std::string m_buffer;
};

}  // namespace testing_support
