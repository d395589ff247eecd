/*
 * Builds what a server test stands on: a private database, seed runs, a config and a started
 * server with its client. The usual path is TestDatabase::make(), then testConfig() with its
 * target, then startServer(). Run texts come from makeRunText(), which seed files and uploads
 * share, so both follow the server's own sample count. Folders and schemas are removed by the
 * destructors of the objects that made them.
 */
#include "tests/server/support/TestServer.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/HouseRuns.h"
#include "server/protocol/RunCheck.h"
#include "server/protocol/Wire.h"

namespace testing_support {
namespace {

std::atomic<int> g_counter{0};

// Opens a connection for a single statement. Only a command that returns no rows counts as
// success, so a SELECT would give false.
bool runAdmin(const std::string& uri, const std::string& sql) {
    PGconn* c = PQconnectdb(uri.c_str());
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);  // "drop cascades to ..."
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    // Needed even when connecting failed, as libpq still hands out an object to free.
    PQfinish(c);
    return ok;
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/skidlark-test.XXXXXX";
    m_path = ::mkdtemp(pattern);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::unique_ptr<TestDatabase> TestDatabase::make(Backend backend, std::string& why) {
    auto db = std::unique_ptr<TestDatabase>(new TestDatabase);
    char pattern[] = "/tmp/skidlark-db.XXXXXX";
    // Made for both backends; the early returns below destroy `db`, which removes it again.
    db->m_folder = ::mkdtemp(pattern);
    if (backend == Backend::Sqlite) {
        db->m_target = "sqlite:" + db->m_folder + "/race.db";
        return db;
    }
    const char* uri = std::getenv("SKIDLARK_TEST_PG");
    if (uri == nullptr || *uri == '\0') {
        why = "SKIDLARK_TEST_PG is not set (run under scripts/with-postgres.sh); PostgreSQL tests skipped";
        return nullptr;
    }
    db->m_adminUri = uri;
    // The process id separates test programs running side by side, the counter the databases
    // within one: process 4321 makes t4321_0, then t4321_1.
    db->m_schema = "t" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++);
    if (!runAdmin(db->m_adminUri, "CREATE SCHEMA " + db->m_schema)) {
        why = "cannot create a schema on SKIDLARK_TEST_PG";
        return nullptr;
    }
    const char joiner = db->m_adminUri.find('?') == std::string::npos ? '?' : '&';
    // %3D is an escaped '=' inside the URI value. Connections to this target then find unqualified
    // table names in the private schema.
    db->m_target = db->m_adminUri + joiner + "options=-csearch_path%3D" + db->m_schema;
    return db;
}

TestDatabase::~TestDatabase() {
    if (!m_schema.empty()) {
        runAdmin(m_adminUri, "DROP SCHEMA " + m_schema + " CASCADE");
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Leaves 0, 1 or 2 bytes for the padding branches: "M" becomes "TQ==", "Ma" becomes "TWE=".
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string makeRunText(int hundredths, int variant) {
    const int samples = server::samplesForFrames(server::framesForTime(hundredths));
    std::string xs;
    std::string ys;
    for (int k = 0; k < std::max(samples, 1); ++k) {
        // The first 49 samples are one frame apart, later ones four: k = 48 is frame 49, k = 49 is
        // 50, k = 50 is 54.
        const int frame = k < 49 ? k + 1 : 50 + 4 * (k - 49);
        const double angle = frame * 0.008 + variant * 0.1;
        xs += std::to_string(static_cast<int>(std::lround(160 + 400 * std::cos(angle)))) + ",";
        ys += std::to_string(static_cast<int>(std::lround(240 + 400 * std::sin(angle)))) + ",";
    }
    return xs + "x" + ys + "x" + std::to_string(variant) + ",-40";
}

void writeSeedFolder(const std::string& folder, int hundredths, int rungs, int step) {
    for (int pool = 0; pool < server::kPools; ++pool) {
        for (int world = 1; world <= server::kWorlds; ++world) {
            for (int track = 1; track <= server::kTracks; ++track) {
                for (int rung = 1; rung <= rungs; ++rung) {
                    // With 3000 hundredths and a step of 100, rung 3 takes 2800. The caller must
                    // keep the slowest-to-fastest range above zero.
                    const int time = hundredths - (rung - 1) * step;
                    std::ofstream out(folder + "/" + server::houseRunFileName({pool, world, track}, rung));
                    // The variant depends on the board, not the rung or pool: world 2, track 3
                    // gives 23.
                    out << server::timeText(time) << '\n' << makeRunText(time, world * 10 + track);
                }
            }
        }
    }
}

server::ServerConfig testConfig(const std::string& database, const std::string& seedDir) {
    server::ServerConfig config;
    config.listen = "127.0.0.1:0";
    config.database = database;
    config.seedDir = seedDir;
    config.http.threads = 4;
    config.ratePerSecond = 0;
    config.registrationsPerMinute = 0;
    config.durableCommits = false;
    config.drainMs = 2000;
    return config;
}

std::optional<RunningServer> startServer(const server::ServerConfig& config, std::string& error) {
    RunningServer running;
    running.app = std::make_unique<server::ServerApp>(config);
    if (!running.app->start(error)) {
        return std::nullopt;
    }
    // The port is known only after start(), since the config may ask for port 0. The client is
    // declared after the app in RunningServer, so it is destroyed first and hangs up before the
    // server goes.
    running.client = std::make_unique<LoopbackClient>("127.0.0.1", running.app->port());
    return running;
}

}  // namespace testing_support
