/*
 * Checks how app::prepareRecord fills and corrects the stored record at each start, and which
 * first scene it asks for. Tests put values into the "scores" box, call start() and look at the
 * box and at the returned route. reopen() goes through the file on disk, so whatever a test wants
 * to see after it must have been saved before. m_box comes from m_store, so the two are replaced
 * together.
 */
#include "app/RecordStartUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/store/Store.h"

namespace {

class RecordStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("skidlark-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        reopen();
    }
    void TearDown() override {
        m_store.reset();
        std::filesystem::remove_all(m_dir);
    }
    /// Closes the store and opens it again, as a restart of the game does.
    void reopen() {
        // The old store is closed before the same file is opened again.
        m_store.reset();
        m_store = eng::Store::create({m_dir / "store.db"});
        ASSERT_NE(m_store, nullptr);
        m_box = m_store->open("scores");
        ASSERT_NE(m_box, nullptr);
    }
    // Prepares the record and saves it in one step, so that a reopen() straight after it finds the
    // prepared values.
    app::StartUpRoute start() {
        auto route = app::prepareRecord(*m_box, m_random, std::time(nullptr));
        EXPECT_TRUE(m_box->save());
        return route;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<eng::Store> m_store;
    eng::Box* m_box = nullptr;
    // The fixed seed gives the same random draws, and so the same first car, in each run.
    eng::Random m_random{7};
};

TEST_F(RecordStartUpTest, FirstRunGetsTheStartUpValues) {
    const auto route = start();
    EXPECT_FALSE(route.goGameMode);
    EXPECT_EQ(m_box->get("UserID"), eng::Value(0));
    EXPECT_EQ(m_box->get("GameMode"), eng::Value("x"));
    EXPECT_EQ(m_box->get("GoGameMode"), eng::Value(false));
    EXPECT_EQ(m_box->get("Coins"), eng::Value(0));
    EXPECT_EQ(m_box->get("Nos"), eng::Value(3));
    EXPECT_EQ(m_box->get("FirstGame"), eng::Value(true));
    EXPECT_EQ(m_box->get("FirstNos"), eng::Value(true));
    EXPECT_EQ(m_box->get("WinCounter"), eng::Value(0));
    EXPECT_EQ(m_box->get("errorscene"), eng::Value("loader"));
    EXPECT_EQ(m_box->get("IsTOD"), eng::Value(true));
    EXPECT_EQ(m_box->get("LoaderImg"), eng::Value(false));
    EXPECT_EQ(m_box->get("MoveDown"), eng::Value(0));
    EXPECT_FALSE(m_box->has("UserName"));
    EXPECT_FALSE(m_box->has("StartPres"));

    // An absent "Car" reads as 0 here, which the lower bound of 1 then rejects.
    const double car = m_box->getNumber("Car").value_or(0);
    EXPECT_GE(car, 1);
    EXPECT_LE(car, 53);
    int owned = 0;
    // Each of the 102 car flags must exist, also the false ones. Exactly one may be true, and it
    // has to be the car drawn above: if "Car" is 17, then "Car17" alone is true.
    for (int n = 1; n <= 102; ++n) {
        const auto k = m_box->getBool("Car" + std::to_string(n));
        ASSERT_TRUE(k.has_value()) << n;
        owned += *k ? 1 : 0;
        if (*k) {
            EXPECT_EQ(n, static_cast<int>(car));
        }
    }
    EXPECT_EQ(owned, 1);
}

TEST_F(RecordStartUpTest, StoredFalseAndZeroSurviveARestart) {
    start();
    m_box->set("SoundOn", false);
    m_box->set("Coins", 0);
    m_box->set("FavCar", 0);
    m_box->set("World", 3);
    m_box->set("Track", 7);
    m_box->set("errorscene", "menu");
    ASSERT_TRUE(m_box->save());
    reopen();
    start();
    EXPECT_EQ(m_box->get("SoundOn"), eng::Value(false));
    EXPECT_EQ(m_box->get("Coins"), eng::Value(0));
    EXPECT_EQ(m_box->get("FavCar"), eng::Value(0));
    // Unlike the values above, the error target does not survive: a start puts it back from "menu"
    // to "loader".
    EXPECT_EQ(m_box->get("errorscene"), eng::Value("loader"));
    // Every start makes the Track of the Day the current track.
    EXPECT_EQ(m_box->get("World"), m_box->get("World"));
    const double n = m_box->getNumber("TrackOfTheDay").value_or(0);
    // Day numbers run through the five worlds before the track goes up. Number 1 is world 1, track
    // 1; number 38 gives 37 % 5 + 1 = 3 and 37 / 5 + 1 = 8, so world 3, track 8. The World 3 and
    // Track 7 stored above are replaced.
    EXPECT_EQ(m_box->getNumber("World").value_or(0), static_cast<double>((static_cast<int>(n) - 1) % 5 + 1));
    EXPECT_EQ(m_box->getNumber("Track").value_or(0), static_cast<double>((static_cast<int>(n) - 1) / 5 + 1));
}

// One stored record and what the start must make of it. An empty optional means that the key is
// not written at all, which is a different case from a stored false.
struct ModeCase {
    const char* what;
    bool hasUser;
    std::optional<bool> goGameMode;
    std::optional<std::string> gameMode;
    bool expectGo;
    std::string expectMode;
};

class RegistrationRule : public RecordStartUpTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RegistrationRule, DecidesModeAndFirstScene) {
    const ModeCase& c = GetParam();
    if (c.hasUser) {
        m_box->set("UserID", 42);
    }
    if (c.goGameMode) {
        m_box->set("GoGameMode", *c.goGameMode);
    }
    if (c.gameMode) {
        m_box->set("GameMode", *c.gameMode);
    }
    // A first run that ended early has left a user id of 0 behind, which must count as not
    // registered although the key exists.
    if (!c.hasUser && c.goGameMode) {
        m_box->set("UserID", 0);
    }
    const auto route = start();
    EXPECT_EQ(route.goGameMode, c.expectGo) << c.what;
    EXPECT_EQ(m_box->get("GameMode"), eng::Value(c.expectMode)) << c.what;
}

// For a registered player an absent flag counts as a choice still due, and a stored flag is
// followed as it is. Without registration the route does not lead to the mode choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationRule,
    ::testing::Values(ModeCase{"registered, no mode flag", true, std::nullopt, "x", true, ""},
                      ModeCase{"registered, choice left unmade", true, true, "x", true, "x"},
                      ModeCase{"first run ended before registration", false, false, "x", false, "x"},
                      ModeCase{"registered, mode chosen", true, false, "", false, ""}));

// The values set here differ from the first-run ones, so the checks at the end can tell a reset
// from values merely kept.
TEST_F(RecordStartUpTest, AbsentNosResetsItsCompanions) {
    start();
    m_box->set("FirstNos", false);
    m_box->set("WinCounter", 2);
    m_box->set("FirstGame", false);
    ASSERT_TRUE(m_box->save());
    reopen();
    // A record without "Nos" or "FirstTime", the rest kept.
    auto values = m_box->values();
    ASSERT_TRUE(m_box->has("Nos"));
    // The record is rebuilt in a second file by copying the rest of the keys. The values were
    // taken beforehand, because m_box must not be used once its store is closed.
    m_store.reset();
    m_store = eng::Store::create({m_dir / "fresh.db"});
    m_box = m_store->open("scores");
    for (const auto& [k, v] : values) {
        if (k != "Nos" && k != "FirstTime") {
            m_box->set(k, v);
        }
    }
    start();
    EXPECT_EQ(m_box->get("FirstNos"), eng::Value(true));
    EXPECT_EQ(m_box->get("WinCounter"), eng::Value(0));
    EXPECT_EQ(m_box->get("FirstGame"), eng::Value(true));
}

}  // namespace
