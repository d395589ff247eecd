/*
 * Answers questions about the stored arguments by scanning them afresh on each call, with no
 * parsing step beforehand. Commands call unknown first to reject stray words, then read what they
 * need.
 */
#include "app/commands/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace app {

bool CommandLine::flag(const std::string& name) const {
    return std::find(m_args.begin(), m_args.end(), name) != m_args.end();
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
    // Stops one short of the end, because a name in last place has no value after it.
    for (std::size_t i = 0; i + 1 < m_args.size(); ++i) {
        if (m_args[i] == name) {
            return m_args[i + 1];
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> CommandLine::number(const std::string& name) const {
    const auto text = value(name);
    if (!text) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    // The whole text must be a number: "12x" stops at the x and yields nothing, as do empty text
    // and overflow.
    if (ec != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::string> CommandLine::unknown(const std::vector<std::string>& flags,
                                                const std::vector<std::string>& valued) const {
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const std::string& a = m_args[i];
        if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
            continue;
        }
        // A valued name in last place fails the size test and is itself reported as unknown.
        if (std::find(valued.begin(), valued.end(), a) != valued.end() && i + 1 < m_args.size()) {
            ++i;
            continue;
        }
        return a;
    }
    return std::nullopt;
}

}  // namespace app
