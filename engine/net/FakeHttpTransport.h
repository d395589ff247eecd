#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

/// A scripted transport for tests: answers are queued per address and each
/// request to that address takes the next one, in the first poll after both
/// exist. A request with no answer queued waits until one is. Every request
/// sent is kept for inspection. Downloads write their answer to the file.
class FakeHttpTransport final : public HttpTransport {
public:
    /// One request as it was handed over.
    struct Sent {
        RequestId id = 0;
        HttpRequest request;
        bool cancelled = false;
    };

    /// Queues an answer that arrived, with any status.
    void answer(const std::string& url, std::string body, int status = 200);
    /// Queues a request that fails to complete (no connection, time-out).
    void fail(const std::string& url, std::string errorText = "Couldn't connect to server");

    [[nodiscard]] const std::vector<Sent>& sent() const { return m_sent; }
    /// The last request sent to the address, or nothing.
    [[nodiscard]] const Sent* lastSentTo(const std::string& url) const;
    /// Requests sent, not cancelled and not yet answered.
    [[nodiscard]] std::size_t waitingCount() const;

    void start(RequestId id, const HttpRequest& request) override;
    void cancel(RequestId id) override;
    void poll(std::vector<TransportEvent>& events) override;

private:
    /// One queued answer or failure.
    struct Scripted {
        bool isError = false;
        int status = 0;
        std::string text;  ///< the body, or the error text
    };

    std::vector<Sent> m_sent;
    std::vector<RequestId> m_waiting;  ///< in the order they were sent
    std::map<std::string, std::deque<Scripted>> m_answers;
};

}  // namespace eng
