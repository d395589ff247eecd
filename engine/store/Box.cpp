/*
 * Keeps a box's values in a map and writes only the changed ones to SQLite. Reads use the map
 * alone; set() updates it and notes the entry in m_dirty, and save() sends those entries through
 * one prepared upsert inside a transaction. m_dirty holds pointers into the map, which stay good
 * because std::map nodes do not move and nothing here erases one.
 */
#include "engine/store/Box.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/detail/RowValue.h"

namespace eng {

Box::Box(std::string name, detail::Database& db, Values values, detail::Statement upsert)
    : m_name(std::move(name)), m_db(db), m_values(std::move(values)), m_upsert(std::move(upsert)) {
    // Each key is listed at most once, so ten loaded keys give room for all of them and 32 new
    // ones.
    m_dirty.reserve(m_values.size() + 32);
}

std::optional<Value> Box::get(std::string_view key) const {
    if (auto it = m_values.find(key); it != m_values.end()) {
        return it->second;
    }
    return std::nullopt;
}

bool Box::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<bool> Box::getBool(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::nullopt : it->second.asBool();
}

std::optional<double> Box::getNumber(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::nullopt : it->second.asNumber();
}

std::optional<long long> Box::getWhole(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::nullopt : it->second.asWhole();
}

long long Box::getWholeIn(std::string_view key, long long lo, long long hi, long long fallback) const {
    const std::optional<long long> n = getWhole(key);
    // A number out of range gives the fallback, not the nearest bound: 12 in 0..9 with fallback 5
    // returns 5.
    return n && *n >= lo && *n <= hi ? *n : fallback;
}

std::optional<std::string> Box::getText(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::nullopt : it->second.asText();
}

void Box::set(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (it->second == value) {
            return;  // unchanged: nothing to write at the next save
        }
        it->second = std::move(value);
    } else {
        it = m_values.emplace(std::string(key), std::move(value)).first;
    }
    // Compares node addresses, so a key set twice before a save is listed once and written with
    // its latest value.
    if (std::find(m_dirty.begin(), m_dirty.end(), &*it) == m_dirty.end()) {
        m_dirty.push_back(&*it);
    }
}

bool Box::save() {
    if (m_dirty.empty()) {
        return true;
    }
    auto fail = [this](std::string_view step) {
        // The error text is read before ROLLBACK, which would replace it.
        log("Store", "box \"" + m_name + "\" not saved (" + std::string(step) + "): " + m_db.lastError());
        (void)m_db.exec("ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock now, so a wait for another process happens here and not
    // midway through the writes.
    if (!m_db.exec("BEGIN IMMEDIATE")) {
        return fail("begin");
    }
    sqlite3_stmt* stmt = m_upsert.get();
    for (const Values::value_type* changed : m_dirty) {
        const auto& [key, value] = *changed;
        m_upsert.reset();
        // SQLITE_STATIC makes SQLite keep a pointer to the key; the map node outlives the step,
        // and reset() drops the binding.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (detail::bindRowValue(stmt, 2, value) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_DONE) {
            m_upsert.reset();
            return fail("write \"" + key + "\"");
        }
    }
    m_upsert.reset();
    if (!m_db.exec("COMMIT")) {
        return fail("commit");
    }
    m_dirty.clear();
    return true;
}

}  // namespace eng
