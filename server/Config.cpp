/*
 * Turns environment variables and command-line flags into one ServerConfig, driven by a single
 * table of options. Defaults come first, then the environment in table order, then the arguments
 * from left to right, so a flag overrides its variable and a repeated flag keeps its last value.
 * Each table row carries its own check and store step, and the help text is printed from the same
 * rows, so adding a row gives an option its flag, variable and help at once. The first bad input
 * ends parsing with a message and no config.
 */
#include "server/Config.h"

#include <sched.h>

#include <charconv>
#include <thread>

namespace server {
namespace {

struct Option {
    const char* flag;  ///< without the leading "--"
    const char* help;
    // When false, the flag may stand bare and never consumes the next argument; a value can then
    // only be joined with "=", as in --log-requests=no.
    bool takesValue;
    // Checks the text and stores it; false rejects it. A bare flag arrives here as an empty text.
    std::function<bool(ServerConfig&, std::string_view)> set;
};

// T is deduced from the target and both limits together, so their types must agree: 1u for an
// unsigned field, 0.0 for a double. Both limits are inclusive, and `out` keeps its old value on
// failure.
template <typename T>
bool readNumber(std::string_view text, T& out, T low, T high) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "8x" parses as 8 but stops one short of the end.
    // from_chars skips no leading blanks and takes no "+", so " 8" and "+8" fail too, and a number
    // too large for T comes back as an error in `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Empty text counts as yes, which is what makes a bare --metrics-public work; a variable set to
// nothing switches its option on as well. Words are matched in lower case only.
bool readFlag(std::string_view text, bool& out) {
    if (text == "1" || text == "true" || text == "yes" || text.empty()) {
        out = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "no") {
        out = false;
        return true;
    }
    return false;
}

const std::vector<Option>& options() {
    // Built on the first call and kept for the whole run, so pointers to its rows stay valid.
    static const std::vector<Option> table = {
        {"listen", "HOST:PORT to serve on (IPv6 as [::1]:8080)", true,
         [](ServerConfig& c, std::string_view v) { c.listen = v; return !v.empty(); }},
        {"db", "sqlite:PATH or postgresql://... (the password may come from PGPASSWORD)", true,
         [](ServerConfig& c, std::string_view v) { c.database = v; return !v.empty(); }},
        {"base-path", "folder the scripts live under, e.g. /race/", true,
         [](ServerConfig& c, std::string_view v) {
             // Both slashes are required: "/race/" and a lone "/" pass, "/race" does not.
             if (v.empty() || v.front() != '/' || v.back() != '/') return false;
             c.basePath = v;
             return true;
         }},
        {"seed-dir", "house runs to load into an empty database", true,
         [](ServerConfig& c, std::string_view v) { c.seedDir = v; return true; }},
        {"threads", "HTTP worker threads (default: one per usable core)", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.http.threads, 1u, 1024u); }},
        {"db-connections", "database connections (default: one per thread)", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.databaseConnections, 1, 1024); }},
        {"max-body", "largest request body in bytes", true,
         [](ServerConfig& c, std::string_view v) {
             // T is spelled out because the limits, an int and an unsigned, would not deduce to
             // one type. The top is 16 MiB, 16777216 bytes.
             return readNumber<std::size_t>(v, c.http.maxBodyBytes, 1024, 16u << 20);
         }},
        {"max-connections", "open connections in all", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.http.maxConnections, 1u, 1000000u); }},
        {"per-ip-connections", "open connections per client address", true,
         [](ServerConfig& c, std::string_view v) {
             return readNumber(v, c.http.perAddressConnections, 1u, 1000000u);
         }},
        {"timeout", "seconds an idle connection is kept", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.http.idleTimeoutSeconds, 1u, 3600u); }},
        {"header-timeout", "seconds a request's headers may take, from the connection being free for it", true,
         [](ServerConfig& c, std::string_view v) {
             return readNumber(v, c.http.headerDeadlineSeconds, 1u, 3600u);
         }},
        {"body-timeout", "seconds a request's body may take, from its headers", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.http.bodyDeadlineSeconds, 1u, 3600u); }},
        {"rate", "requests per second per address (0: no limit)", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.ratePerSecond, 0.0, 1e9); }},
        {"burst", "requests per address at once", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.rateBurst, 1.0, 1e9); }},
        {"register-rate", "registrations per minute per address (0: no limit)", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.registrationsPerMinute, 0.0, 1e9); }},
        {"register-burst", "registrations per address at once", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.registrationBurst, 1.0, 1e9); }},
        {"sync", "SQLite commits: full (on disk when answered) or normal (survive a crash of the process)",
         true,
         [](ServerConfig& c, std::string_view v) {
             if (v != "full" && v != "normal") return false;
             c.durableCommits = v == "full";
             return true;
         }},
        {"drain-ms", "how long shutdown lets requests in flight finish", true,
         [](ServerConfig& c, std::string_view v) { return readNumber(v, c.drainMs, 0, 600000); }},
        {"metrics-public", "serve /metrics to every address, not only loopback", false,
         [](ServerConfig& c, std::string_view v) { return readFlag(v, c.metricsPublic); }},
        {"log-requests", "one log line per request", false,
         [](ServerConfig& c, std::string_view v) { return readFlag(v, c.logRequests); }},
    };
    return table;
}

/// The cores this process may run on (a container or taskset may allow
/// fewer than the machine has): one request thread each.
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 asks about the calling thread. The call can fail, for instance when the machine has
    // more CPUs than a cpu_set_t holds, and then the count below is used.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Derives the variable from the flag: "per-ip-connections" gives SKIDLARK_PER_IP_CONNECTIONS.
// Renaming a flag therefore renames its variable too.
std::string envName(const char* flag) {
    std::string name = "SKIDLARK_";
    for (const char* p = flag; *p; ++p) {
        name += *p == '-' ? '_' : static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
    }
    return name;
}

}  // namespace

// Returns nothing on the first error and writes `error` only then. A bad variable fails the parse
// even if a later flag would have overridden it.
std::optional<ServerConfig> parseConfig(const std::vector<std::string_view>& args, const EnvLookup& env,
                                        std::string& error) {
    ServerConfig config;
    // At least two threads by default, even on a single core; an explicit setting may still go
    // down to 1.
    config.http.threads = std::max(2u, usableCores());
    for (const Option& option : options()) {
        const std::string name = envName(option.flag);
        if (const auto value = env(name.c_str())) {
            if (!option.set(config, *value)) {
                // Names the variable without its value, so a password inside a database URL is not
                // repeated in the message.
                error = "bad value for " + name;
                return std::nullopt;
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            error = "unexpected argument " + std::string(arg);
            return std::nullopt;
        }
        arg.remove_prefix(2);
        std::string_view value;
        bool hasValue = false;
        // Splits at the first "=" only, so a database URL with its own "=" in the query stays
        // whole. "--seed-dir=" counts as having a value, an empty one, and leaves the next
        // argument alone.
        if (const auto equals = arg.find('='); equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            hasValue = true;
        }
        const Option* found = nullptr;
        for (const Option& option : options()) {
            if (arg == option.flag) {
                found = &option;
            }
        }
        if (found == nullptr) {
            error = "unknown flag --" + std::string(arg);
            return std::nullopt;
        }
        if (found->takesValue && !hasValue) {
            if (i + 1 >= args.size()) {
                error = "--" + std::string(arg) + " needs a value";
                return std::nullopt;
            }
            // Advancing `i` here keeps the loop from reading the value as a flag of its own. It is
            // taken as it stands, even if it begins with "--".
            value = args[++i];
        }
        if (!found->set(config, value)) {
            error = "bad value for --" + std::string(arg);
            return std::nullopt;
        }
    }
    return config;
}

// Two lines per option in table order, for example "  --threads VALUE" and below it the help
// ending in [SKIDLARK_THREADS].
std::string configHelp() {
    std::string text;
    for (const Option& option : options()) {
        text += "  --";
        text += option.flag;
        text += option.takesValue ? " VALUE" : "";
        text += "\n      ";
        text += option.help;
        text += " [" + envName(option.flag) + "]\n";
    }
    return text;
}

}  // namespace server
