/*
 * Turns manifest text into checked entries, and turns an asset back into a manifest line. Parsing
 * goes line by line: the note is cut off, kind and path are read, then the key=value words fill
 * the entry. Rules that involve several keys are tested after the last word, because keys may come
 * in any order. The first bad line ends the parse and discards the entries read so far.
 */
#include "tools/artgen/Manifest.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <sstream>

namespace artgen {
namespace {

const std::set<std::string, std::less<>> kKinds = {"image", "sheet", "sound", "font"};

// Accepts a positive number that fills the whole text, so "12px", "0" and "-3" all fail. Zero is
// refused because the entry uses it for "not given". `out` may already be changed when this
// returns false.
template <typename T>
bool parseNumber(std::string_view s, T& out)
{
    if (s.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

template <typename T>
bool parseSize(std::string_view s, T& w, T& h)
{
    // Splits at the first x: "200x40" gives 200 and 40, while "1x2x3" fails on the leftover "x3".
    const size_t x = s.find('x');
    return x != std::string_view::npos && parseNumber(s.substr(0, x), w) &&
           parseNumber(s.substr(x + 1), h);
}

std::string formatUnits(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s(buf);
    // Drops a zero decimal, so 60 gives "60" and 62.5 stays "62.5". The length test keeps size() -
    // 2 from wrapping round.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) {
        s.resize(s.size() - 2);
    }
    return s;
}

} // namespace

std::optional<std::vector<ManifestEntry>> parseManifest(std::string_view text, std::string& error)
{
    std::vector<ManifestEntry> entries;
    std::set<std::string, std::less<>> seen;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed when it is called.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const size_t hash = raw.find('#');
        // Without a '#', hash is npos and substr takes the whole line.
        std::istringstream words(raw.substr(0, hash));
        ManifestEntry e;
        e.line = lineNo;
        if (!(words >> e.kind)) {
            continue;  // blank or comment
        }
        if (!kKinds.contains(e.kind)) {
            return fail("unknown kind '" + e.kind + "'");
        }
        if (!(words >> e.path)) {
            return fail("no path");
        }
        if (e.path.front() == '/' || e.path.find("..") != std::string::npos) {
            return fail("path must stay inside the asset folder: " + e.path);
        }
        // Paths are compared as exact text and across kinds, so an image and a sound cannot share
        // one.
        if (!seen.insert(e.path).second) {
            return fail("listed twice: " + e.path);
        }
        std::string word;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) {
                return fail("expected key=value, got '" + word + "'");
            }
            const std::string_view key = std::string_view(word).substr(0, eq);
            const std::string_view value = std::string_view(word).substr(eq + 1);
            bool ok = true;
            if (key == "px") {
                ok = parseSize(value, e.pxW, e.pxH);
            } else if (key == "drawn") {
                ok = parseSize(value, e.drawnW, e.drawnH);
            } else if (key == "frames") {
                ok = parseNumber(value, e.frames);
            } else if (key == "frame") {
                ok = parseSize(value, e.frameW, e.frameH);
            }
            if (!ok) {
                return fail("bad value in '" + word + "'");
            }
        }
        // Writing frames=1 on another kind passes, since it equals the default.
        if (e.kind != "sheet" && (e.frames != 1 || e.frameW != 0)) {
            return fail("frames belong to sheets, not to a " + e.kind + " line");
        }
        if (e.frameW != 0) {
            if (e.pxW == 0) {
                return fail("a sheet with a frame size needs px=");
            }
            // The remainders are tested first because integer division would hide a partial frame.
            // For px=240x120 and frame=120x120 the grid is 2 x 1, so frames must be 2. parseSize
            // has already ruled out zero divisors.
            if (e.pxW % e.frameW != 0 || e.pxH % e.frameH != 0 ||
                (e.pxW / e.frameW) * (e.pxH / e.frameH) != e.frames) {
                return fail("sheet size is not frames x frame size: " + e.path);
            }
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Writes keys that parseManifest reads back; the frame keys are left out for a plain image, where
// the parser would refuse a frame size.
std::string manifestLine(const Asset& a)
{
    std::string s = (a.isSheet() ? "sheet " : "image ") + a.path + " px=" + std::to_string(a.pxW) +
                    "x" + std::to_string(a.pxH);
    if (a.isSheet()) {
        s += " frames=" + std::to_string(a.frames) + " frame=" + std::to_string(a.frameW) + "x" +
             std::to_string(a.frameH);
    }
    s += " drawn=" + formatUnits(a.drawnW) + "x" + formatUnits(a.drawnH);
    return s;
}

} // namespace artgen
