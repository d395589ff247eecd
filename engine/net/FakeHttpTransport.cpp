/*
 * Plays back scripted answers in place of a network. answer() and fail() queue texts per address,
 * start() records a request and puts it in the waiting list, and poll() pairs waiting requests
 * with queued texts in sending order. Both lists persist between polls, so it does not matter
 * whether the request or its answer comes first.
 */
#include "engine/net/FakeHttpTransport.h"

#include <algorithm>
#include <utility>

#include "engine/core/Files.h"

namespace eng {

void FakeHttpTransport::answer(const std::string& url, std::string body, int status) {
    m_answers[url].push_back({false, status, std::move(body)});
}

void FakeHttpTransport::fail(const std::string& url, std::string errorText) {
    m_answers[url].push_back({true, 0, std::move(errorText)});
}

// Searches from the newest request back. The pointer leads into m_sent, so a later start() may
// invalidate it.
const FakeHttpTransport::Sent* FakeHttpTransport::lastSentTo(const std::string& url) const {
    auto it = std::find_if(m_sent.rbegin(), m_sent.rend(),
                           [&url](const Sent& sent) { return sent.request.url == url; });
    return it == m_sent.rend() ? nullptr : &*it;
}

std::size_t FakeHttpTransport::waitingCount() const { return m_waiting.size(); }

void FakeHttpTransport::start(RequestId id, const HttpRequest& request) {
    m_sent.push_back({id, request, false});
    m_waiting.push_back(id);
}

// An answer queued for the address stays there for the next request to it. The record in m_sent is
// kept and marked.
void FakeHttpTransport::cancel(RequestId id) {
    std::erase(m_waiting, id);
    for (Sent& sent : m_sent) {
        if (sent.id == id) {
            sent.cancelled = true;
        }
    }
}

void FakeHttpTransport::poll(std::vector<TransportEvent>& events) {
    std::vector<RequestId> stillWaiting;
    for (RequestId id : m_waiting) {
        // The search finds a record because start() adds to both lists and nothing is removed from
        // m_sent.
        const auto sent = std::find_if(m_sent.begin(), m_sent.end(), [id](const Sent& s) { return s.id == id; });
        const HttpRequest& request = sent->request;
        auto queue = m_answers.find(request.url);
        // With two requests to one address and one answer queued, the first takes it and the
        // second waits for a later poll.
        if (queue == m_answers.end() || queue->second.empty()) {
            stillWaiting.push_back(id);
            continue;
        }
        Scripted scripted = std::move(queue->second.front());
        queue->second.pop_front();

        HttpResponse response;
        response.id = id;
        response.file = request.downloadTo;
        response.isError = scripted.isError;
        response.status = scripted.status;
        if (scripted.isError) {
            response.errorText = std::move(scripted.text);
        } else if (request.downloadTo.empty()) {
            response.body = std::move(scripted.text);
        } else {
            if (request.reportProgress) {
                // One event stands for the whole download, with transferred and estimated bytes
                // equal.
                events.emplace_back(HttpProgress{id, scripted.text.size(), scripted.text.size()});
            }
            if (auto written = writeFileAtomic(request.downloadTo, scripted.text); !written) {
                response.isError = true;
                response.errorText = written.reason();
            }
        }
        events.emplace_back(std::move(response));
    }
    m_waiting = std::move(stillWaiting);
}

}  // namespace eng
