#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

/// The outcome of a file operation: success, or the system's reason for the
/// failure ("<path>: No such file or directory").
class [[nodiscard]] FileResult {
public:
    [[nodiscard]] static FileResult success() { return FileResult(true, {}); }
    [[nodiscard]] static FileResult failure(std::string reason) {
        return FileResult(false, std::move(reason));
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    /// Empty on success.
    [[nodiscard]] const std::string& reason() const { return m_reason; }

private:
    FileResult(bool ok, std::string reason) : m_ok(ok), m_reason(std::move(reason)) {}

    bool m_ok;
    std::string m_reason;
};

/// A value from a file operation, or the system's reason why there is none.
template <class T>
struct [[nodiscard]] FileOutcome {
    std::optional<T> value;
    std::string reason;  ///< empty when value is set

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

/// The whole contents of a file.
using FileContents = FileOutcome<std::string>;

// ---- Path-level operations --------------------------------------------------
// Every failure carries the system's reason; nothing here throws or logs.

/// The reason text for a system error (errno) on a path, as every failure here gives it.
[[nodiscard]] std::string systemReason(const std::filesystem::path& path, int error);

[[nodiscard]] FileContents readFile(const std::filesystem::path& path);
/// Replaces the file in place: a crash mid-write can leave it short.
FileResult writeFile(const std::filesystem::path& path, std::string_view bytes);
/// Replaces the file so that a crash at any moment leaves either the old or
/// the new contents: writes a file beside it, flushes it to disk, renames it
/// over the old one and flushes the directory.
FileResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
FileResult removeFile(const std::filesystem::path& path);
/// Renames within one file system, replacing `to` if it exists.
FileResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
FileResult makeDirectories(const std::filesystem::path& path);
[[nodiscard]] bool isRegularFile(const std::filesystem::path& path);

// ---- Open files --------------------------------------------------------------

/// How a file is opened; bytes are never translated.
enum class FileMode {
    Read,    ///< existing file, from the start
    Write,   ///< created or emptied
    Append,  ///< created if missing, writes go to the end
};

/// An open file; closes itself when destroyed. Made by File::open or Files::open.
class File {
public:
    [[nodiscard]] static FileOutcome<File> open(const std::filesystem::path& path, FileMode mode);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    /// Reads up to maxBytes from the current position; an empty text at the end.
    [[nodiscard]] FileContents read(std::size_t maxBytes);
    /// Reads from the current position to the end.
    [[nodiscard]] FileContents readAll();
    /// Writes every byte or reports why not.
    FileResult write(std::string_view bytes);
    /// Closes now, reporting a failure to flush; later calls fail.
    FileResult close();

private:
    File(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}

    int m_fd = -1;
    std::filesystem::path m_path;
};

// ---- The game's directories --------------------------------------------------

/// Which of the game's directories a file name is relative to.
enum class Dir {
    Documents,  ///< kept across runs (records, avatars, run files)
    Temporary,  ///< may be emptied between runs (downloaded banners)
};

/// Where the game's directories live: documents/ and tmp/ under dataDir.
struct FilesConfig {
    std::filesystem::path dataDir;
};

/// The game's documents and temporary directories, addressed by file name.
/// Made by Files::create. A name is relative and must stay inside its
/// directory ("avatars/op.png" is fine, "../x" and "/etc/x" are refused), so a
/// name that came from outside cannot reach other files.
class Files {
public:
    /// Creates the directories when missing; logs and returns nothing on failure.
    [[nodiscard]] static std::optional<Files> create(const FilesConfig& config);

    [[nodiscard]] const std::filesystem::path& directory(Dir dir) const;
    /// The full path of a name, or nothing (logged) when the name is refused.
    [[nodiscard]] std::optional<std::filesystem::path> path(std::string_view name, Dir dir) const;

    [[nodiscard]] bool exists(std::string_view name, Dir dir) const;
    [[nodiscard]] FileContents read(std::string_view name, Dir dir) const;
    FileResult write(std::string_view name, Dir dir, std::string_view bytes) const;
    FileResult writeAtomic(std::string_view name, Dir dir, std::string_view bytes) const;
    FileResult remove(std::string_view name, Dir dir) const;
    FileResult rename(std::string_view from, std::string_view to, Dir dir) const;
    [[nodiscard]] FileOutcome<File> open(std::string_view name, Dir dir, FileMode mode) const;

private:
    Files(std::filesystem::path documents, std::filesystem::path temporary)
        : m_documents(std::move(documents)), m_temporary(std::move(temporary)) {}

    /// The path of a name or the reason it is refused.
    [[nodiscard]] FileOutcome<std::filesystem::path> resolve(std::string_view name, Dir dir) const;

    std::filesystem::path m_documents;
    std::filesystem::path m_temporary;
};

}  // namespace eng
