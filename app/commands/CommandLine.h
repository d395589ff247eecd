#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A tiny flag reader: `--name value` and `--flag`, nothing clever.
class CommandLine {
public:
    CommandLine(int argc, char** argv) : m_args(argv + 1, argv + argc) {}

    [[nodiscard]] bool flag(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> value(const std::string& name) const;
    [[nodiscard]] std::optional<std::int64_t> number(const std::string& name) const;
    /// The first argument that is not a known flag or a flag's value, if any.
    [[nodiscard]] std::optional<std::string> unknown(const std::vector<std::string>& flags,
                                                     const std::vector<std::string>& valued) const;

private:
    std::vector<std::string> m_args;
};

}  // namespace app
