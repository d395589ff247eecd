#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace eng {

/// A value kept in the store: a boolean, a number or a text. The type is part
/// of the value, so false, 0 and "" are three different values and the text
/// "7" is not the number 7. Converts implicitly from those three kinds, so
/// `box.set("Coins", 0)` reads as it should.
class Value {
public:
    enum class Type { Bool, Number, Text };

    Value(bool b) : m_value(b) {}  // NOLINT(google-explicit-constructor)
    Value(double d) : m_value(d) {}  // NOLINT(google-explicit-constructor)
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Value(I i) : m_value(static_cast<double>(i)) {}  // NOLINT(google-explicit-constructor)
    Value(std::string s) : m_value(std::move(s)) {}  // NOLINT(google-explicit-constructor)
    Value(std::string_view s) : m_value(std::string(s)) {}  // NOLINT(google-explicit-constructor)
    Value(const char* s) : m_value(std::string(s)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] Type type() const { return static_cast<Type>(m_value.index()); }
    [[nodiscard]] bool isBool() const { return type() == Type::Bool; }
    [[nodiscard]] bool isNumber() const { return type() == Type::Number; }
    [[nodiscard]] bool isText() const { return type() == Type::Text; }

    /// The value when it has that type, else nothing.
    [[nodiscard]] std::optional<bool> asBool() const;
    [[nodiscard]] std::optional<double> asNumber() const;
    [[nodiscard]] std::optional<std::string> asText() const;
    /// A whole number held as a number (finite, no fraction, exactly
    /// representable) or as a text that is one in decimal ("12", "-3"); else
    /// nothing. Records written by older builds keep some numbers as texts.
    [[nodiscard]] std::optional<long long> asWhole() const;

    /// A readable form for logs and test output: true, 7, "7".
    [[nodiscard]] std::string describe() const;

    /// Same type and same contents (a NaN number equals a NaN number).
    [[nodiscard]] bool operator==(const Value& other) const;

private:
    std::variant<bool, double, std::string> m_value;
};

}  // namespace eng
