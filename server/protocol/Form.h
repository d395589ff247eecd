#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// A request body of "name=value" fields joined by "&", read as the game
/// writes it: nothing is percent-decoded and "+" stays "+" (base64 needs it).
/// The form keeps views into the body, which must outlive it.
class Form {
public:
    /// Nothing when a field has no "=", a name is empty or given twice.
    [[nodiscard]] static std::optional<Form> parse(std::string_view body);

    [[nodiscard]] std::optional<std::string_view> text(std::string_view name) const;
    /// A number as the game writes one: decimal digits, no sign, no leading
    /// zeros, within [low, high]. Nothing for anything else or a missing field.
    [[nodiscard]] std::optional<long long> number(std::string_view name, long long low,
                                                  long long high) const;
    [[nodiscard]] bool has(std::string_view name) const { return text(name).has_value(); }

private:
    [[nodiscard]] bool hasDuplicate() const;

    std::vector<std::pair<std::string_view, std::string_view>> m_fields;
};

/// Reads a plain decimal number (digits only, no leading zeros).
[[nodiscard]] std::optional<long long> readPlainNumber(std::string_view text);

}  // namespace server
