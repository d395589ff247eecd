#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Value.h"
#include "engine/store/detail/Sqlite.h"

namespace eng {

/// One named box of the store: typed values by key. Reads and writes work on
/// memory, so a write is seen at once by every later read; save() makes all
/// writes so far durable in one transaction. Made by Store::open, which owns it.
class Box {
public:
    using Values = std::map<std::string, Value, std::less<>>;

    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }

    /// The value, or nothing for a key that was never written.
    [[nodiscard]] std::optional<Value> get(std::string_view key) const;
    [[nodiscard]] bool has(std::string_view key) const;
    /// The value when present and of that type, else nothing.
    [[nodiscard]] std::optional<bool> getBool(std::string_view key) const;
    [[nodiscard]] std::optional<double> getNumber(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> getText(std::string_view key) const;
    /// The value as a whole number (see Value::asWhole), else nothing.
    [[nodiscard]] std::optional<long long> getWhole(std::string_view key) const;
    /// The whole number when it lies within lo..hi, else the fallback.
    [[nodiscard]] long long getWholeIn(std::string_view key, long long lo, long long hi, long long fallback) const;

    void set(std::string_view key, Value value);

    /// Writes every key changed since the last good save in one transaction:
    /// after a crash at any moment the box holds either all of them or none.
    /// On failure (logged) the writes stay pending for the next save.
    [[nodiscard]] bool save();

    /// Every key with its value, in key order.
    [[nodiscard]] const Values& values() const { return m_values; }
    /// How many keys changed since the last good save.
    [[nodiscard]] std::size_t unsavedCount() const { return m_dirty.size(); }

private:
    friend class Store;
    Box(std::string name, detail::Database& db, Values values, detail::Statement upsert);

    std::string m_name;
    detail::Database& m_db;  ///< owned by the store, which outlives its boxes
    Values m_values;
    /// Keys of m_values changed since the last save, each once; their room is
    /// kept, so a change allocates nothing.
    std::vector<const Values::value_type*> m_dirty;
    detail::Statement m_upsert;
};

}  // namespace eng
