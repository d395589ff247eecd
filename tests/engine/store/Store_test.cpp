/*
 * Checks the store through its file: a test writes to a named box, saves, drops the store and
 * opens a new one on the same path to see what lasted. A box answers reads from memory at once and
 * counts its unsaved keys until save() succeeds. Other tests force a failed save, a damaged file,
 * refused box names and missing folders, and the last one covers turning single values into whole
 * numbers. Box pointers come from the store, so each test fetches them again after reopening.
 */
#include "engine/store/Store.h"

#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/engine/store/StoreTestDir.h"

namespace eng {
// GoogleTest finds this by argument-dependent lookup, which is why it sits in the namespace of
// Value. Failed comparisons then show describe() instead of raw bytes.
void PrintTo(const Value& value, std::ostream* os) { *os << value.describe(); }
}  // namespace eng

namespace {

using eng::Value;

class StoreTest : public StoreTestDir {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value, so the result
    // may be null after a reported failure.
    std::unique_ptr<eng::Store> reopen() {
        auto store = eng::Store::create({file()});
        EXPECT_TRUE(store) << m_log;
        return store;
    }
};

TEST_F(StoreTest, TypesAndAbsenceSurviveARestart) {
    // The "Bytes" row gives its length, because a plain C string would end at the embedded NUL.
    // The 14 bytes are the 13 written ones plus the literal's closing NUL.
    const std::vector<std::pair<std::string, Value>> rows = {
        {"SoundOn", false},
        {"ShowAds", true},
        {"Coins", 0},
        {"UserID", 7},
        {"myURI", "7"},
        {"MyTime", "60.00"},
        {"OpGPGSID", ""},
        {"GameMode", "x"},
        {"Negative", -2.5},
        {"Huge", 1e300},
        {"Infinite", std::numeric_limits<double>::infinity()},
        {"NotANumber", std::numeric_limits<double>::quiet_NaN()},
        {"Quoted", "it's \"quoted\"; DROP TABLE scores; --"},
        {"Bytes", std::string("nul\0inside \xc3\xa9", 14)},
        {"key with spaces, 'quotes' and \xe2\x82\xac", 1},
    };
    {
        auto store = reopen();
        eng::Box* box = store->open("scores");
        ASSERT_NE(box, nullptr);
        for (const auto& [key, value] : rows) {
            box->set(key, value);
        }
        ASSERT_TRUE(box->save());
    }
    auto store = reopen();
    eng::Box* box = store->open("scores");
    ASSERT_NE(box, nullptr);
    // Equal sizes show that no extra key appeared; the loop below shows that none is missing.
    EXPECT_EQ(box->values().size(), rows.size());
    for (const auto& [key, value] : rows) {
        const auto read = box->get(key);
        ASSERT_TRUE(read) << key;
        EXPECT_EQ(read->type(), value.type()) << key;
        // The NaN row passes only if comparing two Values treats NaN as equal to itself, unlike a
        // comparison of plain doubles.
        EXPECT_EQ(*read, value) << key;
    }
    // Typed reads refuse the other types: the text "7" is not the number 7.
    EXPECT_EQ(box->getNumber("myURI"), std::nullopt);
    EXPECT_EQ(box->getText("myURI"), "7");
    EXPECT_EQ(box->getBool("SoundOn"), false);
    EXPECT_EQ(box->getNumber("Coins"), 0.0);
    EXPECT_EQ(box->getBool("Coins"), std::nullopt);
    // Never written reads as absent, not as false, 0 or "".
    EXPECT_FALSE(box->has("FirstTime"));
    EXPECT_EQ(box->get("FirstTime"), std::nullopt);
    EXPECT_EQ(box->getBool("FirstTime"), std::nullopt);
}

TEST_F(StoreTest, WritesAreSeenAtOnceButLastOnlyOnceSaved) {
    {
        // The inner block destroys this store with two keys still unsaved, so the reads after it
        // show that closing does not save.
        auto store = reopen();
        eng::Box* first = store->open("scores");
        eng::Box* again = store->open("scores");
        ASSERT_EQ(first, again) << "every scene must see the same box";
        first->set("Coins", 10);
        first->set("Car", 12);
        EXPECT_EQ(again->getNumber("Coins"), 10.0);
        ASSERT_TRUE(first->save());
        first->set("Coins", 99);  // changed after the save and never saved
        first->set("Nos", 3);
        first->set("Coins", 98);
        // Three calls to set() but two keys: Coins went to 99 and then 98, and Nos is new.
        EXPECT_EQ(first->unsavedCount(), 2U) << "a key changed twice is written once";
    }
    auto store = reopen();
    eng::Box* box = store->open("scores");
    EXPECT_EQ(box->getNumber("Coins"), 10.0);
    EXPECT_EQ(box->getNumber("Car"), 12.0);
    EXPECT_FALSE(box->has("Nos"));
}

TEST_F(StoreTest, RewritingChangesTypeAndOnlyChangesAreWritten) {
    auto store = reopen();
    eng::Box* box = store->open("scores");
    box->set("OpID", 41);
    ASSERT_TRUE(box->save());
    box->set("OpID", 41);
    EXPECT_EQ(box->unsavedCount(), 0U) << "an unchanged value needs no write";
    box->set("OpID", "41");
    EXPECT_EQ(box->unsavedCount(), 1U) << "the same digits as text are a change";
    ASSERT_TRUE(box->save());
    store.reset();
    // The temporary store lives until the end of this statement, so the box it owns is still there
    // for get().
    EXPECT_EQ(reopen()->open("scores")->get("OpID"), Value("41"));
}

TEST_F(StoreTest, BoxesAreSeparateAndNamesAreChecked) {
    auto store = reopen();
    struct Case {
        const char* name;
        bool accepted;
    };
    // SQLite reserves the sqlite_ prefix for its own tables, and it is refused here in either
    // letter case. The last name holds only letters and digits and starts with a letter, so it is
    // its length that rules it out.
    const Case cases[] = {
        {"scores", true},
        {"Settings_2", true},
        {"", false},
        {"2scores", false},
        {"scores; DROP TABLE x", false},
        {"sco\"res", false},
        {"sqlite_master", false},
        {"SQLITE_x", false},
        {"a2345678901234567890123456789012345678901234567890123456789012345", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->open(c.name) != nullptr, c.accepted) << c.name;
    }
    // The same key goes into both boxes with different values, so a shared table would show up as
    // a wrong number after reopening.
    store->open("scores")->set("Coins", 1);
    store->open("Settings_2")->set("Coins", 2);
    ASSERT_TRUE(store->open("scores")->save());
    ASSERT_TRUE(store->open("Settings_2")->save());
    // Closes the old store before the next opens. With the assignment alone, the new one would
    // open the file while the old one still held it.
    store.reset();
    store = reopen();
    EXPECT_EQ(store->open("scores")->getNumber("Coins"), 1.0);
    EXPECT_EQ(store->open("Settings_2")->getNumber("Coins"), 2.0);
}

TEST_F(StoreTest, FailedSaveKeepsWritesForTheNextSave) {
    auto store = reopen();
    eng::Box* box = store->open("scores");
    box->set("Coins", 5);
    ASSERT_TRUE(box->save());

    // Let no file grow past a few kilobytes, so the big write cannot land.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it leaves
    // the write to fail with an error that save() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops, to 65536 bytes, so the old value can be put back afterwards. The
    // blob is 1048576 bytes, sixteen times as much.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    box->set("Coins", 6);
    box->set("Blob", std::string(1 << 20, 'x'));
    // The result is kept and checked later: an ASSERT failing here would leave the test with the
    // limit and the ignored signal still in force for the whole process.
    const bool saved = box->save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(m_log.find("not saved"), std::string::npos) << m_log;
    EXPECT_EQ(box->getNumber("Coins"), 6.0) << "memory keeps the write";
    // Coins and Blob both still count as unsaved, so the save below writes them without another
    // set().
    EXPECT_EQ(box->unsavedCount(), 2U);
    ASSERT_TRUE(box->save());
    store.reset();
    store = reopen();
    EXPECT_EQ(store->open("scores")->getNumber("Coins"), 6.0);
    EXPECT_EQ(store->open("scores")->getText("Blob")->size(), 1U << 20);
}

TEST_F(StoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    // The fixture only removes the folder, so it has to exist before the garbage is written.
    std::filesystem::create_directories(m_dir);
    const std::string garbage(8192, '\x5a');
    ASSERT_TRUE(eng::writeFile(file(), garbage));
    auto store = reopen();
    ASSERT_TRUE(store);
    EXPECT_NE(m_log.find("damaged"), std::string::npos) << m_log;
    eng::Box* box = store->open("scores");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->values().empty());
    box->set("FirstTime", true);
    EXPECT_TRUE(box->save());
    // The bytes set aside must equal the original garbage, even after the fresh store has saved
    // its own data.
    EXPECT_EQ(*eng::readFile(file().string() + ".broken"), garbage);
}

TEST_F(StoreTest, CreatesTheFolderOfTheFile) {
    // None of the three folder levels exists yet, as SetUp() removed even the outermost.
    auto store = eng::Store::create({m_dir / "deeper" / "still" / "record.db"});
    ASSERT_TRUE(store) << m_log;
    EXPECT_TRUE(std::filesystem::exists(m_dir / "deeper" / "still" / "record.db"));
}

}  // namespace

namespace {

TEST(StoreValue, WholeNumbersFromNumbersAndTextsAndNothingElse) {
    struct Case {
        eng::Value value;
        std::optional<long long> whole;
    };
    // Numbers must be whole and fit a long long: 9007199254740992 is 2 to the 53rd and passes,
    // while 1e300 is whole but far too large. Texts may hold only digits after an optional minus,
    // so a leading space, an exponent or twenty nines give nothing. A boolean is not read as 1 or
    // 0.
    const Case cases[] = {
        {7, 7},
        {-3.0, -3},
        {"12", 12},
        {"-4", -4},
        {9007199254740992.0, 9007199254740992LL},
        {2.5, std::nullopt},
        {std::nan(""), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {1e300, std::nullopt},  // no integer holds it
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asWhole(), c.whole) << c.value.describe();
    }
}

}  // namespace
