/*
 * Opens the SQLite file behind the store and hands out its boxes. create() makes the folder, opens
 * and checks the database, and on damage moves the file aside and tries once more. open() then
 * makes a table per box, loads its rows into memory and passes the prepared upsert to the new Box.
 * Boxes share the one connection and are cached by name, so the table is read only on the first
 * successful open.
 */
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/store/detail/RowValue.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Box names become table names, which SQL cannot bind as parameters; only
// this plain shape is let through, and it is quoted as well.
bool isValidBoxName(std::string_view name) {
    // The first character must be a letter, so "_a" and "1a" are refused; the cast to unsigned
    // char is needed because isalpha is undefined for negative values.
    if (name.empty() || name.size() > 64 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    // Seven characters cover the prefix that SQLite reserves, in either case: "SQLite_x" is
    // refused, while "sqlite" passes.
    std::string lower(name.substr(0, 7));
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower != "sqlite_";
}

// Adds no escaping, so the name must have passed isValidBoxName, which lets no quote through.
std::string quoted(std::string_view name) { return '"' + std::string(name) + '"'; }

bool isDamage(int code) {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Returns the first column of the single row of `sql`, or nothing.
std::optional<std::string> queryText(detail::Database& db, std::string_view sql) {
    detail::Statement stmt = db.prepare(sql);
    if (!stmt.valid() || sqlite3_step(stmt.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    // A NULL column becomes an empty text, so an empty optional means that there was no row or the
    // query failed.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The outcome of one attempt: db is null on failure, and damaged then tells create() whether to
// move the file aside.
struct Opened {
    std::unique_ptr<detail::Database> db;
    bool damaged = false;
    std::string error;
};

// Opens the file with WAL and full sync, then checks it is a sound database.
Opened openChecked(const fs::path& file, int busyTimeoutMs) {
    Opened result;
    int code = SQLITE_OK;
    result.db = detail::Database::open(file, result.error, code);
    if (!result.db) {
        result.damaged = isDamage(code);
        return result;
    }
    sqlite3_busy_timeout(result.db->handle(), busyTimeoutMs);
    const auto mode = queryText(*result.db, "PRAGMA journal_mode=WAL");
    const auto check = mode ? queryText(*result.db, "PRAGMA quick_check") : std::nullopt;
    if (!mode || !check || *check != "ok" ||
        !result.db->exec("PRAGMA synchronous=FULL")) {
        // A check that found problems supplies its own text; otherwise the connection's message is
        // copied before reset() closes it.
        result.error = check && *check != "ok" ? *check : result.db->lastError();
        result.damaged = (check && *check != "ok") || isDamage(result.db->lastCode());
        // Closes the connection, so moveAside does not rename files that are still open here.
        result.db.reset();
    }
    return result;
}

// Keeps a damaged database (and its journal files) beside the new one.
void moveAside(const fs::path& file) {
    // "save.db-wal" becomes "save.db.broken-wal", the name SQLite expects beside "save.db.broken",
    // and no old journal is left for the new database to pick up.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = file.string() + suffix;
        if (isRegularFile(from)) {
            if (auto moved = renameFile(from, file.string() + ".broken" + suffix); !moved) {
                log("Store", "cannot move damaged database aside: " + moved.reason());
            }
        }
    }
}

}  // namespace

std::unique_ptr<Store> Store::create(const StoreConfig& config) {
    if (config.file.has_parent_path()) {
        if (auto made = makeDirectories(config.file.parent_path()); !made) {
            log("Store", "cannot create " + made.reason());
            return nullptr;
        }
    }
    Opened opened = openChecked(config.file, config.busyTimeoutMs);
    // Only damage leads to a replacement; after another failure, such as a lock held past the
    // timeout, the file stays in place.
    if (!opened.db && opened.damaged) {
        log("Store", config.file.string() + " is damaged (" + opened.error +
                         "); kept as .broken, starting a new one");
        moveAside(config.file);
        opened = openChecked(config.file, config.busyTimeoutMs);
    }
    if (!opened.db) {
        log("Store", "cannot open " + config.file.string() + ": " + opened.error);
        return nullptr;
    }
    return std::unique_ptr<Store>(new Store(config.file, std::move(opened.db)));
}

Store::Store(fs::path file, std::unique_ptr<detail::Database> db)
    : m_file(std::move(file)), m_db(std::move(db)) {}

// Members are destroyed in reverse order, so the boxes finalize their statements before m_db
// closes the connection.
Store::~Store() = default;

Box* Store::open(std::string_view name) {
    if (auto it = m_boxes.find(name); it != m_boxes.end()) {
        return it->second.get();
    }
    if (!isValidBoxName(name)) {
        log("Store", "refused box name \"" + std::string(name) + "\"");
        return nullptr;
    }
    const std::string table = quoted(name);
    // The value column has no declared type, so SQLite stores what is bound without converting
    // text to numbers or back.
    if (!m_db->exec("CREATE TABLE IF NOT EXISTS " + table +
                    " (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")) {
        log("Store", "cannot create box \"" + std::string(name) + "\": " + m_db->lastError());
        return nullptr;
    }
    detail::Statement upsert = m_db->prepare(
        "INSERT INTO " + table +
        " (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
        "value = excluded.value");
    detail::Statement select = m_db->prepare("SELECT key, type, value FROM " + table);
    if (!upsert.valid() || !select.valid()) {
        log("Store", "cannot use box \"" + std::string(name) + "\": " + m_db->lastError());
        return nullptr;
    }

    Box::Values values;
    sqlite3_stmt* stmt = select.get();
    int step = SQLITE_OK;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and a key
        // with a zero byte inside keeps its full length.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        // One bad row does not stop the load; it stays in the table until a set() of the same key
        // is saved over it.
        if (auto value = detail::readRowValue(stmt, 1)) {
            values.emplace(std::move(key), std::move(*value));
        } else {
            log("Store", "box \"" + std::string(name) + "\": skipped unreadable row \"" + key + "\"");
        }
    }
    // An error partway leaves an incomplete map; a box made from it would show the unread keys as
    // never written.
    if (step != SQLITE_DONE) {
        log("Store", "cannot read box \"" + std::string(name) + "\": " + m_db->lastError());
        return nullptr;
    }

    // The box takes over the upsert statement, while the select is finalized on return.
    auto box = std::unique_ptr<Box>(new Box(std::string(name), *m_db, std::move(values), std::move(upsert)));
    return m_boxes.emplace(std::string(name), std::move(box)).first->second.get();
}

}  // namespace eng
