/*
 * Gives each request an id, keeps its callbacks until it ends, and passes transport events to
 * them. request() and download() both go through send(), which either starts the transport or
 * stores a refusal for the next poll(). An entry in m_pending is what makes a request live:
 * cancel() removes it, and poll() drops events that find none.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool hasLineBreak(std::string_view text) {
    // The explicit length 3 makes the zero byte part of the set; a plain literal would end before
    // it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Why a request must not be sent, or empty. Only web addresses are fetched (a
// file:// address would read local files), and header texts cannot carry line
// breaks that would smuggle extra headers in.
std::string refusal(const HttpRequest& request, bool isDownload) {
    if (isDownload && request.downloadTo.empty()) {
        return "no file to download into";
    }
    if (!startsWithNoCase(request.url, "http://") && !startsWithNoCase(request.url, "https://")) {
        return "unsupported address: " + request.url;
    }
    if (hasLineBreak(request.url)) {
        return "address holds a line break";
    }
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find(':') != std::string::npos || hasLineBreak(name) || hasLineBreak(value)) {
            return "malformed header \"" + name + "\"";
        }
    }
    if (request.timeoutMs < 0) {
        return "negative time limit";
    }
    return {};
}

}  // namespace

Http::Http(std::unique_ptr<HttpTransport> transport) : m_transport(std::move(transport)) {}

Http::~Http() = default;

RequestId Http::request(HttpRequest request, HttpCompletion onDone) {
    // Clears what download() would set, so values left in the caller's request do not turn this
    // into a download.
    request.downloadTo.clear();
    request.reportProgress = false;
    return send(std::move(request), false, std::move(onDone), {});
}

RequestId Http::download(HttpRequest request, std::filesystem::path file, HttpCompletion onDone,
                         HttpProgressHandler onProgress) {
    request.downloadTo = std::move(file);
    request.reportProgress = static_cast<bool>(onProgress);
    return send(std::move(request), true, std::move(onDone), std::move(onProgress));
}

RequestId Http::send(HttpRequest request, bool isDownload, HttpCompletion onDone,
                     HttpProgressHandler onProgress) {
    // Counting up before use makes the first id 1, which keeps 0 free.
    const RequestId id = ++m_lastId;
    // Stored before the check, so a refused request also has its callback when poll() looks it up.
    m_pending.emplace(id, Pending{std::move(onDone), std::move(onProgress)});
    if (std::string why = refusal(request, isDownload); !why.empty()) {
        log("Http", "request refused: " + why);
        HttpResponse refused;
        refused.id = id;
        refused.isError = true;
        refused.errorText = std::move(why);
        refused.file = request.downloadTo;
        m_refused.emplace_back(std::move(refused));  // reported from poll(), like every answer
        return id;
    }
    m_transport->start(id, request);
    return id;
}

bool Http::cancel(RequestId id) {
    if (m_pending.erase(id) == 0) {
        return false;
    }
    // A refused id may reach the transport here although it was not started there; its stored
    // refusal finds no entry in poll() and is dropped.
    m_transport->cancel(id);
    return true;
}

void Http::poll() {
    // Callbacks may send or cancel; every event is looked up afresh, so a
    // request cancelled by an earlier callback of this poll stays silent.
    std::vector<TransportEvent> events;
    // Takes the refusals out first, so one added by a callback goes into the emptied m_refused and
    // waits for the next poll instead of changing the list being walked.
    std::swap(events, m_refused);
    m_transport->poll(events);
    for (TransportEvent& event : events) {
        if (auto* progress = std::get_if<HttpProgress>(&event)) {
            auto it = m_pending.find(progress->id);
            if (it != m_pending.end() && it->second.onProgress) {
                HttpProgressHandler handler = it->second.onProgress;  // the handler may cancel
                handler(*progress);
            }
            continue;
        }
        auto& response = std::get<HttpResponse>(event);
        auto it = m_pending.find(response.id);
        if (it == m_pending.end()) {
            continue;
        }
        // Moved out and erased before the call: the callback may send, which can rehash m_pending
        // and invalidate the iterator. Cancelling its own id from there returns false.
        HttpCompletion onDone = std::move(it->second.onDone);
        m_pending.erase(it);
        if (onDone) {
            onDone(response);
        }
    }
}

}  // namespace eng
