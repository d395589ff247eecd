#include "online/RaceClient.h"

#include "engine/core/Log.h"

namespace online {

eng::RequestId RaceClient::send(const Request& request, AnswerHandler onAnswer) {
    eng::HttpRequest http;
    http.method = eng::HttpMethod::Post;
    http.url = m_baseUrl + request.script;
    http.body = request.body;
    http.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    const std::string script = request.script;
    return m_http.request(std::move(http), [script, onAnswer = std::move(onAnswer)](const eng::HttpResponse& r) {
        if (r.isError) {
            eng::log("RACE", script + " failed: " + r.errorText);
        }
        if (onAnswer) {
            onAnswer(r.isError, r.body);
        }
    });
}

}  // namespace online
