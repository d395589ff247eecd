/*
 * Reduces a name to one displayable form and derives comparison keys from it. clean() drops
 * characters, composes to NFC and then collapses spaces, in that order; check() and both keys
 * start from its result. The ICU objects are made once, on first use, and kept. Where one failed
 * to load, its step leaves the text as it was, which ready() lets a caller detect.
 */
#include "names/PlayerName.h"

#include <unicode/normalizer2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

namespace names {
namespace {

const icu::Normalizer2* nfc() {
    static const icu::Normalizer2* const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

/// Opened once; ICU allows concurrent skeletons on one configured checker.
const USpoofChecker* spoofChecker() {
    static USpoofChecker* const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* checker = uspoof_open(&status);
        return U_SUCCESS(status) ? checker : nullptr;
    }();
    return instance;
}

/// Characters a name never holds: they do not show, or show as others do.
bool isHidden(UChar32 c) {
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            break;
    }
    // Needed besides the categories: the Hangul filler, for one, counts as a letter but is
    // default-ignorable, and U+FFFD counts as a symbol.
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT) || c == 0xFFFD;
}

/// The UTF-16 text of `name` without what the rule removes or replaces
/// character by character.
icu::UnicodeString withoutHidden(std::string_view name) {
    icu::UnicodeString out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto size = static_cast<int32_t>(name.size());
    for (int32_t at = 0; at < size;) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, size, c);
        // U8_NEXT moves past a malformed sequence and gives a negative value, which must be caught
        // before it is used as a character.
        if (c < 0 || isHidden(c)) {
            continue;  // not UTF-8, or hidden
        }
        if (c == '\'' || c == ',' || c == '/' || c == '"' || c == '<' || c == '>') {
            continue;
        }
        out.append(c == '?' || c == '&' ? UChar32{' '} : c);
    }
    return out;
}

/// One space for each run of white space, none at the ends.
icu::UnicodeString spacedOnce(const icu::UnicodeString& text) {
    icu::UnicodeString out;
    bool pendingSpace = false;
    for (int32_t at = 0; at < text.length();) {
        const UChar32 c = text.char32At(at);
        at += U16_LENGTH(c);
        if (u_isUWhiteSpace(c)) {
            // A space is owed only after some text and written only before more, so "  a  b "
            // becomes "a b".
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out.append(UChar32{' '});
            pendingSpace = false;
        }
        out.append(c);
    }
    return out;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

bool ready() { return nfc() != nullptr && spoofChecker() != nullptr; }

std::string clean(std::string_view name) {
    // Hidden characters go first, since one between a letter and its combining accent would stop
    // NFC from joining them. Tabs and line breaks go here too, as control characters, so "a", tab,
    // "b" becomes "ab", not "a b".
    icu::UnicodeString text = withoutHidden(name);
    if (const icu::Normalizer2* n = nfc()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString composed = n->normalize(text, status);
        if (U_SUCCESS(status)) {
            text = composed;
        }
    }
    return toUtf8(spacedOnce(text));
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Counts the bytes that start a character: "ë" is 0xC3 0xAB, and the second, a 10xxxxxx
        // byte, adds nothing.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

Verdict check(std::string_view name) {
    const std::string cleaned = clean(name);
    // Tested first, so a name of spaces alone is NotClean; Empty is the verdict for a name with no
    // bytes at all.
    if (cleaned != name) {
        return Verdict::NotClean;
    }
    if (cleaned.empty()) {
        return Verdict::Empty;
    }
    return length(cleaned) > kMaxChars ? Verdict::TooLong : Verdict::Ok;
}

namespace {

icu::UnicodeString skeletonOf(const icu::UnicodeString& text) {
    const USpoofChecker* checker = spoofChecker();
    if (checker == nullptr) {
        return text;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker, 0, text, skeleton, &status);
    return U_SUCCESS(status) ? skeleton : text;
}

}  // namespace

std::string key(std::string_view name) {
    // Folded first, so every case of a name has one key; folded again after,
    // since skeletons use capitals for some letters ("0" is an "O").
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(clean(name));
    // For "B0b" the steps give "b0b", "bOb" and "bob", the key that "Bob" has too.
    text.foldCase();
    text = skeletonOf(text);
    text.foldCase();
    return toUtf8(text);
}

std::string capitalsKey(std::string_view name) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(clean(name));
    // The root locale keeps the result independent of the machine's language; Turkish rules would
    // turn i into a dotted capital. "PIayer" goes through "PIAYER" and "PlAYER" to "player".
    text.toUpper(icu::Locale::getRoot());
    text = skeletonOf(text);
    text.foldCase();
    return toUtf8(text);
}

}  // namespace names
