#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Box;
}

namespace app {

/// The record as one JSON object: absent keys absent, booleans, numbers and
/// texts each as their own JSON type (whole numbers without a fraction).
[[nodiscard]] nlohmann::ordered_json recordToJson(const eng::Box& record);

}  // namespace app
