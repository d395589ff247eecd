/*
 * Sends a Request as a form-encoded POST and folds transport errors and non-2xx statuses into the
 * one flag its handler gets.
 */
#include "online/RaceClient.h"

#include "engine/core/Log.h"

namespace online {

eng::RequestId RaceClient::send(const Request& request, AnswerHandler onAnswer) {
    eng::HttpRequest http;
    http.method = eng::HttpMethod::Post;
    http.url = m_baseUrl + request.script;
    http.body = request.body;
    http.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // The answer comes after send has returned, when request may be gone, so the closure keeps its
    // own copy of the name.
    const std::string script = request.script;
    return m_http.request(std::move(http), [script, onAnswer = std::move(onAnswer)](const eng::HttpResponse& r) {
        // A refusal (4xx) or a server error (5xx) did nothing on the server.
        const bool refused = !r.isError && (r.status < 200 || r.status > 299);
        if (r.isError) {
            eng::log("RACE", script + " failed: " + r.errorText);
        } else if (refused) {
            eng::log("RACE", script + " refused: HTTP " + std::to_string(r.status) + " " + r.body);
        }
        // An empty handler is allowed; failures are logged either way.
        if (onAnswer) {
            onAnswer(r.isError || refused, r.body);
        }
    });
}

}  // namespace online
