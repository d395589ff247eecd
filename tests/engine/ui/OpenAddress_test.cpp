/*
 * Checks which web addresses are accepted, how they reach the desktop's browser opener, and that
 * the desktop share call reports failure. Headless calls only check and log, while the real path
 * runs a fake xdg-open found through PATH. The log sink and PATH are process-wide, so scoped
 * helpers swap them and put the old ones back on leaving the scope.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/OpenAddress.h"
#include "engine/ui/Share.h"

namespace {

namespace fs = std::filesystem;

/// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the object must not be copied and the old
        // sink must return before it dies.
        m_old = eng::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
        eng::setLogQuiet(true);
    }
    ~LogCapture() {
        eng::setLogSink(m_old);
        eng::setLogQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;

private:
    eng::LogSink m_old;
};

/// Puts a folder first on PATH while it lives.
class PathFirst {
public:
    explicit PathFirst(const fs::path& dir, bool only = false) {
        const char* old = std::getenv("PATH");
        // Copied because the pointer from getenv may not survive the setenv below.
        m_old = old != nullptr ? old : "";
        const std::string path = only ? dir.string() : dir.string() + ":" + m_old;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathFirst() { setenv("PATH", m_old.c_str(), 1); }
    PathFirst(const PathFirst&) = delete;
    PathFirst& operator=(const PathFirst&) = delete;

private:
    std::string m_old;
};

// The process id keeps parallel runs apart; leftovers under the same name are wiped first.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("skidlark-open-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(OpenAddress, OnlyWellFormedWebAddressesAreAccepted) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.com/store/apps/details?id=com.example.game", true},
        {"HTTP://Example.com", true},
        {"http://example.com/a?b=1&c=$(id)", true},  // odd but harmless: no shell ever sees it
        {"https://example.com/caf\xc3\xa9", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"example.com", false},
        {"", false},
        {"http://", false},
        {"https:///path", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm -rf", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\xff", false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(eng::isOpenableAddress(c.url), c.ok) << c.url;
        EXPECT_EQ(eng::openAddress(c.url, true), c.ok) << c.url;  // headless: checked, then only logged
    }
    // One line per case, whether accepted or refused, so isOpenableAddress must log nothing
    // itself.
    EXPECT_EQ(log.lines.size(), std::size(cases));
}

TEST(OpenAddress, TheBrowserOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    const fs::path dir = freshDir("spawn");
    const fs::path opener = dir / "xdg-open";
    {
        // The inner scope closes the stream before the script runs, since Linux refuses to execute
        // a file still open for writing.
        std::ofstream script(opener);
        // Writes the argument count, then each argument on its own line. The final mv makes args
        // appear complete, so the polling loop cannot read half a file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string() << "\"\n"
               << "mv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    const std::string url = "https://example.com/?q=$(touch%20" + (dir / "pwned").string() + ");x=`id`&y='1'|z";

    // The old PATH stays behind the folder because the script needs mv.
    PathFirst path(dir);
    ASSERT_TRUE(eng::openAddress(url, false));
    // Waits at most about 5 seconds (500 times 10 ms); after that got stays empty and the
    // comparison fails.
    for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(dir / "args");
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST(OpenAddress, NoOpenerIsAFailureThatIsLogged) {
    const fs::path dir = freshDir("none");
    LogCapture log;
    {
        // PATH is the empty folder alone, so an opener installed on the machine cannot be found.
        PathFirst path(dir, true);
        EXPECT_FALSE(eng::openAddress("https://example.com", false));
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("xdg-open"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Share, TheDesktopHasNoSharePopup) {
    LogCapture log;
    const eng::Share share;
    EXPECT_FALSE(share.isAvailable());
    eng::ShareOptions o;
    o.message = "I just won a race";
    EXPECT_FALSE(share.show(o));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
