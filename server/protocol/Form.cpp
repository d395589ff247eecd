#include "server/protocol/Form.h"

#include <charconv>

namespace server {

std::optional<long long> readPlainNumber(std::string_view text) {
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
        const std::string_view name = field.substr(0, equals);
        if (form.has(name)) {
            return std::nullopt;
        }
        form.m_fields.emplace_back(name, field.substr(equals + 1));
        start = end + 1;
        if (end == body.size()) {
            break;
        }
    }
    return form;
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
