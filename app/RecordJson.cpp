/*
 * Turns the player record into a JSON object by trying each stored value as a boolean, a number
 * and then a text.
 */
#include "app/RecordJson.h"

#include <cmath>
#include <cstdint>

#include "engine/store/Box.h"

namespace app {

nlohmann::ordered_json recordToJson(const eng::Box& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [k, v] : record.values()) {
        if (auto b = v.asBool()) {
            out[k] = *b;
        } else if (auto n = v.asNumber()) {
            const double whole = std::trunc(*n);
            // Below this limit a double holds whole numbers exactly, so 3.0 becomes 3 without
            // loss. Fractions, NaN, infinities and larger values stay doubles.
            if (whole == *n && std::abs(*n) < 9.0e15) {
                out[k] = static_cast<std::int64_t>(whole);
            } else {
                out[k] = *n;
            }
        } else if (auto t = v.asText()) {
            out[k] = *t;
        }
    }
    return out;
}

}  // namespace app
