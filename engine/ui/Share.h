#pragma once

#include <string>

#include "engine/display/Image.h"

namespace eng {

/// What to share (for the share popup).
struct ShareOptions {
    std::string service = "share";  ///< which popup ("share", or a named network)
    std::string message;
    std::string image;  ///< a picture to attach, or empty
    BaseDir imageBase = BaseDir::Resource;
    std::string url;  ///< a link to attach, or empty
};

/// The system's share popup. A desktop has none, so here it is never
/// available and show() only says so in the log; callers fall back to an alert.
class Share {
public:
    [[nodiscard]] bool isAvailable(const std::string& service = "share") const;
    /// Opens the popup; false (logged) when the platform has none for the service.
    [[nodiscard]] bool show(const ShareOptions& options) const;
};

}  // namespace eng
