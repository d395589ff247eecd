#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// Names one request so that it can be cancelled; 0 is never used.
using RequestId = std::uint64_t;

/// The HTTP methods the game uses.
enum class HttpMethod { Get, Post };

/// One request as the caller describes it; handed to Http::request or Http::download.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;   ///< http:// or https:// only
    std::string body;  ///< sent as is with Post
    std::vector<std::pair<std::string, std::string>> headers;  ///< optional extra headers
    int timeoutMs = 30000;  ///< for the whole exchange, past it isError; 0 for no limit
    /// Set by Http::download: the answer goes to this file instead of `body`.
    std::filesystem::path downloadTo;
    bool reportProgress = false;  ///< set by Http::download when a progress handler is given
};

/// How a request ended; handed to its completion callback.
struct HttpResponse {
    RequestId id = 0;
    /// The request did not complete: no connection, time-out, refused address,
    /// download file not writable. An answer with any HTTP status is not an error.
    bool isError = false;
    int status = 0;         ///< HTTP status of the answer (0 when none arrived)
    std::string body;       ///< the answer text (empty for a download)
    std::string errorText;  ///< why, when isError
    std::filesystem::path file;  ///< a download's file, which holds the answer when !isError
};

/// How far a download has got; handed to its progress handler.
struct HttpProgress {
    RequestId id = 0;
    std::uint64_t bytesTransferred = 0;
    std::optional<std::uint64_t> bytesEstimated;  ///< when the server said
};

}  // namespace eng
