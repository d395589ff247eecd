/*
 * Exercises eng::Files against the real file system: where names resolve to, what reads and writes
 * keep, and what failures report. Each fixture test gets a fresh data directory of its own, with
 * log lines sent to a string, and both are undone afterwards. The last test stands outside the
 * fixture, because the fixture's setup needs the very creation that this test expects to fail.
 */
#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's directories.
        m_root = fs::temp_directory_path() /
                 ("skidlark-files-" + std::to_string(::getpid()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a directory left by an earlier run may have this name.
        fs::remove_all(m_root);
        auto files = eng::Files::create({m_root});
        ASSERT_TRUE(files);
        m_files.emplace(std::move(*files));
        // The sink captures this fixture, so TearDown must put the old one back before the fixture
        // is destroyed.
        m_oldSink = eng::setLogSink([this](std::string_view line) { m_log += std::string(line) + "\n"; });
        eng::setLogQuiet(true);
    }
    void TearDown() override {
        eng::setLogSink(std::move(m_oldSink));
        eng::setLogQuiet(false);
        fs::remove_all(m_root);
    }

    // Dereferences without a check: a fatal failure in SetUp keeps the test body from running, so
    // m_files is filled whenever a body gets here.
    const eng::Files& files() const { return *m_files; }

    fs::path m_root;
    // Empty until SetUp, since Files comes from a factory whose result has to be checked first.
    std::optional<eng::Files> m_files;
    std::string m_log;
    eng::LogSink m_oldSink;
};

TEST_F(FilesTest, CreatesBothDirectoriesUnderTheDataDir) {
    EXPECT_TRUE(fs::is_directory(m_root / "documents"));
    EXPECT_TRUE(fs::is_directory(m_root / "tmp"));
    EXPECT_EQ(*files().path("race.txt", eng::Dir::Documents), m_root / "documents" / "race.txt");
    EXPECT_EQ(*files().path("banner.png", eng::Dir::Temporary), m_root / "tmp" / "banner.png");
}

TEST_F(FilesTest, NamesMustStayInsideTheirDirectory) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // What counts is where a name ends up, not whether it contains dots: "a/../op.png" stays
    // inside and passes, while "sub/.." comes back to the directory itself, names no file and is
    // refused.
    const Case cases[] = {
        {"op.png", true},           {"sub/op.png", true},   {"./op.png", true},
        {"a/../op.png", true},      {"", false},            {".", false},
        {"..", false},              {"../op.png", false},   {"a/../../op.png", false},
        {"/etc/passwd", false},     {"sub/..", false},
    };
    for (const Case& c : cases) {
        const auto path = files().path(c.name, eng::Dir::Documents);
        EXPECT_EQ(path.has_value(), c.accepted) << c.name;
        if (path) {
            // The comparison is on the path's text alone, so the file need not exist; a path
            // outside the directory would give ".." as its first part.
            const auto rel = path->lexically_relative(m_root / "documents");
            EXPECT_NE(*rel.begin(), "..") << c.name;
        }
        // Refused names are also tried through write, which shows that the rule holds there and
        // not just in path.
        if (!c.accepted) {
            EXPECT_FALSE(files().write(c.name, eng::Dir::Documents, "x")) << c.name;
        }
    }
    // "../op.png" would have landed here, one level above documents, had any refused write gone
    // through.
    EXPECT_FALSE(fs::exists(m_root / "op.png"));
}

TEST_F(FilesTest, WriteReadAndAppendKeepEveryByte) {
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(files().write("data.txt", eng::Dir::Documents, bytes));
    EXPECT_EQ(*files().read("data.txt", eng::Dir::Documents), bytes);

    auto file = files().open("data.txt", eng::Dir::Documents, eng::FileMode::Append);
    ASSERT_TRUE(file) << file.reason;
    ASSERT_TRUE(file->write("tail"));
    ASSERT_TRUE(file->close());
    EXPECT_FALSE(file->write("late")) << "a closed file refuses writes";

    auto reader = files().open("data.txt", eng::Dir::Documents, eng::FileMode::Read);
    ASSERT_TRUE(reader);
    EXPECT_EQ(*reader->read(2), std::string("a\0", 2));
    // The first read took 2 of the 6 original bytes, so the 4 left and the 4 appended make 8.
    EXPECT_EQ(*reader->readAll(), std::string("b\r\n\xfftail", 8));
    // At the end of the file a read still succeeds and gives an empty string.
    EXPECT_EQ(*reader->read(10), "");

    // Write mode empties the file first.
    auto writer = files().open("data.txt", eng::Dir::Documents, eng::FileMode::Write);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->close());
    EXPECT_EQ(*files().read("data.txt", eng::Dir::Documents), "");
}

TEST_F(FilesTest, FailuresCarryTheSystemsReason) {
    const auto missing = files().read("race.txt", eng::Dir::Documents);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.reason.find("race.txt: No such file or directory"), std::string::npos) << missing.reason;

    const auto renamed = files().rename("optemp.png", "op.png", eng::Dir::Documents);
    EXPECT_FALSE(renamed);
    EXPECT_NE(renamed.reason().find("optemp.png: No such file or directory"), std::string::npos);

    EXPECT_FALSE(files().remove("op.png", eng::Dir::Documents));
    EXPECT_FALSE(files().exists("op.png", eng::Dir::Documents));

    fs::create_directory(m_root / "documents" / "folder");
    EXPECT_FALSE(files().exists("folder", eng::Dir::Documents)) << "a directory is not a file";
    const auto dir = files().read("folder", eng::Dir::Documents);
    EXPECT_NE(dir.reason.find("Is a directory"), std::string::npos) << dir.reason;
}

TEST_F(FilesTest, RenameReplacesTheTargetAndRemoveDeletes) {
    ASSERT_TRUE(files().write("op.png", eng::Dir::Documents, "old"));
    ASSERT_TRUE(files().write("optemp.png", eng::Dir::Documents, "new"));
    ASSERT_TRUE(files().rename("optemp.png", "op.png", eng::Dir::Documents));
    EXPECT_EQ(*files().read("op.png", eng::Dir::Documents), "new");
    EXPECT_FALSE(files().exists("optemp.png", eng::Dir::Documents));

    ASSERT_TRUE(files().remove("op.png", eng::Dir::Documents));
    EXPECT_FALSE(files().exists("op.png", eng::Dir::Documents));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNothingBeside) {
    ASSERT_TRUE(files().writeAtomic("race.txt", eng::Dir::Documents, "first"));
    ASSERT_TRUE(files().writeAtomic("race.txt", eng::Dir::Documents, "second run"));
    EXPECT_EQ(*files().read("race.txt", eng::Dir::Documents), "second run");
    int entries = 0;
    // Any helper file left in the target's directory by the two writes would be counted too and
    // make this more than 1.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_root / "documents")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    // Masks out a single bit, so the other permissions may differ. A replacement made from a
    // private temporary file could otherwise end up readable by its owner alone.
    EXPECT_EQ(fs::status(m_root / "documents" / "race.txt").permissions() & fs::perms::others_read,
              fs::perms::others_read);

    // A target inside a missing folder fails cleanly.
    const auto failed = files().writeAtomic("missing/race.txt", eng::Dir::Documents, "x");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.reason().find("No such file or directory"), std::string::npos);
}

TEST(FilesCreate, FailsWhenTheDataDirCannotBeMade) {
    // A regular file stands where a parent directory is needed, so "data" cannot be created below
    // it.
    const fs::path blocker = fs::temp_directory_path() / ("skidlark-files-blocker-" + std::to_string(::getpid()));
    ASSERT_TRUE(eng::writeFile(blocker, "a file, not a folder"));
    eng::setLogQuiet(true);
    EXPECT_FALSE(eng::Files::create({blocker / "data"}));
    eng::setLogQuiet(false);
    fs::remove(blocker);
}

}  // namespace
