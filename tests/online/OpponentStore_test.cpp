// Storing an opponent record into the player record and "race.txt", and the
// avatar fetch that follows it, on real files, a real store and the engine's
// timers, with scripted game services.

#include "online/OpponentStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Timers.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace online;

// Only my icon and the run vary between tests; the other fields are fixed. The values follow the
// member order of OpponentRecord, so a change of that order must be made here too.
OpponentRecord record(std::string myIcon, std::string run) {
    return {"12", "Ann", "33", "45.07", "99.99", "3", "0", "g-77", "7", std::move(myIcon), std::move(run)};
}

// Gives each test its own temporary folder, with the game's files under "data" and the record
// database beside them.
class OpponentStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/skidlark-opstore.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_files = eng::Files::create({m_dir / "data"});
        ASSERT_TRUE(m_files);
        reopenRecord();
    }
    void TearDown() override {
        // The store is closed before the folder holding its database is deleted.
        m_store.reset();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    /// Opens the record afresh from its file, so reads see only what was saved.
    void reopenRecord() {
        // The box belongs to the store, so the pointer is dropped first. The old store is then
        // closed before the same file is opened again.
        m_box = nullptr;
        m_store.reset();
        m_store = eng::Store::create({m_dir / "record.db"});
        ASSERT_TRUE(m_store);
        m_box = m_store->open("scores");
        ASSERT_NE(m_box, nullptr);
    }

    std::string document(std::string_view name) const {
        const auto contents = m_files->read(name, eng::Dir::Documents);
        // A file that cannot be read gives a text no test writes, so it differs from an empty
        // file.
        return contents ? *contents : "<missing>";
    }
    std::vector<std::string> documents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_files->directory(eng::Dir::Documents))) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
    std::optional<eng::Files> m_files;
    std::unique_ptr<eng::Store> m_store;
    eng::Box* m_box = nullptr;
};

TEST_F(OpponentStoreTest, KeysAsReceivedAndTheRunAreSaved) {
    ASSERT_TRUE(storeOpponentRecord(record("14", "10,12,x-5,-7,x3,-40"), *m_box, *m_files));
    reopenRecord();
    const std::pair<const char*, const char*> keys[] = {
        {"OpID", "12"},  {"OpUserName", "Ann"}, {"OpCar", "33"},   {"OpTime", "45.07"}, {"MyTime", "99.99"},
        {"OpRank", "3"}, {"MyRank", "0"},       {"OpGPGSID", "g-77"}, {"OpURI", "7"},     {"myURI", "14"},
    };
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(m_box->getText(key), value) << key;  // texts, not numbers
    }
    EXPECT_EQ(document("race.txt"), "10,12,x-5,-7,x3,-40");
    EXPECT_EQ(documents(), std::vector<std::string>{"race.txt"});  // nothing left beside it
}

TEST_F(OpponentStoreTest, IconZeroLeavesMyUriAsItWas) {
    struct Case {
        std::optional<std::string> before;
        std::string field;
        std::optional<std::string> after;
    };
    // An icon field of "0" keeps an earlier "9" and does not create the key when there was none;
    // "12" replaces the "9".
    const Case cases[] = {
        {"9", "0", "9"},
        {std::nullopt, "0", std::nullopt},
        {"9", "12", "12"},
    };
    for (const auto& c : cases) {
        if (c.before) {
            m_box->set("myURI", *c.before);
        } else {
            // To start without the key, the whole database is deleted, with the -wal and -shm
            // files SQLite keeps beside it. The store must be closed first.
            m_box = nullptr;
            m_store.reset();
            fs::remove_all(m_dir / "record.db");
            fs::remove(m_dir / "record.db-wal");
            fs::remove(m_dir / "record.db-shm");
            reopenRecord();
        }
        // Saved first, so that the starting value is in the file and the reopened record can show
        // whether it survived.
        ASSERT_TRUE(m_box->save());
        ASSERT_TRUE(storeOpponentRecord(record(c.field, "run"), *m_box, *m_files));
        reopenRecord();
        EXPECT_EQ(m_box->getText("myURI"), c.after) << c.field;
        // The rest of the answer is stored even when the icon is skipped.
        EXPECT_EQ(m_box->getText("OpID"), "12");
    }
}

/// Lets files grow to `bytes` at most while it lives; a longer write fails
/// (EFBIG) instead of stopping the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // SIGXFSZ ends the process by default, so it is ignored before the limit drops.
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in the reverse order: the limit is lifted first, so the signal is still ignored for
    // as long as the low limit holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

TEST_F(OpponentStoreTest, FailedRunWriteLeavesTheOldRun) {
    ASSERT_TRUE(storeOpponentRecord(record("14", "old run"), *m_box, *m_files));
    {
        // The record's few keys fit under the limit; the new run does not.
        FileSizeLimit limit(512 * 1024);
        // The new run is 2 MiB against a limit of 512 KiB, so its write fails. The limit ends with
        // this block, which lets the later store succeed.
        EXPECT_FALSE(storeOpponentRecord(record("15", std::string(2 * 1024 * 1024, '7')), *m_box, *m_files));
    }
    EXPECT_EQ(document("race.txt"), "old run");
    EXPECT_EQ(m_box->get("myURI"), eng::Value("14"));  // the record keeps the old answer whole
    // The failed write must not leave a partial file in the folder either.
    EXPECT_EQ(documents(), std::vector<std::string>{"race.txt"});
    // The next good answer replaces it as usual.
    ASSERT_TRUE(storeOpponentRecord(record("14", "new run"), *m_box, *m_files));
    EXPECT_EQ(document("race.txt"), "new run");
}

TEST_F(OpponentStoreTest, AvatarFetchPaths) {
    struct Case {
        const char* what;
        std::string id;
        bool signedIn;
        bool known;       ///< the services know the player
        bool hasPicture;  ///< and have a picture of them
        const char* file;
        std::vector<std::string> calls;
        bool downloaded;
        const char* opPng;    ///< "op.png" afterwards (the old one was "old")
        const char* written;  ///< `file` afterwards
    };
    // The first three cases ask the services nothing and leave the old picture alone. Once a
    // lookup starts, a failure removes the target file, so no earlier picture passes for this
    // player's. The last case writes "optemp.png" and must leave "op.png" untouched.
    const Case cases[] = {
        {"no id", "0", true, true, true, "op.png", {}, false, "old", "old"},
        {"empty id", "", true, true, true, "op.png", {}, false, "old", "old"},
        {"signed out", "g-1", false, true, true, "op.png", {}, false, "old", "old"},
        {"picture", "g-1", true, true, true, "op.png", {"loadPlayer g-1", "downloadSmallPicture g-1"}, true,
         "PNG of g-1", "PNG of g-1"},
        {"unknown player", "g-1", true, false, true, "op.png", {"loadPlayer g-1"}, false, "<missing>",
         "<missing>"},
        {"no picture", "g-1", true, true, false, "op.png", {"loadPlayer g-1", "downloadSmallPicture g-1"},
         false, "<missing>", "<missing>"},
        {"race end", "g-1", true, true, true, "optemp.png", {"loadPlayer g-1", "downloadSmallPicture g-1"},
         true, "old", "PNG of g-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with an old "op.png" and no "optemp.png", whatever the case before
        // left.
        ASSERT_TRUE(m_files->write("op.png", eng::Dir::Documents, "old"));
        (void)m_files->remove("optemp.png", eng::Dir::Documents);
        eng::ScriptedGameServices services;
        services.script.signedIn = c.signedIn;
        if (c.known) {
            services.script.players["g-1"] = {"g-1", "Gee"};
        }
        if (c.hasPicture) {
            services.script.pictures["g-1"] = "PNG of g-1";
        }
        eng::Timers timers;
        std::vector<int> delays;
        // The delay hook notes each requested wait and hands it to timers that the test moves by
        // hand, so no real time passes.
        const AvatarFetch fetch{services, *m_files, [&](int delayMs, std::function<void()> then) {
                                    delays.push_back(delayMs);
                                    timers.performWithDelay(delayMs, std::move(then));
                                }};
        // Empty means the callback has not run yet, which a plain bool could not tell from a
        // failed download.
        std::optional<bool> done;
        fetchAvatar(fetch, c.id, c.file, [&](bool downloaded) { done = downloaded; });
        // The answer to the player lookup can start the picture download, so polling goes on while
        // requests wait. The bound of 10 keeps a fetch that goes on asking from hanging the test.
        for (int i = 0; i < 10 && services.waitingCount() > 0; ++i) {
            services.poll();
        }
        EXPECT_EQ(services.calls(), c.calls);
        // Control comes back 250 ms after the last step, not before.
        EXPECT_EQ(delays, std::vector<int>{250});
        timers.update(249);
        // Tests that there is no result yet, not that the result is false.
        EXPECT_FALSE(done);
        timers.update(250);
        ASSERT_TRUE(done);
        EXPECT_EQ(*done, c.downloaded);
        EXPECT_EQ(document("op.png"), c.opPng);
        EXPECT_EQ(document(c.file), c.written);
    }
}

}  // namespace
