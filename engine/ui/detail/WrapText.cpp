/*
 * Wraps text greedily. wrapLines cuts at newlines, wrapParagraph puts as many words on a line as
 * measureText says fit, and breakWord splits a word that is too wide on its own. Finished lines
 * collect in one list in reading order.
 */
#include "engine/ui/detail/WrapText.h"

#include "engine/display/Fonts.h"
#include "engine/display/Text.h"
#include "engine/core/Utf8.h"

namespace eng::detail {
namespace {

bool fits(const std::string& line, const TextStyle& style, float maxWidth) {
    return measureText(line, style).x <= maxWidth;
}

// Splits a word wider than a line into pieces that fit (at least one character each).
void breakWord(const std::string& word, const TextStyle& style, float maxWidth, std::vector<std::string>& out) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = charLength(word, i);
        std::string next = piece + word.substr(i, n);
        // Without the empty check, a first character wider than maxWidth would push an empty piece
        // ahead of itself.
        if (!piece.empty() && !fits(next, style, maxWidth)) {
            out.push_back(piece);
            next = word.substr(i, n);
        }
        piece = std::move(next);
        i += n;
    }
    if (!piece.empty()) {
        out.push_back(piece);
    }
}

void wrapParagraph(std::string_view para, const TextStyle& style, float maxWidth, std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
        while (i < para.size() && para[i] == ' ') {
            ++i;
        }
        std::size_t end = para.find(' ', i);
        if (end == std::string_view::npos) {
            end = para.size();
        }
        // Spaces were skipped above, so end equals i only when the paragraph is used up.
        if (end == i) {
            break;
        }
        const std::string word(para.substr(i, end - i));
        i = end;
        // Words are rejoined with one space, so runs of spaces collapse and leading ones vanish.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate, style, maxWidth)) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
        }
        if (fits(word, style, maxWidth)) {
            line = word;
        } else {
            std::vector<std::string> pieces;
            breakWord(word, style, maxWidth, pieces);
            // The last piece stays open as the current line, so that following words can join it.
            // There is at least one piece, because word is not empty here.
            line = pieces.back();
            pieces.pop_back();
            out.insert(out.end(), pieces.begin(), pieces.end());
        }
    }
    out.push_back(line);  // an empty paragraph keeps its blank line
}

}  // namespace

std::vector<std::string> wrapLines(std::string_view text, const TextStyle& style, float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= gives an empty text, or one ending in a newline, a last empty paragraph: "a\n" has
    // size 2, and the second pass starts at 2. Once end is the text size, start passes it and the
    // loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        wrapParagraph(cleanLine(text.substr(start, end - start)), style, maxWidth, lines);
        start = end + 1;
    }
    return lines;
}

}  // namespace eng::detail
