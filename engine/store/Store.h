#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/Box.h"

namespace eng {

/// Where the store keeps its database.
struct StoreConfig {
    std::filesystem::path file;  ///< created, with its folder, when missing
    int busyTimeoutMs = 2000;    ///< wait this long for another process's lock
};

/// The persistent key-value store: named boxes, each a table of typed
/// key/value rows in one SQLite database (WAL, full sync). Made by
/// Store::create. Keep one store per file in a process: its boxes are what
/// make a write visible to every later read.
class Store {
public:
    /// Opens or creates the database; logs and returns nothing on failure. A
    /// file that is not a sound database is moved aside (".broken") and a
    /// fresh one started, so the game always has a record.
    [[nodiscard]] static std::unique_ptr<Store> create(const StoreConfig& config);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The box of that name, loaded on first use and the same object for every
    /// later call. Names are a letter then letters, digits or "_", at most 64
    /// characters, not starting with "sqlite_". Nothing (logged) on failure.
    /// The box stays owned by the store.
    [[nodiscard]] Box* open(std::string_view name);

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

private:
    Store(std::filesystem::path file, std::unique_ptr<detail::Database> db);

    std::filesystem::path m_file;
    std::unique_ptr<detail::Database> m_db;
    std::map<std::string, std::unique_ptr<Box>, std::less<>> m_boxes;
};

}  // namespace eng
