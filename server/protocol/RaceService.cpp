/*
 * Turns a script name and a form body into an answer: it checks the fields, asks the storage and
 * writes one record or a page of rows. handle() settles the pool and picks the method. download()
 * and create() both answer through opponentRecord(), which falls back on pickRival() when the
 * quick lookup finds nobody. They also share m_races across requests: an opponent handed to a
 * known player adds one, and plausibleWins() spends the count at the next wins report. Changes to
 * an existing player depend on authorised().
 */
#include "server/protocol/RaceService.h"

#include <algorithm>

#include "names/PlayerName.h"
#include "server/Log.h"
#include "server/protocol/Base64.h"
#include "server/protocol/Fields.h"
#include "server/protocol/Form.h"
#include "server/protocol/RunCheck.h"
#include "server/protocol/Secret.h"
#include "server/protocol/Wire.h"
#include "server/storage/SqlStorage.h"

namespace server {
namespace {

Answer refused(int status = 400) { return {status, "error"}; }
Answer failed() { return {500, "error"}; }

std::optional<Board> boardFrom(int pool, const Form& form, std::string_view trackField) {
    const auto world = form.number("world", 1, kWorlds);
    const auto track = form.number(trackField, 1, kTracks);
    if (!world || !track) {
        return std::nullopt;
    }
    return Board{pool, static_cast<int>(*world), static_cast<int>(*track)};
}

std::optional<long long> userIdFrom(const Form& form) { return form.number("userid", 1, kMaxUserId); }

/// Appends one board row: value, car, id, name, user id, rank; then the row end.
void addRow(std::string& out, std::string_view value, int car, long long id, std::string_view name,
            long long userId, long long rank) {
    Record row;
    row.add(value).add(car).add(id).add(name).add(userId).add(rank);
    out += row.text();
    out += kRow;
}

// The user id 0 marks the row as no player's: userIdFrom() accepts ids from 1 up.
void addDivider(std::string& out) { addRow(out, "0", 0, 0, "", 0, 0); }

}  // namespace

bool RaceService::isRegistration(std::string_view script) { return script == "insertuser.php"; }

std::optional<Answer> RaceService::handle(std::string_view script, std::string_view body) {
    // Parsed here but judged only after the script name is known, so an unknown script gives
    // nothing whatever its body holds, and each known script can fail in its own format.
    const auto form = Form::parse(body);
    int pool = 0;
    std::string_view name = script;
    if (name.starts_with('x')) {
        // "xcreate.php" becomes pool 1 and "create.php"; from here on the prefix lives only in the
        // pool number.
        pool = 1;
        name.remove_prefix(1);
    }
    const bool poolScript = name == "download.php" || name == "download2.php" ||
                            name == "getraces2.php" || name == "create.php";
    // Without this, "xgetwins.php" would lose its prefix, match the list below and be served like
    // "getwins.php".
    if (pool == 1 && !poolScript) {
        return std::nullopt;
    }
    static constexpr std::string_view kScripts[] = {
        "insertuser.php", "download.php", "download2.php", "getraces2.php",     "getwins.php",
        "getpos.php",     "create.php",   "updatecar.php", "updateusername.php"};
    if (std::find(std::begin(kScripts), std::end(kScripts), name) == std::end(kScripts)) {
        return std::nullopt;
    }
    if (!form) {
        // The rename script answers in codes, "0" done, "1" taken and "2" failed, so a malformed
        // body must give "2" and not "error".
        return name == "updateusername.php" ? Answer{400, "2"} : refused();
    }
    if (name == "insertuser.php") return insertUser(*form);
    if (name == "download.php") return download(pool, *form);
    if (name == "download2.php") return download2(pool, *form);
    if (name == "getraces2.php") return getRaces2(pool, *form);
    if (name == "getwins.php") return getWins(*form);
    if (name == "getpos.php") return getPos(*form);
    if (name == "create.php") return create(pool, *form);
    if (name == "updatecar.php") return updateCar(*form);
    // The list check leaves only "updateusername.php" here. A script added to kScripts without its
    // own branch above would end up in this call.
    return updateUserName(*form);
}

// Returns the stored player along with the proof, so callers need no second read. A missing key, a
// malformed one, an unknown player and a wrong key all give the same nothing. The key's shape is
// checked first, which spares the storage a lookup for a key that could not match.
std::optional<PlayerRecord> RaceService::authorised(const Form& form, long long userId) {
    const auto key = form.text("key");
    if (!key || !isWellFormedKey(*key)) {
        return std::nullopt;
    }
    auto player = m_storage.player(userId);
    if (!player || player->keyHash.empty() || !sameHash(hashKey(*key), player->keyHash)) {
        return std::nullopt;
    }
    return player;
}

// --- Registration -----------------------------------------------------------

Answer RaceService::insertUser(const Form& form) {
    const auto car = form.number("carid", 1, kMaxCar);
    const auto icon = form.number("gpgsimg", 1, kMaxIcon);
    const auto name = form.text("username");
    const auto servicesId = form.text("gpgsid");
    if (!car || !icon || !name || !servicesId || (*servicesId != "0" && !isValidServicesId(*servicesId))) {
        return refused();
    }
    // Made before the storage is touched, so a failure here leaves no player behind without a key.
    const auto key = newPlayerKey();
    if (!key) {
        return failed();
    }
    NewPlayer player;
    // "0" means the game has no name yet; a name that the name rule leaves
    // empty or too long, or that is reserved, gets the fallback too: a
    // registration never fails for its name. The answer says which name
    // the server holds, so an older game's untidy name may be tidied here.
    if (*name != "0") {
        std::string tidy = names::clean(*name);
        if (isValidName(tidy) && !isReservedName(tidy)) {
            player.name = std::move(tidy);
        }
    }
    player.car = static_cast<int>(*car);
    player.icon = static_cast<int>(*icon);
    player.servicesId = std::string(*servicesId);
    // The storage gets only the hash. The key itself goes out once, in the answer below.
    player.keyHash = hashKey(*key);
    const auto created = m_storage.createPlayer(player);
    if (!created) {
        return failed();
    }
    logEvent(LogLevel::Info, "player_registered", {{"player", std::to_string(created->id)}});
    Record answer;
    // The name is taken from the created record and not from `player`, so the game learns of a
    // fallback name too.
    answer.add(created->id).add(created->name).add(*key);
    return {200, answer.text()};
}

// --- Opponents ---------------------------------------------------------------

std::optional<RaceService::Rival> RaceService::pickRival(const Board& board, long long self,
                                                         std::optional<RunKey> best,
                                                         std::optional<long long> bestRank,
                                                         long long avoidRaceId) {
    if (!best || !bestRank) {
        // No time yet: someone from the middle of the board.
        const auto total = m_storage.boardTotal(board);
        if (!total || *total == 0) {
            return std::nullopt;
        }
        // Rounds up and then tries the neighbours: a board of 7 gives ranks 4, 5, 3, and a board
        // of 1 gives 1, 2, 0. A rank that yields no entry is passed over.
        const long long middle = (*total + 1) / 2;
        for (long long rank : {middle, middle + 1, middle - 1}) {
            auto entry = m_storage.runAtRank(board, rank);
            if (entry && entry->key.raceId != avoidRaceId && entry->playerId != self) {
                return Rival{std::move(*entry), rank};
            }
        }
        return std::nullopt;
    }
    // The run just faster than the player's best; at the top, the one just behind.
    const auto faster = m_storage.runsBefore(board, *best, 2);
    // Two runs are fetched so that one may be unsuitable. The index is the number of nearer runs
    // skipped: with a best at rank 8, the first is rank 7 and the second rank 6.
    for (std::size_t i = 0; i < faster.size(); ++i) {
        if (faster[i].key.raceId != avoidRaceId && faster[i].playerId != self) {
            return Rival{faster[i], *bestRank - 1 - static_cast<long long>(i)};
        }
    }
    // Nobody suitable is ahead, so look behind. The ranks count upwards here: with a best at rank
    // 8 they are 9 and 10.
    const auto slower = m_storage.runsAfter(board, *best, 2);
    for (std::size_t i = 0; i < slower.size(); ++i) {
        if (slower[i].key.raceId != avoidRaceId && slower[i].playerId != self) {
            return Rival{slower[i], *bestRank + 1 + static_cast<long long>(i)};
        }
    }
    // The avoided run is better than no opponent. On a board with only the player and a rival just
    // beaten, both loops above find nothing and this hands that rival out again. Behind is tried
    // first, as a beaten run now lies there.
    if (!slower.empty() && slower.front().playerId != self) {
        return Rival{slower.front(), *bestRank + 1};
    }
    if (!faster.empty() && faster.front().playerId != self) {
        return Rival{faster.front(), *bestRank - 1};
    }
    return std::nullopt;
}

std::optional<Answer> RaceService::opponentRecord(const Board& board, long long userId,
                                                  const std::optional<PlayerRecord>& me,
                                                  std::optional<RunKey> best, long long avoidRaceId,
                                                  std::optional<long long> myRank) {
    // The rival's rank is counted from the player's own, so a best whose rank cannot be read ends
    // the request. Callers that already hold the rank spare this query.
    if (best && !myRank) {
        myRank = m_storage.rank(board, *best);
        if (!myRank) {
            return failed();
        }
    }
    std::optional<Rival> rival;
    std::optional<RunText> run;
    if (best) {
        // Most fetches: the run just faster, picked and read at once.
        if (auto faster = m_storage.fasterRival(board, *best, userId, avoidRaceId)) {
            rival = Rival{faster->run.entry, *myRank - 1 - faster->passed};
            // The entry was copied into `rival` on the line above; moving first would leave that
            // copy to read a moved-from run.
            run = std::move(faster->run);
        }
    }
    // A rival may replace its run between the pick and the read: pick again.
    for (int attempt = 0; attempt < 3 && !run; ++attempt) {
        // Skipped when the quick lookup has filled `run`. Otherwise each attempt replaces the
        // rival, so the rank and entry written below belong to the run whose text was read.
        rival = pickRival(board, userId, best, myRank, avoidRaceId);
        if (!rival) {
            // This status must keep meaning "nobody to race": create() reacts to it by handing out
            // the player's own run.
            return Answer{404, "error"};
        }
        run = m_storage.run(rival->entry.key.raceId);
    }
    // Three picks that could not be read end here, and so does a run that turns out to be the
    // player's own.
    if (!run || run->entry.playerId == userId) {
        return failed();
    }
    const RunEntry& r = rival->entry;
    const std::string myTime = best ? timeText(best->timeCs) : std::string(kNoTime);
    Record answer;
    // The record is positional, so each gap is filled: rank 0 without a best, "0" without a
    // services id, icon 0 without a known player. ownRecord() must write the same fields in the
    // same order.
    answer.add(r.playerId)
        .add(r.name)
        .add(r.car)
        .add(timeText(r.key.timeCs))
        .add(myTime)
        .add(rival->rank)
        .add(myRank.value_or(0))
        .add(r.servicesId.empty() ? std::string_view("0") : std::string_view(r.servicesId))
        .add(r.icon)
        .add(me ? me->icon : 0)
        .add(run->text);
    return Answer{200, answer.text()};
}

Answer RaceService::download(int pool, const Form& form) {
    const auto board = boardFrom(pool, form, "track");
    const auto userId = userIdFrom(form);
    if (!board || !userId) {
        return refused();
    }
    // Optional fields are checked when present and written only with the key.
    std::optional<long long> wins;
    // The condition also assigns. An absent field leaves `wins` empty and is fine; one that is
    // present but malformed or out of range refuses the request.
    if (form.has("wins") && !(wins = form.number("wins", 0, kMaxWins))) {
        return refused();
    }
    const auto servicesId = form.text("gpgsid");
    if (servicesId && *servicesId != "0" && !isValidServicesId(*servicesId)) {
        return refused();
    }
    // Zero is accepted here, while registration starts at 1.
    if (form.has("gpgsimg") && !form.number("gpgsimg", 0, kMaxIcon)) {
        return refused();
    }
    // "username" is carried by the game and never used: nothing to refuse it for.
    std::optional<PlayerRecord> me;
    if (form.has("key")) {
        // A wrong key does not refuse the download. `me` becomes empty, the branch below reads the
        // player without proof, and neither wins nor services id is stored.
        me = authorised(form, *userId);
    }
    if (me) {
        // Runs before this request's own opponent is counted, so that opponent can only back the
        // next report.
        if (const auto granted = plausibleWins(*me, wins)) {
            m_storage.raiseWins(me->id, *granted);
        }
        // "0" never wipes an id already held, and an unchanged id costs no write.
        if (servicesId && *servicesId != "0" && *servicesId != me->servicesId) {
            m_storage.setServicesId(me->id, *servicesId);
        }
    } else {
        me = m_storage.player(*userId);
    }
    const auto ranked = m_storage.rankedBest(*board, *userId);
    // Two layers: an empty outer value is a failed read, an empty inner one means the player has
    // no run on this board yet.
    if (!ranked) {
        return failed();
    }
    // Each path through opponentRecord() returns an answer, so the dereference holds. The race id
    // 0 means that no run is avoided.
    Answer answer = *ranked ? *opponentRecord(*board, *userId, me, (*ranked)->key, 0, (*ranked)->rank)
                            : *opponentRecord(*board, *userId, me, std::nullopt, 0);
    // Only an opponent really delivered counts as a possible race; a 404 or 500 earns nothing.
    if (me && answer.status == 200) {
        m_races.fetched(me->id);
    }
    return answer;
}

Answer RaceService::download2(int pool, const Form& form) {
    // The upper bound is 999,999,999,999,000, fifteen digits, so it stays within what
    // readPlainNumber() takes.
    const auto raceId = form.number("raceid", 1, kMaxUserId * 1000);
    if (!raceId) {
        return refused();
    }
    const auto run = m_storage.run(*raceId);
    // A run of the other pool is answered as if it did not exist, which keeps "download2.php" and
    // "xdownload2.php" apart.
    if (!run || run->board.pool != pool) {
        return Answer{404, "error"};
    }
    Record answer;
    answer.add(run->entry.servicesId).add(run->entry.icon).add(run->text);
    return {200, answer.text()};
}

// --- Boards --------------------------------------------------------------------

Answer RaceService::getRaces2(int pool, const Form& form) {
    const auto board = boardFrom(pool, form, "track");
    const auto userId = userIdFrom(form);
    if (!board || !userId) {
        return refused();
    }
    const auto total = m_storage.boardTotal(*board);
    const auto best = m_storage.bestRun(*board, *userId);
    std::optional<long long> myRank;
    if (best) {
        myRank = m_storage.rank(*board, *best);
    }
    // A player without a best is simply unranked; a best without a rank is a failed read.
    if (!total || (best && !myRank)) {
        return failed();
    }
    std::string body = std::to_string(*total);
    body += kCount;
    const auto addRun = [&body](const RunEntry& e, long long rank) {
        // The id column holds the race id, the number download2() looks a run up by.
        addRow(body, timeText(e.key.timeCs), e.car, e.key.raceId, e.name, e.playerId, rank);
    };
    // The last rank whose surrounding rows still touch the top rows. With 10 and 4 it is 15: rows
    // 11 to 14 follow the top ten directly. At rank 16 the rows start at 12, row 11 is missing,
    // and the divider is needed.
    const long long continuous = m_shape.top + m_shape.around + 1;
    if (!myRank || *myRank <= continuous) {
        // Rank 9 shows 13 rows, rank 3 shows 10 since 3 + 4 is less than the top, and no rank
        // shows 10.
        const long long shown = myRank ? std::max<long long>(m_shape.top, *myRank + m_shape.around)
                                       : m_shape.top;
        long long rank = 1;
        for (const auto& e : m_storage.topRuns(*board, static_cast<int>(shown))) {
            addRun(e, rank++);
        }
        return {200, body};
    }
    long long rank = 1;
    for (const auto& e : m_storage.topRuns(*board, m_shape.top)) {
        addRun(e, rank++);
    }
    addDivider(body);
    auto before = m_storage.runsBefore(*board, *best, m_shape.around);
    // The rows come nearest first, but the page runs from fast to slow.
    std::reverse(before.begin(), before.end());
    // Counted from the rows that came back, so the last one always sits right above the player:
    // rank 20 with 4 rows gives 16 to 19.
    rank = *myRank - static_cast<long long>(before.size());
    for (const auto& e : before) {
        addRun(e, rank++);
    }
    const auto me = m_storage.player(*userId);
    if (!me) {
        return failed();
    }
    // The neighbour lists leave out the player's own run, so its row is built from the best and
    // the player record.
    addRow(body, timeText(best->timeCs), me->car, best->raceId, me->name, me->id, *myRank);
    rank = *myRank + 1;
    for (const auto& e : m_storage.runsAfter(*board, *best, m_shape.around)) {
        addRun(e, rank++);
    }
    return {200, body};
}

Answer RaceService::getWins(const Form& form) {
    const auto userId = userIdFrom(form);
    if (!userId) {
        return refused();
    }
    const auto total = m_storage.winsTotal();
    if (!total) {
        return failed();
    }
    const auto myRank = m_storage.winsRank(*userId);
    std::string body = std::to_string(*total);
    body += kCount;
    const auto addWins = [&body](const WinsEntry& e, long long rank) {
        // A wins row has no race, so the player id fills both id columns.
        addRow(body, std::to_string(e.wins), e.car, e.playerId, e.name, e.playerId, rank);
    };
    // Same page rule as in getRaces2(): by default rank 15 still joins the top rows and rank 16
    // gets the divider. Change both together.
    const long long continuous = m_shape.top + m_shape.around + 1;
    if (!myRank || *myRank <= continuous) {
        const long long shown = myRank ? std::max<long long>(m_shape.top, *myRank + m_shape.around)
                                       : m_shape.top;
        long long rank = 1;
        for (const auto& e : m_storage.topWins(static_cast<int>(shown))) {
            addWins(e, rank++);
        }
        return {200, body};
    }
    long long rank = 1;
    for (const auto& e : m_storage.topWins(m_shape.top)) {
        addWins(e, rank++);
    }
    addDivider(body);
    auto before = m_storage.winsBefore(*userId, m_shape.around);
    std::reverse(before.begin(), before.end());
    // With rank 30 and 4 rows the numbering starts at 26 and ends at 29, just above the player's
    // own row.
    rank = *myRank - static_cast<long long>(before.size());
    for (const auto& e : before) {
        addWins(e, rank++);
    }
    const auto me = m_storage.player(*userId);
    if (!me) {
        return failed();
    }
    // The braces fill a WinsEntry by position: id, name, car, wins.
    addWins({me->id, me->name, me->car, me->wins}, *myRank);
    rank = *myRank + 1;
    for (const auto& e : m_storage.winsAfter(*userId, m_shape.around)) {
        addWins(e, rank++);
    }
    return {200, body};
}

Answer RaceService::getPos(const Form& form) {
    const auto userId = userIdFrom(form);
    const auto mode = form.text("gamemode");
    // "x" selects pool 1, as the script prefix does elsewhere. A missing field is refused and not
    // read as pool 0.
    if (!userId || !mode || (*mode != "" && *mode != "x")) {
        return refused();
    }
    const auto positions = m_storage.positions(*mode == "x" ? 1 : 0, *userId);
    if (!positions) {
        return failed();
    }
    std::string body;
    for (std::size_t i = 0; i < positions->size(); ++i) {
        if (i > 0) {
            body += ',';
        }
        body += std::to_string((*positions)[i]);
    }
    return {200, body};
}

// --- Writes ----------------------------------------------------------------------

Answer RaceService::create(int pool, const Form& form) {
    // This script names the track field "level", where the others say "track".
    const auto board = boardFrom(pool, form, "level");
    const auto userId = userIdFrom(form);
    const auto time = readTimeText(form.text("timer").value_or(""));
    const auto encoded = form.text("image_file");
    const auto fileName = form.text("image_filename");  // carried by the game, never used
    std::optional<long long> wins;
    if (form.has("wins") && !(wins = form.number("wins", 0, kMaxWins))) {
        return refused();
    }
    if (!board || !userId || !time || !encoded || (fileName && fileName->size() > 255)) {
        return refused();
    }
    const auto me = authorised(form, *userId);
    if (!me) {
        return refused(403);
    }
    // Decoding waits until the key is proven, so the work is done only for the player themselves.
    const auto text = decodeBase64(*encoded);
    if (!text) {
        return refused();
    }
    // An empty reason means the run is accepted. The reason goes to the log only; the game sees
    // just status 422.
    if (const std::string why = checkRun(*text, *time, poolBoosts(board->pool)); !why.empty()) {
        logEvent(LogLevel::Warn, "run_refused", {{"player", std::to_string(me->id)}, {"reason", why}});
        return refused(422);
    }
    // The rival the player had before this upload, so that a beaten one is not handed out again.
    const auto oldBest = m_storage.bestRun(*board, me->id);
    std::optional<long long> oldRank;
    if (oldBest) {
        // If this read fails, pickRival() takes the middle of the board, as it does for a player
        // without a time.
        oldRank = m_storage.rank(*board, *oldBest);
    }
    // Must come before storeRun(), which can change the player's best and with it the neighbours.
    const auto oldRival = pickRival(*board, me->id, oldBest, oldRank, 0);
    // The wins count goes in the same commit: one wait for the disk, not two.
    const auto stored = m_storage.storeRun(*board, me->id, *time, *text, plausibleWins(*me, wins));
    if (!stored) {
        return failed();
    }
    // Beating the rival earns a new one; a best that stays behind it keeps it.
    const bool beaten = stored->replaced && oldRival && *time <= oldRival->entry.key.timeCs;
    // A tie counts as beaten. With the rival at 4200, a new best of 4200 or less puts its race id
    // here; 4250 leaves 0, and the same rival may come again.
    const long long avoid = beaten ? oldRival->entry.key.raceId : 0;
    // Uses the best the storage reports, which may be an older run than this upload. No rank is
    // passed, since the old one may no longer hold. A failure from here on does not undo the
    // stored run.
    auto answer = *opponentRecord(*board, me->id, me, stored->best, avoid);
    if (answer.status == 404) {
        // The run is stored and the board holds nobody else: the player's
        // own best is the one to race until someone else drives here.
        answer = ownRecord(*board, *me, stored->best).value_or(failed());
    }
    // The player's own run, handed back on an otherwise empty board, counts as a race too.
    if (answer.status == 200) {
        m_races.fetched(me->id);
    }
    return answer;
}

std::optional<long long> RaceService::plausibleWins(const PlayerRecord& me, std::optional<long long> reported) {
    if (!reported) {
        return std::nullopt;
    }
    // Taking empties the allowance even when nothing is granted. With 10 wins stored and 3
    // opponents handed out, a report of 12 gives 12, a report of 20 gives 13 and a report of 10
    // gives nothing; all three use up the 3. A request without a count returns above and leaves
    // the allowance alone.
    const long long most = me.wins + m_races.take(me.id);
    const long long granted = std::min(*reported, most);
    return granted > me.wins ? std::optional<long long>(granted) : std::nullopt;
}

std::optional<Answer> RaceService::ownRecord(const Board& board, const PlayerRecord& me, const RunKey& best) {
    const auto run = m_storage.run(best.raceId);
    const auto rank = m_storage.rank(board, best);
    // The best may have been replaced since the caller got it. Then there is nothing to hand out,
    // and create() turns that into a 500.
    if (!run || !rank || run->entry.playerId != me.id) {
        return std::nullopt;
    }
    const std::string time = timeText(best.timeCs);
    Record answer;
    // The player stands on both sides of the record, so time, rank and icon are each written
    // twice.
    answer.add(me.id)
        .add(me.name)
        .add(run->entry.car)
        .add(time)
        .add(time)
        .add(*rank)
        .add(*rank)
        .add(me.servicesId.empty() ? std::string_view("0") : std::string_view(me.servicesId))
        .add(me.icon)
        .add(me.icon)
        .add(run->text);
    return Answer{200, answer.text()};
}

Answer RaceService::updateCar(const Form& form) {
    const auto car = form.number("carid", 1, kMaxCar);
    const auto userId = userIdFrom(form);
    if (!car || !userId) {
        return refused();
    }
    // Only the presence of the player matters here; the record itself is not used.
    if (!authorised(form, *userId)) {
        return refused(403);
    }
    if (!m_storage.setCar(*userId, static_cast<int>(*car))) {
        return failed();
    }
    return {200, "0"};
}

Answer RaceService::updateUserName(const Form& form) {
    const auto userId = userIdFrom(form);
    const auto icon = form.number("icon", 1, kMaxIcon);
    const auto name = form.text("username");
    if (!userId || !icon || !name) {
        return {400, "2"};
    }
    if (!authorised(form, *userId)) {
        return {403, "2"};
    }
    // An empty name skips the name rules and reaches setName() as it is, together with the icon.
    if (!name->empty()) {
        // A name the game's own rule would not send is refused as a failure
        // ("2"), never as taken: no other player holds it.
        if (!isValidName(*name)) {
            return {400, "2"};
        }
        // A reserved name gets the same answer as one another player holds. The exception lets
        // players return to their own fallback name.
        if (isReservedName(*name) && !isOwnFallback(*name, fallbackName(*userId))) {
            return {200, "1"};
        }
    }
    // A taken name is a normal outcome with status 200, so only the body tells it from success. A
    // failure leaves the switch for the 500 below.
    switch (m_storage.setName(*userId, *name, static_cast<int>(*icon))) {
        case NameChange::Done: return {200, "0"};
        case NameChange::Taken: return {200, "1"};
        case NameChange::Failed: break;
    }
    return {500, "2"};
}

}  // namespace server
