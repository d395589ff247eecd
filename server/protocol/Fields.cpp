/*
 * Decides whether text fields such as names, ids and keys are acceptable, without changing them or
 * keeping any request state. Names are compared through two derived keys, one from `names::key`
 * and one from `names::capitalsKey`, and a match in either is enough. Ids and keys are plain byte
 * checks against fixed character sets.
 */
#include "server/protocol/Fields.h"

#include <algorithm>
#include <array>
#include <string>

#include "names/PlayerName.h"
#include "server/protocol/Wire.h"

namespace server {
namespace {

/// Whether `key` is `family`'s key followed by the keys of digits only.
bool isFamilyWithDigits(std::string_view key, const std::string& family,
                        const std::array<std::string, 10>& digits) {
    // The family key alone does not match: at least one digit key has to follow it.
    if (key.size() <= family.size() || !key.starts_with(family)) {
        return false;
    }
    std::string_view rest = key.substr(family.size());
    while (!rest.empty()) {
        // An empty digit key must be skipped: it would match everywhere and remove nothing, so the
        // loop would never end.
        const auto digit = std::find_if(digits.begin(), digits.end(),
                                        [&](const std::string& k) { return !k.empty() && rest.starts_with(k); });
        if (digit == digits.end()) {
            return false;
        }
        rest.remove_prefix(digit->size());
    }
    return true;
}

// Digits go through the same `keyOf` as the family name, so both sides are compared in the same
// form, even if a digit's key is not the digit itself.
template <typename KeyOf>
std::array<std::string, 10> digitKeys(KeyOf keyOf) {
    std::array<std::string, 10> keys;
    for (int d = 0; d < 10; ++d) {
        keys[static_cast<std::size_t>(d)] = keyOf(std::string(1, static_cast<char>('0' + d)));
    }
    return keys;
}

}  // namespace

bool isValidName(std::string_view name) {
    return names::check(name) == names::Verdict::Ok && isSafeAnswerText(name);
}

// The house name is reserved as a prefix, whatever follows it, while the fallback name is reserved
// only with nothing but digits after it. The static keys are built once, on the first call.
bool isReservedName(std::string_view name) {
    // Both keys compare by the look of the letters, so look-alikes count too;
    // the capitals' key also catches a capital I for a small l.
    static const std::string house = names::key("Skidlark");
    static const std::string houseCapitals = names::capitalsKey("Skidlark");
    static const std::string fallback = names::key("Player");
    static const std::string fallbackCapitals = names::capitalsKey("Player");
    static const auto digits = digitKeys([](std::string_view d) { return names::key(d); });
    static const auto digitsCapitals = digitKeys([](std::string_view d) { return names::capitalsKey(d); });
    const std::string key = names::key(name);
    const std::string capitals = names::capitalsKey(name);
    return key.starts_with(house) || capitals.starts_with(houseCapitals) ||
           isFamilyWithDigits(key, fallback, digits) || isFamilyWithDigits(capitals, fallbackCapitals, digitsCapitals);
}

bool isOwnFallback(std::string_view name, std::string_view fallback) {
    return names::key(name) == names::key(fallback) || names::capitalsKey(name) == names::capitalsKey(fallback);
}

// The length limit is in bytes, and bytes outside ASCII fail the set below.
bool isValidServicesId(std::string_view id) {
    if (id.empty() || id.size() > kMaxServicesIdBytes) {
        return false;
    }
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == ':' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Exactly 32 lowercase hex digits; capitals are refused, so one value has just one accepted
// spelling.
bool isWellFormedKey(std::string_view key) {
    if (key.size() != 32) {
        return false;
    }
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace server
