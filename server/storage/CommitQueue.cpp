#include "server/storage/CommitQueue.h"

#include <chrono>

#include "server/Log.h"

namespace server {

namespace {

// Checkpoint at most this often; the log grows meanwhile, which costs only disk.
constexpr auto kCheckpointPause = std::chrono::milliseconds(100);
// Under steady writes the background checkpoint never quite reaches the end
// of the log, and SQLite starts the log afresh only when one has: past this
// many pages the writer catches up itself, between two batches.
constexpr long long kLongLogPages = 16384;  // 64 MB of 4 KB pages

constexpr const char* kPassiveCheckpoint = "PRAGMA wal_checkpoint(PASSIVE)";

}  // namespace

CommitQueue::CommitQueue(std::unique_ptr<SqlConnection> writer, std::unique_ptr<SqlConnection> checkpointer)
    : m_connection(std::move(writer)), m_checkpointer(std::move(checkpointer)) {
    // The writer would checkpoint by itself after a commit, inside a batch's time.
    m_connection->script("PRAGMA wal_autocheckpoint=0");
    m_thread = std::thread([this] { loop(); });
    m_checkpointThread = std::thread([this] { checkpointLoop(); });
}

CommitQueue::~CommitQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_one();
    m_thread.join();
    m_written.notify_one();
    m_checkpointThread.join();
}

bool CommitQueue::run(const Work& work, const Committed& committed) {
    Job job{&work, &committed};
    std::unique_lock lock(m_mutex);
    if (m_stopping) {
        return false;  // nobody would run it
    }
    m_jobs.push_back(&job);
    m_queued.notify_one();
    m_finished.wait(lock, [&job] { return job.done; });
    return job.ok;
}

void CommitQueue::loop() {
    std::deque<Job*> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) {
                return;  // stopping, and nothing left to write
            }
            batch.swap(m_jobs);
        }
        runBatch(batch);
        if (m_longLog.exchange(false)) {
            SqlRows ignored;
            m_connection->query(kPassiveCheckpoint, {}, &ignored);
        }
        {
            std::lock_guard lock(m_mutex);
            for (Job* job : batch) {
                job->done = true;
            }
            m_unCheckpointed = true;
        }
        m_finished.notify_all();
        m_written.notify_one();
        batch.clear();
    }
}

void CommitQueue::checkpointLoop() {
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_written.wait(lock, [this] { return m_stopping || m_unCheckpointed; });
            if (m_stopping) {
                return;  // the last connection to close checkpoints everything
            }
            m_unCheckpointed = false;
        }
        // Passive: copies what no reader still needs and never blocks the
        // writer. Its row: busy, pages in the log, pages copied.
        SqlRows result;
        if (m_checkpointer->query(kPassiveCheckpoint, {}, &result) == SqlStatus::Ok && result.size() == 1 &&
            result.columns == 3 && result.number(0, 1) > kLongLogPages) {
            m_longLog = true;
        }
        std::this_thread::sleep_for(kCheckpointPause);
    }
}

void CommitQueue::runBatch(std::deque<Job*>& batch) {
    SqlConnection& c = *m_connection;
    if (!c.begin(true)) {
        return;  // every job stays failed
    }
    for (Job* job : batch) {
        // Each write in a savepoint of its own: a failing one leaves the others.
        if (!c.begin(true)) {
            continue;
        }
        if ((*job->work)(c)) {
            job->ok = c.commit();
        } else {
            c.rollback();
        }
    }
    if (!c.commit()) {
        logEvent(LogLevel::Error, "batch_commit_failed", {{"writes", std::to_string(batch.size())}});
        for (Job* job : batch) {
            job->ok = false;
        }
        return;
    }
    for (Job* job : batch) {
        if (job->ok && *job->committed) {
            (*job->committed)();
        }
    }
}

}  // namespace server
