/*
 * Reads, prints and compares a value that is a boolean, a double or a text. The typed readers
 * return nothing on a mismatch and do not convert; asWhole alone accepts two kinds, numbers and
 * decimal texts. Box relies on the comparison to tell whether a set() changed anything.
 */
#include "engine/store/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {

std::optional<bool> Value::asBool() const {
    if (const bool* b = std::get_if<bool>(&m_value)) {
        return *b;
    }
    return std::nullopt;
}

std::optional<long long> Value::asWhole() const {
    // Beyond 2^53 a double no longer holds every whole number.
    constexpr double kExact = 9007199254740992.0;
    if (const double* d = std::get_if<double>(&m_value)) {
        // The range is checked before the cast, which is undefined for a double that long long
        // cannot hold; 1.5, NaN and infinity give nothing.
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) <= kExact) {
            return static_cast<long long>(*d);
        }
        return std::nullopt;
    }
    if (const std::string* t = std::get_if<std::string>(&m_value)) {
        long long n = 0;
        const char* end = t->data() + t->size();
        const auto [at, error] = std::from_chars(t->data(), end, n);
        // The whole text must be used up: "12abc" parses as 12 but stops before the end, and "+5"
        // or " 5" does not parse at all.
        if (!t->empty() && error == std::errc() && at == end && std::abs(static_cast<double>(n)) <= kExact) {
            return n;
        }
    }
    return std::nullopt;
}

std::optional<double> Value::asNumber() const {
    if (const double* d = std::get_if<double>(&m_value)) {
        return *d;
    }
    return std::nullopt;
}

std::optional<std::string> Value::asText() const {
    if (const std::string* s = std::get_if<std::string>(&m_value)) {
        return *s;
    }
    return std::nullopt;
}

std::string Value::describe() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(m_value) ? "true" : "false";
        case Type::Number: {
            char text[32];
            // Seventeen digits tell any two doubles apart, so 7 prints as 7 but 0.1 as
            // 0.10000000000000001.
            std::snprintf(text, sizeof text, "%.17g", std::get<double>(m_value));
            return text;
        }
        case Type::Text: return '"' + std::get<std::string>(m_value) + '"';
    }
    return {};
}

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        const double a = std::get<double>(m_value);
        const double b = std::get<double>(other.m_value);
        // NaN == NaN is false, so without the second test Box::set would mark a NaN written over a
        // NaN as changed.
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    return m_value == other.m_value;
}

}  // namespace eng
