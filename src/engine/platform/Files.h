#pragma once
// The program's data folder and the file operations the saves and the preference store rely on.
//
// The data folder is $XDG_DATA_HOME/titan (default ~/.local/share/titan); tests and tools point it
// elsewhere with SetDataFolder. Names handed to DataFolder come from data files and callers, so they are
// checked: a name is a relative path whose parts are not empty, ".", or "..", and it never leaves the folder.
//
// Writes replace a file atomically: the bytes go to a temporary file in the same folder, which is flushed,
// synced and renamed over the target, and the folder itself is synced. A crash at any moment leaves
// either the old file or the new one, never a mixture.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces `target` with `bytes` atomically. On failure the old file is untouched and `error` says why.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);
// What a reader accepts unless it asks for less: the largest data file we ship is a few hundred kB.
inline constexpr size_t kDefaultMaxFileBytes = 16u << 20;
// Scenes, templates, animators and the project file.
inline constexpr size_t kMaxDataFileBytes = kDefaultMaxFileBytes;
// One saved record (the largest is a list of a few upgrades).
inline constexpr size_t kMaxSaveBytes = 1u << 20;

// The one way the program reads a file whole. Nothing comes back when the file does not exist, is not a
// regular file (a folder, a device, a pipe: refused before anything is read, so an endless stream cannot
// fill the memory), cannot be read or is larger than `maxBytes`. `error` is empty for a missing file and
// names the file and the fault otherwise.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         size_t maxBytes = kDefaultMaxFileBytes);

// A relative name checked for use under a folder: false for empty, absolute, "." or ".." parts, and NUL.
bool IsSafeRelativeName(std::string_view name);

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/titan, or ~/.local/share/titan when XDG_DATA_HOME is unset or not absolute.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }
    // The full path of a checked name, or nothing when the name is refused (the refusal is logged).
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    bool Write(std::string_view name, std::string_view bytes) const;
    // Appends one line (a newline is added) in a single write, for journals read line by line. A line
    // must not contain a newline (it is refused). A crash can cut at most the last line, which readers
    // skip when it does not parse.
    bool AppendLine(std::string_view name, std::string_view line) const;
    // A file of the folder (ReadWholeFile's rules). Faults other than a missing file are logged; `error`
    // receives them too, so a caller can tell "not there" from "there but unusable".
    std::optional<std::string> Read(std::string_view name, size_t maxBytes = kDefaultMaxFileBytes,
                                    std::string* error = nullptr) const;
    bool Exists(std::string_view name) const;
    // Removes one file; true when it is gone afterwards (also when it never existed).
    bool Delete(std::string_view name) const;
    // Renames a damaged entry (a file, or a folder where a file belongs) to name + suffix. With `keep` 1
    // (a rotated log) that replaces the copy before it; with more, a taken name gives way to name + suffix +
    // "." + N (N from 2, one more than any earlier copy's), so each damage is kept for inspection under its
    // own name, and the oldest copies beyond `keep` are removed. The new name, or nothing when the rename
    // failed (logged).
    std::optional<std::string> MoveAside(std::string_view name, std::string_view suffix = ".corrupt",
                                         size_t keep = 1) const;
    // Regular files directly in the folder (or in a checked subfolder), sorted by name. Temporary files
    // of interrupted writes are left out.
    std::vector<std::string> List(std::string_view subfolder = {}) const;
    // Removes temporary files left by writes that were interrupted. A writer holds a lock on its
    // temporary file until it is renamed, so a file still being written by another process (or thread)
    // is never taken.
    size_t RemoveLeftoverTemporaries() const;

    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

private:
    std::filesystem::path root_;
};

// One program at a time on a data folder: two would overwrite each other's saves. The lock lives as long
// as the object (and never longer than the process, so a killed program leaves none behind).
class DataFolderLock {
public:
    // The lock, or nothing with `error` saying why (another program holds it, or the folder is unusable).
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error);
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The process-wide data folder (DefaultRoot() unless set). The object stays the same; SetDataFolder only
// changes where it points.
DataFolder& Data();
void SetDataFolder(std::filesystem::path root);

}  // namespace engine
