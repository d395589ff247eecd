#pragma once

#include <memory>
#include <string>

#include "server/Config.h"
#include "server/http/HttpServer.h"
#include "server/http/Metrics.h"
#include "server/http/RateLimiter.h"
#include "server/protocol/RaceService.h"
#include "server/storage/Storage.h"

namespace server {

/// The whole race server: storage, scripts, limits, health and metrics on
/// one HTTP listener.
class ServerApp {
public:
    explicit ServerApp(ServerConfig config);
    ~ServerApp();

    /// Opens the storage (migrating it), seeds an empty database with the
    /// house runs and starts listening.
    [[nodiscard]] bool start(std::string& error);
    [[nodiscard]] int port() const { return m_http ? m_http->port() : 0; }
    /// Finishes requests in flight (up to the configured drain time), then stops.
    void stop();

    /// The routing, reachable without a socket (tests, benchmarks).
    [[nodiscard]] HttpResponse handle(const HttpRequest& request);

private:
    std::optional<HttpResponse> admit(const HttpRequest& headers);

    ServerConfig m_config;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<RaceService> m_service;
    std::unique_ptr<HttpServer> m_http;
    Metrics m_metrics;
    RateLimiter m_requests;
    RateLimiter m_registrations;
};

}  // namespace server
