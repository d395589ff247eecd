#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The one rule for player names, kept by the game before it sends or keeps
/// a name and by the race server before it stores one, so the two never
/// disagree on what a name is or which two names are the same.
namespace names {

/// The longest name, in characters (Unicode code points after cleaning).
/// At four bytes a character at most, a name never needs more than kMaxBytes.
inline constexpr std::size_t kMaxChars = 24;
inline constexpr std::size_t kMaxBytes = 4 * kMaxChars;

/// A name as it may be shown to other players:
/// - what the answers and forms cannot carry goes: ' , / " < > are removed,
///   ? and & become spaces;
/// - what does not show, or shows as something else, goes: control and
///   format characters (zero-width spaces and joiners, byte-order marks,
///   direction marks and overrides), line and paragraph separators,
///   invisible fillers, unassigned and private-use code points, and any
///   byte that is not UTF-8;
/// - the rest is put in Unicode normal form C (a decomposed "Zoë" becomes
///   the composed one), every run of white space becomes one space, and
///   spaces at either end go.
/// The result may be empty, and may be longer than kMaxChars: it is not cut.
[[nodiscard]] std::string clean(std::string_view name);

/// Characters (code points) of a UTF-8 text.
[[nodiscard]] std::size_t length(std::string_view text);

enum class Verdict {
    Ok,
    Empty,     ///< nothing left to show
    TooLong,   ///< more than kMaxChars characters
    NotClean,  ///< not what `clean` makes of it
};

/// Whether a name may be kept exactly as it is.
[[nodiscard]] Verdict check(std::string_view name);

/// What two names are compared by: equal keys are names a player could
/// mistake for each other. The cleaned name folded to one letter case, then
/// its confusable skeleton (Unicode's confusables, through ICU's spoof
/// checker: a Cyrillic "о" is an "o", "rn" an "m", "0" an "O"), folded again.
[[nodiscard]] std::string key(std::string_view name);

/// The key of the name written in capitals, where a capital I and a small
/// l look alike too ("PIayer" passes for "Player"). Too coarse for every
/// name (it would make "Kim" and "Klm" one), it is for telling whether a
/// name passes for one of a reserved family.
[[nodiscard]] std::string capitalsKey(std::string_view name);

/// Whether ICU's normalisation and confusables data loaded. Without them two
/// names that look alike would not clash, so the server does not start.
[[nodiscard]] bool ready();

}  // namespace names
