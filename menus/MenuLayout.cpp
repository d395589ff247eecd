#include "menus/MenuLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/store/Box.h"
#include "online/Pictures.h"
#include "online/Protocol.h"

namespace menus {
namespace {

/// A record or answer field read as a whole number; 0 (out of every range) when it is none.
long long wholeNumber(const std::string& text) {
    long long n = 0;
    return online::readWholeNumber(text, n) ? n : 0;
}

}  // namespace

std::string iconImage(const std::string& icon) { return online::iconImage(wholeNumber(icon)); }

std::string carImage(const std::string& car) { return online::carImage(wholeNumber(car)); }

int layout::clampedNumber(const eng::Box& record, const char* key, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(record.getWhole(key).value_or(lo), lo, hi));
}

}  // namespace menus
