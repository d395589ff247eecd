#pragma once

#include <optional>
#include <string>
#include <string_view>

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
/// anything is read or written; writes need the player's key. Stateless, so
/// any number of threads (and server processes) may share one storage.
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
    /// The player if the body's "key" is theirs.
    std::optional<PlayerRecord> authorised(const Form& form, long long userId);

    Storage& m_storage;
    PageShape m_shape;
};

}  // namespace server
