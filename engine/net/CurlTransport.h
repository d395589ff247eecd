#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpTransport.h"

namespace eng {

/// Settings of the libcurl transport.
struct CurlConfig {
    /// An answer (or download) larger than this ends with isError.
    std::size_t maxAnswerBytes = 64u << 20;
    int connectTimeoutMs = 10000;  ///< capped by each request's own limit
    std::string userAgent = "Skidlark";
};

/// The transport over libcurl's multi interface: poll() moves every transfer
/// as far as it can without blocking. Redirects are followed (at most 5, to
/// http and https only); certificates are checked.
[[nodiscard]] std::unique_ptr<HttpTransport> makeCurlTransport(const CurlConfig& config = {});

}  // namespace eng
