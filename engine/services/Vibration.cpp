/*
 * Logs each requested duration and does nothing else; the number is not checked.
 */
#include "engine/services/Vibration.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

void DesktopVibration::vibrate(int durationMs) {
    log("Vibration", std::to_string(durationMs) + " ms (no vibration on this platform)");
}

}  // namespace eng
