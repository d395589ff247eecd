/*
 * Splits a request body into name and value views and reads them back as text or bounded numbers.
 * Form::parse() cuts at each "&" and checks the whole set for repeated names before a form exists,
 * so lookups can stop at the first match. number() builds on text() and readPlainNumber(), adding
 * only the range check.
 */
#include "server/protocol/Form.h"

#include <charconv>
#include <unordered_set>

namespace server {

std::optional<long long> readPlainNumber(std::string_view text) {
    // Eighteen digits reach at most 999,999,999,999,999,999, which fits a long long, so the
    // conversion below cannot overflow and its result needs no check. "0" passes, "007" does not.
    if (text.empty() || text.size() > 18 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<Form> Form::parse(std::string_view body) {
    Form form;
    std::size_t start = 0;
    // An empty body gives a form without fields. A trailing "&" is refused: after "a=1&" start
    // equals the size, and the empty last field has no "=".
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view field = body.substr(start, end - start);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return std::nullopt;
        }
        // Only the first "=" splits, so "k=ab==" keeps the value "ab==".
        form.m_fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
        start = end + 1;
        if (end == body.size()) {
            break;
        }
    }
    if (form.hasDuplicate()) {
        return std::nullopt;
    }
    return form;
}

bool Form::hasDuplicate() const {
    // The game's forms have a handful of fields: comparing pairs is cheapest
    // there, and a set keeps a body of thousands of fields linear.
    constexpr std::size_t kPairwiseUpTo = 16;
    if (m_fields.size() <= kPairwiseUpTo) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            for (std::size_t j = i + 1; j < m_fields.size(); ++j) {
                if (m_fields[i].first == m_fields[j].first) {
                    return true;
                }
            }
        }
        return false;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(m_fields.size());
    for (const auto& field : m_fields) {
        if (!seen.insert(field.first).second) {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> Form::text(std::string_view name) const {
    for (const auto& [fieldName, value] : m_fields) {
        if (fieldName == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<long long> Form::number(std::string_view name, long long low, long long high) const {
    const auto value = text(name);
    if (!value) {
        return std::nullopt;
    }
    const auto parsed = readPlainNumber(*value);
    if (!parsed || *parsed < low || *parsed > high) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace server
