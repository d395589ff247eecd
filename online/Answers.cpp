/*
 * Turns the separator-divided text of answers into structs. The answer parsers split the text,
 * check the field count before using an index, then check the numbers they depend on, and give
 * nothing at all rather than a partly filled result. Fields beyond those needed are ignored.
 */
#include "online/Answers.h"

#include "engine/core/Split.h"
#include "online/Protocol.h"

namespace online {
namespace {

bool isWholeNumber(std::string_view text) {
    long long ignored = 0;
    return readWholeNumber(text, ignored);
}

}  // namespace

std::optional<int> parseTimeText(std::string_view text) {
    const auto point = text.find('.');
    // The point needs text before it and two characters after it: "12.34" has 5 - 2 = 3 and gives
    // 1234, while ".34" and "12.3" are refused. With seconds held to 99, the highest result is
    // 9999.
    if (point == std::string_view::npos || point == 0 || text.size() - point != 3) {
        return std::nullopt;
    }
    long long seconds = 0;
    long long hundredths = 0;
    if (!readWholeNumber(text.substr(0, point), seconds) ||
        !readWholeNumber(text.substr(point + 1), hundredths) || seconds > 99) {
        return std::nullopt;
    }
    return static_cast<int>(seconds * 100 + hundredths);
}

bool OpponentRecord::hasMyIcon() const {
    long long value = 0;
    // Only a text that reads as zero means no icon; one that is not a number counts as having one.
    return !(readWholeNumber(myIcon, value) && value == 0);
}

std::optional<Registration> parseRegistration(std::string_view answer) {
    const auto fields = eng::split(answer, kFieldSeparator);
    Registration out;
    if (fields.size() < 2 || !readWholeNumber(fields[0], out.userId) || out.userId <= 0) {
        return std::nullopt;
    }
    out.userName = fields[1];
    // The key is optional: an answer of two fields is still a valid registration.
    if (fields.size() > 2) {
        out.key = fields[2];
    }
    return out;
}

std::optional<OpponentRecord> parseOpponentRecord(std::string_view answer) {
    auto f = eng::split(answer, kFieldSeparator);
    long long car = 0;
    // The size test stands first, as the later ones index into f. The car and both times are
    // checked here but kept as text, so whoever needs their values parses them again.
    if (f.size() < 11 || !isWholeNumber(f[0]) || !readWholeNumber(f[2], car) || car < 1 ||
        car > 102 || !parseTimeText(f[3]) || !parseTimeText(f[4])) {
        return std::nullopt;
    }
    return OpponentRecord{std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3]),
                          std::move(f[4]), std::move(f[5]), std::move(f[6]), std::move(f[7]),
                          std::move(f[8]), std::move(f[9]), std::move(f[10])};
}

std::optional<PickedRace> parsePickedRace(std::string_view answer) {
    auto f = eng::split(answer, kFieldSeparator);
    if (f.size() < 3) {
        return std::nullopt;
    }
    return PickedRace{std::move(f[0]), std::move(f[1]), std::move(f[2])};
}

std::optional<LeaderboardPage> parseLeaderboardPage(std::string_view answer) {
    const auto parts = eng::split(answer, kCountSeparator);
    LeaderboardPage page;
    if (parts.size() < 2 || !readWholeNumber(parts[0], page.total)) {
        return std::nullopt;
    }
    // The loop below tests i + 1 < rows.size() because rows.size() - 1 would wrap around for an
    // empty list.
    const auto rows = eng::split(parts[1], kRowSeparator);
    // Every row is followed by the row separator, so the last piece is never a row.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        auto f = eng::split(rows[i], kFieldSeparator);
        long long car = 0;
        // One malformed row refuses the whole page, rather than leaving a gap in it.
        if (f.size() < 6 || !readWholeNumber(f[1], car) || car > 102) {
            return std::nullopt;
        }
        LeaderboardRow row;
        // Car 0 marks a divider; its other fields are not read, though all six must be there.
        if (car == 0) {
            row.divider = true;
            page.rows.push_back(std::move(row));
            continue;
        }
        if (!readWholeNumber(f[4], row.userId) || !readWholeNumber(f[5], row.rank)) {
            return std::nullopt;
        }
        row.value = std::move(f[0]);
        row.car = static_cast<int>(car);
        row.raceId = std::move(f[2]);
        row.name = std::move(f[3]);
        page.rows.push_back(std::move(row));
    }
    return page;
}

std::optional<Positions> parsePositions(std::string_view answer) {
    const auto pieces = eng::split(answer, kPositionSeparator);
    // Too few pieces are refused before the loop indexes them; pieces beyond kBoardCount are
    // ignored.
    if (pieces.size() < kBoardCount) {
        return std::nullopt;
    }
    Positions out{};
    for (int i = 0; i < kBoardCount; ++i) {
        if (!readWholeNumber(pieces[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i)])) {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace online
