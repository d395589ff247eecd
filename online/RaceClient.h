#pragma once

#include <functional>
#include <string>

#include "engine/net/Http.h"
#include "online/Requests.h"

namespace online {

/// What a request's handler gets: the error flag (the request did not
/// complete, or the server refused it or failed: any status but 2xx) and the
/// answer text.
using AnswerHandler = std::function<void(bool failed, const std::string& answer)>;

/// Posts protocol requests to the race server over the engine's HTTP layer;
/// answers arrive on the frame loop's thread, from Http::poll.
class RaceClient {
public:
    /// `baseUrl` is absolute and ends in "/" (the build's server setting).
    RaceClient(eng::Http& http, std::string baseUrl) : m_http(http), m_baseUrl(std::move(baseUrl)) {}

    eng::RequestId send(const Request& request, AnswerHandler onAnswer);

private:
    eng::Http& m_http;  ///< not owned
    std::string m_baseUrl;
};

}  // namespace online
