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
// The whole file, or nothing when it does not exist, cannot be read or is larger than `maxBytes`
// (`error` is empty for a missing file and says why otherwise).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         size_t maxBytes = SIZE_MAX);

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
    std::optional<std::string> Read(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // Removes one file; true when it is gone afterwards (also when it never existed).
    bool Delete(std::string_view name) const;
    // Renames a damaged file to name + suffix (replacing an older one) so it is kept for inspection.
    bool MoveAside(std::string_view name, std::string_view suffix = ".corrupt") const;
    // Regular files directly in the folder (or in a checked subfolder), sorted by name. Temporary files
    // of interrupted writes are left out.
    std::vector<std::string> List(std::string_view subfolder = {}) const;
    // Removes temporary files left by writes that were interrupted (call at start-up, before any write).
    size_t RemoveLeftoverTemporaries() const;

    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

private:
    std::filesystem::path root_;
};

// The process-wide data folder (DefaultRoot() unless set). The object stays the same; SetDataFolder only
// changes where it points.
DataFolder& Data();
void SetDataFolder(std::filesystem::path root);

}  // namespace engine
