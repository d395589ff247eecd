/*
 * Cuts text into pieces in one forward scan, with the list-returning overload filling a fresh list
 * through the appending one.
 */
#include "engine/core/Split.h"

namespace eng {

std::vector<std::string>& split(std::string_view text, std::string_view separator,
                                std::vector<std::string>& into) {
    // An empty separator would be found again and again without moving start on, so the loop below
    // would never end.
    if (separator.empty()) {
        into.emplace_back(text);
        return into;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        into.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    into.emplace_back(text.substr(start));
    return into;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    split(text, separator, pieces);
    return pieces;
}

}  // namespace eng
