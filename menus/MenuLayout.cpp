#include "menus/MenuLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/store/Box.h"
#include "online/Protocol.h"

namespace menus {
namespace {

constexpr long long kIcons = 44;
constexpr long long kCars = 102;

std::string numbered(const std::string& prefix, const std::string& value, long long last) {
    long long n = 0;
    if (!online::readWholeNumber(value, n) || n < 1 || n > last) {
        n = 1;
    }
    return prefix + std::to_string(n) + ".png";
}

}  // namespace

std::string iconImage(const std::string& icon) { return numbered("images/icon", icon, kIcons); }

std::string carImage(const std::string& car) { return numbered("images/car", car, kCars); }

int layout::clampedNumber(const eng::Box& record, const char* key, int lo, int hi) {
    long long n = lo;
    if (const auto number = record.getNumber(key)) {
        n = std::isfinite(*number) ? static_cast<long long>(std::clamp<double>(*number, lo, hi)) : lo;
    } else if (const auto text = record.getText(key); !text || !online::readWholeNumber(*text, n)) {
        n = lo;
    }
    return static_cast<int>(std::clamp<long long>(n, lo, hi));
}

}  // namespace menus
