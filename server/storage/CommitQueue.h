#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "server/storage/Database.h"

namespace server {

/// Group commit for SQLite, which has one writer at a time: writes queue up
/// and one thread runs them in batches, each write in its own savepoint and
/// the whole batch in one transaction, so one flush to disk makes all of
/// them durable. A writer is answered only after its batch has committed, and
/// each write's `committed` step runs on that thread in commit order, before
/// its writer hears back. A second thread copies the write-ahead log back
/// into the database file (checkpoints), so that slow work never holds up a
/// batch.
class CommitQueue {
public:
    /// Changes of one write; false undoes them (and only them).
    using Work = std::function<bool(SqlConnection&)>;
    using Committed = std::function<void()>;

    /// Takes the connections the batches and the checkpoints run on.
    CommitQueue(std::unique_ptr<SqlConnection> writer, std::unique_ptr<SqlConnection> checkpointer);
    /// Finishes what is queued, then stops.
    ~CommitQueue();
    CommitQueue(const CommitQueue&) = delete;
    CommitQueue& operator=(const CommitQueue&) = delete;

    /// Blocks until the write's batch has committed: true when `work`
    /// succeeded and the batch reached the disk.
    bool run(const Work& work, const Committed& committed = {});

private:
    struct Job {
        const Work* work;
        const Committed* committed;
        bool done = false;
        bool ok = false;
    };

    void loop();
    void runBatch(std::deque<Job*>& batch);
    void checkpointLoop();

    std::unique_ptr<SqlConnection> m_connection;
    std::unique_ptr<SqlConnection> m_checkpointer;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::condition_variable m_written;  ///< a batch committed since the last checkpoint
    std::deque<Job*> m_jobs;
    bool m_stopping = false;
    bool m_unCheckpointed = false;
    std::atomic<bool> m_longLog{false};  ///< the writer should catch the checkpoint up
    std::thread m_thread;
    std::thread m_checkpointThread;
};

}  // namespace server
