#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/Config.h"
#include "server/ServerApp.h"
#include "tests/server/support/LoopbackClient.h"

namespace testing_support {

enum class Backend { Sqlite, Postgres };

/// A private database for one test: a SQLite file in a fresh folder, or a
/// fresh schema on the PostgreSQL named by SKIDLARK_TEST_PG.
class TestDatabase {
public:
    /// Nothing when the backend is not available here; `why` says why.
    static std::unique_ptr<TestDatabase> make(Backend backend, std::string& why);
    ~TestDatabase();

    [[nodiscard]] const std::string& target() const { return m_target; }
    [[nodiscard]] const std::string& folder() const { return m_folder; }

private:
    std::string m_target;
    std::string m_folder;
    std::string m_schema;  // PostgreSQL only
    std::string m_adminUri;
};

/// A valid run text of `hundredths`: the sample count the game records for
/// that time, on a slow circle inside the track area. `variant` shifts it.
[[nodiscard]] std::string makeRunText(int hundredths, int variant = 0);

/// Standard base64 of bytes, as the game encodes "data.txt".
[[nodiscard]] std::string base64(std::string_view bytes);

/// Writes `rungs` house runs for every board into `folder`: rung 1 takes
/// `hundredths`, each next one `step` hundredths less.
void writeSeedFolder(const std::string& folder, int hundredths, int rungs = 1, int step = 100);

/// The settings the protocol tests run with: loopback, port picked by the
/// system, no rate limits, a seed folder.
[[nodiscard]] server::ServerConfig testConfig(const std::string& database, const std::string& seedDir);

/// A running server with a client on it.
struct RunningServer {
    std::unique_ptr<server::ServerApp> app;
    std::unique_ptr<LoopbackClient> client;
};
[[nodiscard]] std::optional<RunningServer> startServer(const server::ServerConfig& config,
                                                       std::string& error);

/// A folder under /tmp removed with its content when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace testing_support
