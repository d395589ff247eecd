#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/protocol/RaceAllowance.h"
#include "server/storage/Storage.h"

namespace server {

class Form;

/// An answer to one script: HTTP status and the plain-text body the game reads.
struct Answer {
    int status = 200;
    std::string body;
};

/// Page shape of the boards: the top rows, then, for a player further down,
/// one divider and the rows around the player.
struct PageShape {
    int top = 10;
    int around = 4;
};

/// The race server's scripts over a storage. Every field is checked before
/// anything is read or written; writes need the player's key. Thread-safe;
/// any number of server processes may share one storage (what each keeps
/// in memory, the races a player could have won, is a bound, not data).
class RaceService {
public:
    explicit RaceService(Storage& storage, PageShape shape = {}) : m_storage(storage), m_shape(shape) {}

    /// `script` is the file name after the base path ("xcreate.php"). Nothing
    /// for a script the server does not have.
    [[nodiscard]] std::optional<Answer> handle(std::string_view script, std::string_view body);

    /// True for the script that creates players (rate-limited separately).
    [[nodiscard]] static bool isRegistration(std::string_view script);

private:
    Answer insertUser(const Form& form);
    Answer download(int pool, const Form& form);
    Answer download2(int pool, const Form& form);
    Answer getRaces2(int pool, const Form& form);
    Answer getWins(const Form& form);
    Answer getPos(const Form& form);
    Answer create(int pool, const Form& form);
    Answer updateCar(const Form& form);
    Answer updateUserName(const Form& form);

    /// `myRank`: the rank of `best`, when the caller knows it already.
    std::optional<Answer> opponentRecord(const Board& board, long long userId,
                                         const std::optional<PlayerRecord>& me,
                                         std::optional<RunKey> best, long long avoidRaceId,
                                         std::optional<long long> myRank = std::nullopt);
    struct Rival {
        RunEntry entry;
        long long rank = 0;
    };
    /// Never one of `self`'s runs (two uploads of one player can race).
    std::optional<Rival> pickRival(const Board& board, long long self, std::optional<RunKey> best,
                                   std::optional<long long> bestRank, long long avoidRaceId);
    /// The wins count to store for a report of `reported`: at most one more
    /// than stored for every opponent handed out since the last report.
    /// Nothing when the count does not grow.
    std::optional<long long> plausibleWins(const PlayerRecord& me, std::optional<long long> reported);
    /// The player's own run as the opponent record, for a board they are alone on.
    std::optional<Answer> ownRecord(const Board& board, const PlayerRecord& me, const RunKey& best);
    /// The player if the body's "key" is theirs.
    std::optional<PlayerRecord> authorised(const Form& form, long long userId);

    Storage& m_storage;
    PageShape m_shape;
    RaceAllowance m_races;
};

}  // namespace server
