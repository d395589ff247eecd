/*
 * Wraps POSIX file calls so that a failed call comes back as a value with its reason. The lowest
 * layer loops over raw descriptors and returns errno numbers; File owns one descriptor, and the
 * path-level functions work through a File or call the system directly. Files sits on top: each
 * operation that takes a name first passes it through resolve, which turns it into a path inside
 * one of two directories or refuses it, and only then reaches the functions below.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

FileResult failWith(const fs::path& path, int error) {
    return FileResult::failure(systemReason(path, error));
}

// Writes all bytes, retrying short writes and interruptions.
int writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A short write is no error: with 10 bytes given and 4 taken, the loop goes on with the
        // last 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Reads until maxBytes or the end; returns 0 or the error.
int readBytes(int fd, std::size_t maxBytes, std::string& into) {
    constexpr std::size_t chunk = 64 * 1024;
    while (maxBytes > 0) {
        // The limit is split into pieces of at most 64 KiB: a limit of 100000 asks for 65536 bytes
        // and, if they all came, for 34464 more.
        const std::size_t want = maxBytes < chunk ? maxBytes : chunk;
        const std::size_t old = into.size();
        into.resize(old + want);
        const ssize_t n = ::read(fd, into.data() + old, want);
        if (n < 0) {
            // The text was grown before the read, so the unused room is taken off again; otherwise
            // zero bytes would remain in the result.
            into.resize(old);
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        into.resize(old + static_cast<std::size_t>(n));
        if (n == 0) {
            break;
        }
        maxBytes -= static_cast<std::size_t>(n);
    }
    return 0;
}

// An interrupted close counts as done: Linux has released the descriptor by then, and a second
// close could hit one that another thread has just been given.
int closeFd(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

}  // namespace

// ---- Path-level operations ----------------------------------------------------

std::string systemReason(const fs::path& path, int error) {
    return path.string() + ": " + std::error_code(error, std::generic_category()).message();
}

FileContents readFile(const fs::path& path) {
    auto opened = File::open(path, FileMode::Read);
    if (!opened) {
        return {std::nullopt, std::move(opened.reason)};
    }
    return opened->readAll();
}

FileResult writeFile(const fs::path& path, std::string_view bytes) {
    auto opened = File::open(path, FileMode::Write);
    if (!opened) {
        return FileResult::failure(std::move(opened.reason));
    }
    if (auto written = opened->write(bytes); !written) {
        return written;
    }
    // Closing here rather than in the destructor lets a failure that shows only at the close reach
    // the caller.
    return opened->close();
}

FileResult writeFileAtomic(const fs::path& path, std::string_view bytes) {
    // The temporary file lies in the same directory, because a rename works only within one file
    // system. mkostemp replaces the X's in place, so temp afterwards holds the real name.
    std::string temp = path.string() + ".tmpXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return failWith(path, errno);
    }
    // From here on the first failure is kept in error and the later steps are skipped, apart from
    // the close, which must happen either way. The flush has to come before the rename, or a crash
    // could leave the final name on incomplete contents.
    int error = writeAllBytes(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // mkostemp makes the file 0600; give it the usual permissions.
    if (error == 0 && ::fchmod(fd, 0644) != 0) {
        error = errno;
    }
    const int closeError = closeFd(fd);
    if (error == 0) {
        error = closeError;
    }
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    // The cause is already saved in error, so the unlink may change errno freely; path still has
    // its old contents.
    if (error != 0) {
        ::unlink(temp.c_str());
        return failWith(path, error);
    }
    // The rename itself is durable only once the directory is flushed.
    fs::path parent = path.parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return FileResult::success();
}

FileResult removeFile(const fs::path& path) {
    if (::unlink(path.c_str()) != 0) {
        return failWith(path, errno);
    }
    return FileResult::success();
}

FileResult renameFile(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return failWith(from, errno);
    }
    return FileResult::success();
}

FileResult makeDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        return FileResult::failure(path.string() + ": " + error.message());
    }
    return FileResult::success();
}

bool isRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// ---- File ----------------------------------------------------------------------

FileOutcome<File> File::open(const fs::path& path, FileMode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case FileMode::Read: flags |= O_RDONLY; break;
        case FileMode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case FileMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        return {std::nullopt, systemReason(path, errno)};
    }
    struct stat info {};
    // The system lets a directory be opened for reading, and only a later read would fail;
    // refusing it here gives the reason at once.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, systemReason(path, EISDIR)};
    }
    return {File(fd, path), {}};
}

// A descriptor of -1 marks a File that holds nothing: the destructor skips it, and read, write and
// close answer EBADF.
File::File(File&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

File::~File() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

FileContents File::read(std::size_t maxBytes) {
    if (m_fd < 0) {
        return {std::nullopt, systemReason(m_path, EBADF)};
    }
    std::string bytes;
    if (const int error = readBytes(m_fd, maxBytes, bytes); error != 0) {
        return {std::nullopt, systemReason(m_path, error)};
    }
    return {std::move(bytes), {}};
}

FileContents File::readAll() { return read(static_cast<std::size_t>(-1)); }

FileResult File::write(std::string_view bytes) {
    if (m_fd < 0) {
        return failWith(m_path, EBADF);
    }
    if (const int error = writeAllBytes(m_fd, bytes); error != 0) {
        return failWith(m_path, error);
    }
    return FileResult::success();
}

FileResult File::close() {
    if (m_fd < 0) {
        return failWith(m_path, EBADF);
    }
    // The descriptor is given up before the result is known, so the destructor does not close it a
    // second time after a failure.
    const int error = closeFd(std::exchange(m_fd, -1));
    return error == 0 ? FileResult::success() : failWith(m_path, error);
}

// ---- Files -----------------------------------------------------------------------

std::optional<Files> Files::create(const FilesConfig& config) {
    const fs::path documents = config.dataDir / "documents";
    const fs::path temporary = config.dataDir / "tmp";
    for (const fs::path& dir : {documents, temporary}) {
        if (auto made = makeDirectories(dir); !made) {
            log("Files", "cannot create " + made.reason());
            return std::nullopt;
        }
    }
    return Files(documents, temporary);
}

const fs::path& Files::directory(Dir dir) const {
    return dir == Dir::Documents ? m_documents : m_temporary;
}

FileOutcome<fs::path> Files::resolve(std::string_view name, Dir dir) const {
    // Normalizing works on the text alone and gathers steps upward at the front: a/../b becomes b
    // and is accepted, a/../../b becomes ../b and is refused, and a/.. becomes a single dot and is
    // refused.
    const fs::path relative = fs::path(name).lexically_normal();
    const auto first = relative.begin();
    // The test for an empty path must stand before *first, which may not be read in that case. A
    // NUL inside the name is refused because system calls would stop there and see a shorter name.
    const bool refused = name.empty() || relative.is_absolute() || relative.has_root_name() ||
                         relative.empty() || *first == ".." || relative == "." ||
                         name.find('\0') != std::string_view::npos;
    if (refused) {
        return {std::nullopt, std::string(name) + ": not a file name inside " +
                                  directory(dir).string()};
    }
    return {directory(dir) / relative, {}};
}

std::optional<fs::path> Files::path(std::string_view name, Dir dir) const {
    auto resolved = resolve(name, dir);
    if (!resolved) {
        log("Files", resolved.reason);
    }
    return std::move(resolved.value);
}

// A refused name and a directory both give false, and nothing is logged.
bool Files::exists(std::string_view name, Dir dir) const {
    auto resolved = resolve(name, dir);
    return resolved && isRegularFile(*resolved);
}

FileContents Files::read(std::string_view name, Dir dir) const {
    auto resolved = resolve(name, dir);
    if (!resolved) {
        return {std::nullopt, std::move(resolved.reason)};
    }
    return readFile(*resolved);
}

FileResult Files::write(std::string_view name, Dir dir, std::string_view bytes) const {
    auto resolved = resolve(name, dir);
    return resolved ? writeFile(*resolved, bytes) : FileResult::failure(resolved.reason);
}

FileResult Files::writeAtomic(std::string_view name, Dir dir, std::string_view bytes) const {
    auto resolved = resolve(name, dir);
    return resolved ? writeFileAtomic(*resolved, bytes) : FileResult::failure(resolved.reason);
}

FileResult Files::remove(std::string_view name, Dir dir) const {
    auto resolved = resolve(name, dir);
    return resolved ? removeFile(*resolved) : FileResult::failure(resolved.reason);
}

// Both names are checked before anything is touched; if the rename itself fails, the reason
// carries the source path.
FileResult Files::rename(std::string_view from, std::string_view to, Dir dir) const {
    auto source = resolve(from, dir);
    if (!source) {
        return FileResult::failure(source.reason);
    }
    auto target = resolve(to, dir);
    if (!target) {
        return FileResult::failure(target.reason);
    }
    return renameFile(*source, *target);
}

FileOutcome<File> Files::open(std::string_view name, Dir dir, FileMode mode) const {
    auto resolved = resolve(name, dir);
    if (!resolved) {
        return {std::nullopt, std::move(resolved.reason)};
    }
    return File::open(*resolved, mode);
}

}  // namespace eng
