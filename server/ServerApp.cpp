/*
 * Wires storage, the race service and the HTTP listener together and routes requests between them.
 * Starting goes from storage to service to listener, and stopping runs the other way, because each
 * later part uses the earlier ones. A request first passes the rate limits on its headers, then is
 * routed by path once its body is there. Both steps report to the same metrics.
 */
#include "server/ServerApp.h"

#include <chrono>

#include "server/HouseRuns.h"
#include "server/Log.h"

namespace server {
namespace {

// The last form is how an IPv6 socket shows an IPv4 loopback client.
bool isLoopback(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

// Logs get this word instead of the target, which may hold a password.
std::string_view databaseKind(std::string_view target) {
    return target.starts_with("sqlite:") ? "sqlite" : "postgresql";
}

}  // namespace

// The limiter is given a rate per second, so 6 registrations a minute become 0.1. The limiters
// read m_config, not the parameter, which has been moved from by then; this relies on m_config
// being declared before them.
ServerApp::ServerApp(ServerConfig config)
    : m_config(std::move(config)),
      m_requests(m_config.ratePerSecond, m_config.rateBurst),
      m_registrations(m_config.registrationsPerMinute / 60.0, m_config.registrationBurst) {}

ServerApp::~ServerApp() { stop(); }

// On failure, parts already built stay in place until stop() or the destructor releases them.
bool ServerApp::start(std::string& error) {
    const int connections = m_config.databaseConnections > 0 ? m_config.databaseConnections
                                                             : static_cast<int>(m_config.http.threads);
    m_storage = openStorage(m_config.database, connections, m_config.durableCommits, error);
    if (!m_storage) {
        return false;
    }
    if (!m_config.seedDir.empty()) {
        // A count that could not be read is not taken for an empty database, so nothing is seeded
        // then.
        const auto runs = m_storage->runCount();
        if (runs && *runs == 0) {
            seedHouseRuns(*m_storage, m_config.seedDir);
        }
    }
    m_service = std::make_unique<RaceService>(*m_storage);
    // The callbacks capture this, so the listener must be gone before the app's other members are.
    // Seeding is finished by now, so no request sees a half-filled database.
    m_http = std::make_unique<HttpServer>(
        m_config.http, [this](const HttpRequest& r) { return admit(r); },
        [this](const HttpRequest& r) { return handle(r); },
        [this](std::string_view) { m_metrics.refused("size"); });
    if (!m_http->start(m_config.listen, error)) {
        return false;
    }
    logEvent(LogLevel::Info, "listening",
             {{"listen", m_config.listen},
              {"port", std::to_string(m_http->port())},
              {"base_path", m_config.basePath},
              {"database", databaseKind(m_config.database)},
              {"threads", std::to_string(m_config.http.threads)}});
    return true;
}

// Can be called again, and after a failed start: the parts are tested or reset, and resetting an
// empty pointer does nothing. The listener goes first since its requests use the service, and the
// service refers to the storage.
void ServerApp::stop() {
    if (m_http) {
        logEvent(LogLevel::Info, "stopping", {{"in_flight", std::to_string(m_http->inFlight())}});
        m_http->shutdown(std::chrono::milliseconds(m_config.drainMs));
        m_http.reset();
        logEvent(LogLevel::Info, "stopped");
    }
    m_service.reset();
    m_storage.reset();
}

// Runs before the body is read. A registration has to pass both limiters; one refused by the
// general limiter does not reach the second.
std::optional<HttpResponse> ServerApp::admit(const HttpRequest& headers) {
    const std::string address(headers.clientAddress);
    if (!m_requests.allow(address)) {
        m_metrics.refused("rate");
        return HttpResponse{429, "error"};
    }
    const std::string_view path = headers.path;
    // The prefix test must come first: substr throws when its start lies beyond the end of the
    // path.
    if (path.starts_with(m_config.basePath) &&
        RaceService::isRegistration(path.substr(m_config.basePath.size())) &&
        !m_registrations.allow(address)) {
        m_metrics.refused("rate");
        return HttpResponse{429, "error"};
    }
    return std::nullopt;
}

HttpResponse ServerApp::handle(const HttpRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    // Paths nobody answers stay under "other", so clients cannot create metric names by asking for
    // random paths.
    std::string_view metric = "other";
    HttpResponse response{404, "not found"};
    const std::string_view path = request.path;
    if (path == "/healthz") {
        metric = "healthz";
        response = m_storage->healthy() ? HttpResponse{200, "ok"} : HttpResponse{503, "storage down"};
    } else if (path == "/metrics") {
        metric = "metrics";
        if (!m_config.metricsPublic && !isLoopback(request.clientAddress)) {
            response = {403, "forbidden"};
        } else {
            // A count of -1 tells that storage could not give the number.
            response = {200,
                        m_metrics.render(m_storage->playerCount().value_or(-1),
                                         m_storage->runCount().value_or(-1),
                                         m_http ? m_http->inFlight() : 0),
                        "text/plain; version=0.0.4"};
        }
    } else if (path.starts_with(m_config.basePath)) {
        // With base path "/race/" the path "/race/a" leaves "a".
        const std::string_view script = path.substr(m_config.basePath.size());
        if (request.method != "POST") {
            response = {405, "error"};
        } else if (auto answer = m_service->handle(script, request.body)) {
            metric = script;
            response = {answer->status, std::move(answer->body)};
        }
    }
    const double millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    m_metrics.record(metric, response.status, millis);
    // Server errors are logged even when request logging is off. The path field carries the metric
    // name, so an unknown path appears as "other".
    if (m_config.logRequests || response.status >= 500) {
        char elapsed[32];
        std::snprintf(elapsed, sizeof elapsed, "%.3f", millis);
        // Path and status only: bodies carry keys and runs.
        logEvent(response.status >= 500 ? LogLevel::Error : LogLevel::Info, "request",
                 {{"path", metric},
                  {"status", std::to_string(response.status)},
                  {"ms", elapsed},
                  {"client", request.clientAddress}});
    }
    return response;
}

}  // namespace server
