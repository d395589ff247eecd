/*
 * Turns each group of four base64 characters into up to three bytes, giving up on the whole text
 * at the first character that does not belong.
 */
#include "server/protocol/Base64.h"

namespace server {
namespace {

int digitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    // Empty text passes this test and decodes to an empty string, not to nothing.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the final group; elsewhere "=" reaches
            // `digitValue`, which rejects it.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) {
                return std::nullopt;  // data after padding
            }
            values[k] = digitValue(c);
            if (values[k] < 0) {
                return std::nullopt;
            }
        }
        // Four 6-bit values make 24 bits. "TWE=" gives 19, 22, 4 and a zero for the padding; one
        // pad drops the third byte, leaving "Ma".
        const unsigned bits = (static_cast<unsigned>(values[0]) << 18) |
                              (static_cast<unsigned>(values[1]) << 12) |
                              (static_cast<unsigned>(values[2]) << 6) | static_cast<unsigned>(values[3]);
        out += static_cast<char>((bits >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((bits >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(bits & 0xFF);
    }
    return out;
}

}  // namespace server
