/*
 * Converts race times between hundredths and five-character text, and screens texts before they go
 * into an answer.
 */
#include "server/protocol/Wire.h"

namespace server {

std::string timeText(int hundredths) {
    if (hundredths < 0) {
        hundredths = 0;
    }
    const int seconds = hundredths / 100;
    const int rest = hundredths % 100;
    std::string text;
    // Just the last two digits of the seconds fit: 10000 hundredths, 100 seconds, come out as
    // "00.00".
    text += static_cast<char>('0' + (seconds / 10) % 10);
    text += static_cast<char>('0' + seconds % 10);
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::optional<int> readTimeText(std::string_view text) {
    if (text.size() != 5 || text[2] != '.') {
        return std::nullopt;
    }
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    // "07.05" gives (0 * 10 + 7) * 100 + 0 * 10 + 5 = 705.
    const int value = ((text[0] - '0') * 10 + (text[1] - '0')) * 100 + (text[3] - '0') * 10 +
                      (text[4] - '0');
    if (value > 6000) {
        return std::nullopt;
    }
    return value;
}

bool isSafeAnswerText(std::string_view text) {
    // Read as unsigned, bytes from 0x80 up pass, so UTF-8 names do; a signed char would make them
    // negative and refuse them.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '&' || c == ',') {
            return false;
        }
    }
    return true;
}

}  // namespace server
