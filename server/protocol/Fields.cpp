#include "server/protocol/Fields.h"

#include <algorithm>

#include "server/protocol/Wire.h"

namespace server {
namespace {

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned minimum = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, minimum = 0x80, code = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800, code = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000, code = c & 0x07u;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || !isUtf8(name) || !isSafeAnswerText(name)) {
        return false;
    }
    bool onlySpaces = true;
    for (char c : name) {
        if (c == '\'' || c == '/' || c == '"' || c == '?') {
            return false;
        }
        onlySpaces = onlySpaces && c == ' ';
    }
    return !onlySpaces;
}

bool isReservedName(std::string_view name) {
    // The house players' names, also behind spaces that would not show.
    if (name.substr(std::min(name.find_first_not_of(' '), name.size())).starts_with("skidlark")) {
        return true;
    }
    if (name.size() <= 6) {
        return false;
    }
    constexpr std::string_view kPrefix = "player";
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kPrefix[i]) {
            return false;
        }
    }
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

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
