/*
 * Starts the built skidlark program as a child process and judges it by its exit status and by the
 * JSON that its record command prints. The fixture gives each test a temporary data folder,
 * removed before and after. A headless run writes the player record into that folder, and record()
 * then starts the program again to read it back, so the headless run has to come first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace {

/// Runs a command and returns what it printed on stdout.
std::string run(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        out.append(buf.data(), n);
    }
    // pclose waits for the child and returns its wait status rather than the bare exit code, so
    // callers compare it with 0 alone.
    const int rc = pclose(pipe);
    if (status != nullptr) {
        *status = rc;
    }
    return out;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("skidlark-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string bin() const { return std::string(SKIDLARK_BIN_DIR) + "/skidlark"; }
    // Parsing runs with exceptions off: output that is not JSON gives a discarded value, for which
    // is_object() is false, so a bad run ends as a failed check and not as a throw.
    nlohmann::json record() {
        int status = 0;
        const std::string out = run(bin() + " record --data-dir " + m_dir.string(), &status);
        EXPECT_EQ(status, 0);
        return nlohmann::json::parse(out, nullptr, false);
    }
    std::filesystem::path m_dir;
};

TEST_F(Cli, HeadlessRunsThenRecordShowsTheFirstRunDefaultsWithTheirTypes) {
    int status = 0;
    run(bin() + " --headless --frames 5 --data-dir " + m_dir.string() + " --server http://127.0.0.1:9/ 2>/dev/null",
        &status);
    ASSERT_EQ(status, 0);
    nlohmann::json r = record();
    ASSERT_TRUE(r.is_object());
    // A JSON boolean does not compare equal to a JSON number, so these checks pin the type too: a
    // GoGameMode printed as 0 would fail against false.
    EXPECT_EQ(r["UserID"], 0);
    EXPECT_EQ(r["GameMode"], "x");
    EXPECT_EQ(r["GoGameMode"], false);
    EXPECT_EQ(r["Coins"], 0);
    EXPECT_EQ(r["Nos"], 3);
    EXPECT_EQ(r["SoundOn"], true);
    EXPECT_EQ(r["errorscene"], "loader");
    EXPECT_FALSE(r.contains("UserName"));
    EXPECT_TRUE(r["Car"].is_number_integer());
}

TEST_F(Cli, ASecondStartKeepsStoredFalseAndZero) {
    run(bin() + " --headless --frames 2 --data-dir " + m_dir.string() + " 2>/dev/null");
    // Change the record as a scene would, through sqlite3's own tool, then start again.
    const std::string db = (m_dir / "record.db").string();
    run("sqlite3 " + db + " \"UPDATE scores SET value = 0 WHERE key = 'SoundOn'\" 2>/dev/null");
    nlohmann::json before = record();
    // The 0 written straight into the table has to come back as a boolean, as it was before the
    // update.
    ASSERT_EQ(before["SoundOn"], false);
    run(bin() + " --headless --frames 2 --data-dir " + m_dir.string() + " 2>/dev/null");
    nlohmann::json after = record();
    EXPECT_EQ(after["Coins"], 0);
    EXPECT_EQ(after["FavCar"], 0);
    EXPECT_EQ(after["SoundOn"], before["SoundOn"]);
    EXPECT_EQ(after["Car"], before["Car"]);  // the first-run car is drawn once
}

TEST_F(Cli, UnknownArgumentsAreRefused) {
    int status = 0;
    run(bin() + " --bogus 2>/dev/null", &status);
    EXPECT_NE(status, 0);
    // The record command has to fail when no data folder is named.
    run(bin() + " record 2>/dev/null", &status);
    EXPECT_NE(status, 0);
}

}  // namespace
