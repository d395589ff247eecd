#include "server/storage/NameKey.h"

#include <locale.h>
#include <wctype.h>

namespace server {
namespace {

/// The C library's Unicode case tables, loaded once and kept for the process.
locale_t caseTables() {
    static const locale_t tables = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return tables;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// The length of the UTF-8 sequence starting at `at`, or 0 when none does.
std::size_t sequenceLength(std::string_view text, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

bool nameKeysReady() { return caseTables() != static_cast<locale_t>(nullptr); }

std::string nameKey(std::string_view name) {
    const locale_t tables = caseTables();
    std::string key;
    key.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = sequenceLength(name, at, code);
        if (length == 0) {
            key += name[at++];
            continue;
        }
        if (code < 0x80) {
            key += static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
        } else if (tables != static_cast<locale_t>(nullptr)) {
            appendUtf8(key, static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), tables)));
        } else {
            key.append(name.substr(at, length));
        }
        at += length;
    }
    return key;
}

}  // namespace server
