#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The answer format the game reads: fields cut by "<splitter>", board rows
// each followed by "<splatter>", the count before "<splotter>".
inline constexpr std::string_view kField = "<splitter>";
inline constexpr std::string_view kRow = "<splatter>";
inline constexpr std::string_view kCount = "<splotter>";

/// "07.05" for 705 hundredths.
[[nodiscard]] std::string timeText(int hundredths);
/// Hundredths of a time text "SS.HH" from 00.00 to 60.00; nothing otherwise.
[[nodiscard]] std::optional<int> readTimeText(std::string_view text);

/// What the game's "MyTime" holds when the player has no time on a board:
/// above 60.00, so that even a run that reached the limit counts as a best.
inline constexpr std::string_view kNoTime = "99.99";

/// Joins texts with the field separator.
class Record {
public:
    Record& add(std::string_view value) {
        if (m_count++ > 0) {
            m_text += kField;
        }
        m_text += value;
        return *this;
    }
    Record& add(long long value) { return add(std::string_view(std::to_string(value))); }
    [[nodiscard]] const std::string& text() const { return m_text; }

private:
    std::string m_text;
    int m_count = 0;
};

/// Names and ids the answers can carry: no separator can be forged with them.
[[nodiscard]] bool isSafeAnswerText(std::string_view text);

}  // namespace server
