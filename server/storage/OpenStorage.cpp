#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/storage/Database.h"
#include "server/storage/IndexedStorage.h"
#include "server/storage/NameKey.h"
#include "server/storage/Schema.h"
#include "server/storage/SqlStorage.h"
#include "server/storage/Storage.h"

namespace server {

std::unique_ptr<Storage> openStorage(std::string_view target, int poolSize, bool durableCommits,
                                     std::string& error) {
    if (!nameKeysReady()) {
        error = "ICU's Unicode data did not load: player names cannot be compared for look-alikes";
        return nullptr;
    }
    poolSize = std::max(poolSize, 1);
    std::unique_ptr<SqlPool> pool;
    int lockFd = -1;
    if (target.starts_with("sqlite:")) {
        const std::string path(target.substr(7));
        if (path.empty()) {
            error = "sqlite: needs a file path";
            return nullptr;
        }
        // The SQLite store serves one process; a second server on the same
        // file would see writes it does not expect.
        // Say which of these went wrong: a file the server may not write
        // wants a chmod, a second server wants stopping.
        if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), R_OK | W_OK) != 0) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return nullptr;
        }
        const std::string lockPath = path + ".lock";
        lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd < 0) {
            error = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
            return nullptr;
        }
        if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            error = errno == EWOULDBLOCK ? "another process uses " + path
                                         : "cannot lock " + lockPath + ": " + std::strerror(errno);
            ::close(lockFd);
            return nullptr;
        }
        // Two more connections than asked: the commit queue keeps them.
        pool = openSqlite(path, poolSize + 2, durableCommits, error);
    } else if (target.starts_with("postgresql://") || target.starts_with("postgres://")) {
        pool = openPostgres(std::string(target), poolSize, error);
    } else {
        error = "unknown database (use sqlite:PATH or postgresql://...)";
        return nullptr;
    }
    if (!pool) {
        if (lockFd >= 0) {
            ::close(lockFd);
        }
        return nullptr;
    }
    {
        auto connection = pool->acquire();
        if (!migrate(*connection)) {
            error = "schema migration failed";
            if (lockFd >= 0) {
                ::close(lockFd);
            }
            return nullptr;
        }
    }
    if (target.starts_with("sqlite:")) {
        // One process owns the file (the lock above), so memory cannot go
        // stale: the hot reads are served from it.
        return makeIndexedStorage(
            [&](CommitListener& listener) { return makeSqlStorage(std::move(pool), lockFd, &listener); },
            error);
    }
    return makeSqlStorage(std::move(pool), lockFd);
}

}  // namespace server
