#pragma once

#include <variant>
#include <vector>

#include "engine/net/HttpTypes.h"

namespace eng {

/// Something a transport reports from poll(): progress of a download, or the end of a request.
using TransportEvent = std::variant<HttpProgress, HttpResponse>;

/// Moves requests over the wire for Http, which owns it: CurlTransport for
/// the real network, FakeHttpTransport for scripted tests. Called only from
/// the thread that runs the frame loop.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    /// Begins the request; what happens comes out of later polls. A download
    /// writes `request.downloadTo` only when it completes, so a failed one
    /// leaves any old file as it was.
    virtual void start(RequestId id, const HttpRequest& request) = 0;
    /// Drops the request: no event for it comes out any more.
    virtual void cancel(RequestId id) = 0;
    /// Advances every request without blocking and appends what happened.
    virtual void poll(std::vector<TransportEvent>& events) = 0;
};

}  // namespace eng
