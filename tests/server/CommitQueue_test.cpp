// Group commit on a real SQLite file: writes from many threads share
// batches, a failing write is undone alone, and each write hears of its
// commit in commit order before its writer does.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "server/storage/CommitQueue.h"
#include "tests/server/support/TestServer.h"

namespace {

using namespace server;

TEST(CommitQueue, FailingWriteIsUndoneAloneAndCommitsArriveInOrder) {
    testing_support::TempFolder folder;
    std::string error;
    auto pool = openSqlite(folder.path() + "/q.db", 3, true, error);
    ASSERT_TRUE(pool) << error;
    {
        auto c = pool->acquire();
        ASSERT_TRUE(c->script("CREATE TABLE t (id INTEGER PRIMARY KEY, writer INTEGER NOT NULL)"));
    }
    auto writer = pool->take();
    CommitQueue queue(std::move(writer), pool->take());

    constexpr int kThreads = 12;
    constexpr int kWrites = 20;
    std::mutex mutex;
    std::vector<long long> committedIds;  // in the order the commits were heard
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int w = 0; w < kWrites; ++w) {
                long long id = 0;
                const bool fails = (t * kWrites + w) % 7 == 3;
                const bool ok = queue.run(
                    [&](SqlConnection& c) {
                        SqlRows rows;
                        static const char* const kInsert = "INSERT INTO t (writer) VALUES ($1) RETURNING id";
                        const SqlParam params[] = {static_cast<long long>(t)};
                        if (c.query(kInsert, params, &rows) != SqlStatus::Ok || rows.size() != 1) {
                            return false;
                        }
                        id = rows.number(0, 0);
                        return !fails;  // its row is made, then the write gives up
                    },
                    [&] {
                        std::lock_guard lock(mutex);
                        committedIds.push_back(id);
                    });
                EXPECT_EQ(ok, !fails);
                if (ok) {
                    std::lock_guard lock(mutex);
                    // Heard of before the writer was answered.
                    EXPECT_NE(std::find(committedIds.begin(), committedIds.end(), id), committedIds.end());
                } else {
                    ++refused;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    const int expected = kThreads * kWrites - refused.load();
    ASSERT_EQ(static_cast<int>(committedIds.size()), expected);
    EXPECT_TRUE(std::is_sorted(committedIds.begin(), committedIds.end()));
    auto c = pool->acquire();
    SqlRows rows;
    ASSERT_EQ(c->query("SELECT id FROM t ORDER BY id", {}, &rows), SqlStatus::Ok);
    ASSERT_EQ(static_cast<int>(rows.size()), expected);  // no row of a failed write
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.number(i, 0), committedIds[i]);
    }
}

}  // namespace
