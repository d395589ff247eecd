/*
 * Reports sharing as unavailable whatever the service; show() logs the requested service name and
 * returns false.
 */
#include "engine/ui/Share.h"

#include "engine/core/Log.h"

namespace eng {

bool Share::isAvailable(const std::string&) const { return false; }

bool Share::show(const ShareOptions& options) const {
    log("Share popup \"" + options.service + "\" is not available on this platform");
    return false;
}

}  // namespace eng
