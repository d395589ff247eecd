#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/store/Store.h"
#include "tests/engine/store/StoreTestDir.h"

namespace {

// A record the size of the player's: numbers, texts of digits and booleans,
// all derived from one generation number so a mix of two saves shows.
constexpr int keyCount = 150;

std::string keyName(int i) { return "Key" + std::to_string(i); }

void writeGeneration(eng::Box& box, int generation) {
    for (int i = 0; i < keyCount; ++i) {
        switch (i % 3) {
            case 0: box.set(keyName(i), generation); break;
            case 1: box.set(keyName(i), std::to_string(generation)); break;
            default: box.set(keyName(i), generation % 2 == 0); break;
        }
    }
}

// The generation the whole box holds, or -1 with a message when it is mixed.
int readGeneration(const eng::Box& box, std::string& problem) {
    const auto first = box.getNumber(keyName(0));
    if (!first) {
        problem = "first key missing or not a number";
        return -1;
    }
    const int generation = static_cast<int>(*first);
    for (int i = 0; i < keyCount; ++i) {
        const auto value = box.get(keyName(i));
        const eng::Value expected = i % 3 == 0   ? eng::Value(generation)
                                    : i % 3 == 1 ? eng::Value(std::to_string(generation))
                                                 : eng::Value(generation % 2 == 0);
        if (!value || !(*value == expected)) {
            problem = keyName(i) + " is " + (value ? value->describe() : "absent") + ", expected " +
                      expected.describe();
            return -1;
        }
    }
    return generation;
}

// Runs in the forked child: carries on from the stored generation, saving a
// new one as fast as it can until it is killed.
[[noreturn]] void saveForever(const std::filesystem::path& file) {
    auto store = eng::Store::create({file});
    eng::Box* box = store ? store->open("scores") : nullptr;
    if (!box) {
        ::_exit(3);
    }
    std::string problem;
    for (int generation = readGeneration(*box, problem) + 1;; ++generation) {
        writeGeneration(*box, generation);
        if (!box->save()) {
            ::_exit(4);
        }
    }
}

using StoreCrashTest = StoreTestDir;

TEST_F(StoreCrashTest, KilledWhileSavingLeavesTheOldOrTheNewRecord) {
    {
        auto store = eng::Store::create({file()});
        ASSERT_TRUE(store);
        writeGeneration(*store->open("scores"), 0);
        ASSERT_TRUE(store->open("scores")->save());
    }

    constexpr int wantedKills = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    std::uniform_int_distribution<int> delayUs(500, 25000);

    int kills = 0;
    int advanced = 0;
    int lastGeneration = 0;
    while (kills < wantedKills && std::chrono::steady_clock::now() < deadline) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            saveForever(file());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        ++kills;

        auto store = eng::Store::create({file()});
        ASSERT_TRUE(store) << "kill " << kills << ": " << m_log;
        eng::Box* box = store->open("scores");
        ASSERT_NE(box, nullptr) << m_log;
        std::string problem;
        const int generation = readGeneration(*box, problem);
        ASSERT_GE(generation, 0) << "kill " << kills << ": " << problem;
        ASSERT_GE(generation, lastGeneration) << "a finished save was lost";
        advanced += generation > lastGeneration ? 1 : 0;
        lastGeneration = generation;
    }
    EXPECT_EQ(m_log.find("damaged"), std::string::npos) << m_log;
    EXPECT_EQ(kills, wantedKills) << "ran out of time";
    // Kills must land while saves are going on, or the test proves little;
    // a loaded machine saves slowly, so only a share is asked for.
    EXPECT_GE(advanced, kills / 10);
    std::printf("[ crash ] %d kills (%d after new saves), %d saved generations, every record whole\n", kills,
                advanced, lastGeneration);
}

}  // namespace
