/*
 * Turns a Value into a pair of SQLite columns and back. Writing binds a type number and then the
 * content; reading checks that the content's storage class fits the type number before it builds a
 * Value. Box::save uses the first and Store::open the second, so a change to one side must be
 * matched on the other.
 */
#include "engine/store/detail/RowValue.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

namespace eng::detail {
namespace {

// Part of the stored format: never renumber.
enum StoredType : int { StoredBool = 0, StoredNumber = 1, StoredText = 2 };

}  // namespace

int bindRowValue(sqlite3_stmt* stmt, int typeIndex, const Value& value) {
    const int valueIndex = typeIndex + 1;
    switch (value.type()) {
        case Value::Type::Bool:
            sqlite3_bind_int(stmt, typeIndex, StoredBool);
            // Booleans are stored as the integers 0 and 1; only the type column tells them from
            // numbers.
            return sqlite3_bind_int(stmt, valueIndex, *value.asBool() ? 1 : 0);
        case Value::Type::Number: {
            sqlite3_bind_int(stmt, typeIndex, StoredNumber);
            const double d = *value.asNumber();
            // SQLite would store a NaN as NULL anyway; NULL reads back as NaN.
            return std::isnan(d) ? sqlite3_bind_null(stmt, valueIndex)
                                 : sqlite3_bind_double(stmt, valueIndex, d);
        }
        case Value::Type::Text: {
            sqlite3_bind_int(stmt, typeIndex, StoredText);
            const std::string text = *value.asText();
            // `text` is a local copy that dies on return, so SQLITE_TRANSIENT makes SQLite take
            // its own copy first.
            return sqlite3_bind_text(stmt, valueIndex, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
    }
    // Not reached for the three types above; a code other than SQLITE_OK makes Box::save roll
    // back.
    return SQLITE_MISUSE;
}

std::optional<Value> readRowValue(sqlite3_stmt* stmt, int typeColumn) {
    const int valueColumn = typeColumn + 1;
    const int type = sqlite3_column_int(stmt, typeColumn);
    // Read before the column is fetched, since SQLite leaves the reported type undefined after a
    // conversion.
    const int storage = sqlite3_column_type(stmt, valueColumn);
    switch (type) {
        case StoredBool:
            if (storage == SQLITE_INTEGER) {
                return Value(sqlite3_column_int(stmt, valueColumn) != 0);
            }
            break;
        case StoredNumber:
            // Integers are accepted too and widened to double, so a row holding 7 and one holding
            // 7.0 read back the same.
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                return Value(sqlite3_column_double(stmt, valueColumn));
            }
            if (storage == SQLITE_NULL) {
                return Value(std::numeric_limits<double>::quiet_NaN());
            }
            break;
        case StoredText:
            if (storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
                // The length comes from SQLite, so a text with a zero byte inside is not cut
                // short.
                return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, valueColumn))));
            }
            break;
        // An unknown type number gives nothing, and Store::open logs and skips the row.
        default: break;
    }
    return std::nullopt;
}

}  // namespace eng::detail
