/*
 * Reads, writes, lists and sets aside files below one data folder, with POSIX calls where locks,
 * syncing and exact errors matter. A name given to DataFolder goes through Resolve, which admits
 * only plain relative names, and the work is then done on the path it returns. The free functions
 * hand error text back through an optional pointer, and the DataFolder methods log it. Whole files
 * are written to a temporary file beside the target and renamed over it, so a reader finds either
 * the old content or the new.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Data files must not start with this: List hides such names and RemoveLeftoverTemporaries deletes
// them.
constexpr std::string_view kTempPrefix = ".titan-tmp-";

// Reads errno, so call it right after the failing call, before a close or another system call can
// change the value.
std::string ErrnoText(std::string_view what, const fs::path& path) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// write may take fewer bytes than it was given, so the loop goes on from done: if 4 of 10 bytes
// were taken, the next call gets the 6 from offset 4. EINTR means a signal came before any byte
// was written, and the call is just repeated. After false, errno still tells the cause, and some
// of the bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename or unlink changes the folder's entries, which an fsync of the file itself does not
// cover, so the folder is opened and synced on its own.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Process id and counter keep the names of concurrent writers apart: the first temporary of
// process 42, for "save.json", is ".titan-tmp-save.json.42.0". It lies in the target's own folder
// because rename cannot cross file systems.
fs::path TempNameFor(const fs::path& target) {
    static std::atomic<uint64_t> counter{0};
    const uint64_t n = counter.fetch_add(1);
    return target.parent_path() / (std::string(kTempPrefix) + target.filename().string() + "." +
                                   std::to_string(::getpid()) + "." + std::to_string(n));
}

}  // namespace

// The target is untouched until the rename succeeds; a failure before that removes the temporary
// and returns false. The content is synced before the rename, since otherwise a power cut could
// leave the new name on incomplete data.
bool WriteFileAtomic(const fs::path& target, std::string_view bytes, std::string* error) {
    if (target.filename().empty()) {
        SetError(error, "no file name in '" + target.string() + "'");
        return false;
    }
    // A bare "save.json" has an empty parent path, which cannot be created or opened as a folder,
    // so the current folder is named explicitly.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        SetError(error, "cannot create folder '" + folder.string() + "': " + ec.message());
        return false;
    }
    const fs::path temp = TempNameFor(folder / target.filename());
    // O_EXCL fails on a name that already exists instead of writing into that file. The mode
    // survives the rename, so the target ends up accessible to its owner only, even if the file it
    // replaces was more open.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    // Held until the file is renamed and closed: it tells a clean-up in another process that this
    // temporary file is alive. The lock goes with the process, so a killed writer leaves none.
    ::flock(fd, LOCK_EX | LOCK_NB);
    bool ok = WriteAll(fd, bytes);
    if (!ok)
        SetError(error, ErrnoText("cannot write", temp));
    if (ok && ::fsync(fd) != 0) {
        SetError(error, ErrnoText("cannot sync", temp));
        ok = false;
    }
    // close stands first in the condition so that it runs after a failure too; testing ok second
    // keeps an earlier error text from being overwritten.
    if (::close(fd) != 0 && ok) {
        SetError(error, ErrnoText("cannot close", temp));
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), (folder / target.filename()).c_str()) != 0) {
        SetError(error, ErrnoText("cannot rename over", target));
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder(folder)) {
        // The rename is done; only its durability across a power cut is in doubt.
        log::Warning("Files: cannot sync folder '" + folder.string() + "'");
    }
    return true;
}

// Gives the whole content or nothing, never a part cut off at maxBytes. An empty file gives an
// empty string. A missing file gives nullopt with an empty error text, which is how callers tell
// it from a real failure.
std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error, size_t maxBytes) {
    // O_NONBLOCK: opening a pipe with no writer must not hang; for a regular file it changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, errno == ENOENT ? std::string() : ErrnoText("cannot open", path));
        return std::nullopt;
    }
    // The text is built before this body runs, so the close here cannot disturb the errno it
    // reports.
    auto fail = [&](std::string text) -> std::optional<std::string> {
        SetError(error, std::move(text));
        ::close(fd);
        return std::nullopt;
    };
    // The checks ask the open descriptor, not the path, so they concern the very file that is read
    // below even if the name is given to another one meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fail(ErrnoText("cannot inspect", path));
    if (S_ISDIR(info.st_mode))
        return fail("'" + path.string() + "' is a folder, not a file");
    if (!S_ISREG(info.st_mode))
        return fail("'" + path.string() + "' is not a regular file (a device, pipe or socket)");
    const std::string tooLarge =
        "'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes";
    // Turns a large file away before memory is reserved for it; one of exactly maxBytes passes.
    if (static_cast<uint64_t>(info.st_size) > maxBytes)
        return fail(tooLarge);
    std::string out;
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(ErrnoText("cannot read", path));
        }
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes)
            return fail(tooLarge);
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// A zero byte is refused because system calls take the path as a C string and would stop there,
// opening a different name from the one checked.
bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The comparison is <= so that the empty part after a trailing slash is seen: for "a/" the
    // second round starts at 2, the size, finds an empty part and refuses. For "a/b" the last part
    // ends at 3, start becomes 4 and the loop ends.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

fs::path DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, as the XDG base directory specification asks, and HOME is
    // tried next.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "titan";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "share" / "titan";
    return fs::temp_directory_path() / "titan";
}

std::optional<fs::path> DataFolder::Resolve(std::string_view name) const {
    if (!IsSafeRelativeName(name)) {
        log::Error("Files: refused the name '" + EscapeForLog(name, 200) +
                   "' (it must be a relative path inside the data folder)");
        return std::nullopt;
    }
    return root_ / fs::path(std::string(name));
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) const {
    auto path = Resolve(name);
    if (!path)
        return false;
    std::string error;
    if (!WriteFileAtomic(*path, bytes, &error)) {
        log::Error("Files: " + error);
        return false;
    }
    return true;
}

bool DataFolder::AppendLine(std::string_view name, std::string_view line) const {
    auto path = Resolve(name);
    if (!path)
        return false;
    // One call must add exactly one line, or whoever reads the file line by line would see two
    // records.
    if (line.find('\n') != std::string_view::npos) {
        log::Error("Files: refused to append a line with a newline to '" + std::string(name) + "'");
        return false;
    }
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, the open below fails and reports
    // it.
    fs::create_directories(path->parent_path(), ec);
    const int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Error("Files: " + ErrnoText("cannot open", *path));
        return false;
    }
    // Line and newline share one buffer so that a single write normally carries both; O_APPEND
    // puts each write at the current end of the file. There is no fsync, so true does not mean the
    // line has reached the disk.
    std::string text(line);
    text.push_back('\n');
    const bool ok = WriteAll(fd, text);
    if (!ok)
        log::Error("Files: " + ErrnoText("cannot append to", *path));
    ::close(fd);
    return ok;
}

std::optional<std::string> DataFolder::Read(std::string_view name, size_t maxBytes,
                                            std::string* error) const {
    auto path = Resolve(name);
    if (!path) {
        SetError(error, "refused name");
        return std::nullopt;
    }
    std::string fault;
    auto bytes = ReadWholeFile(*path, &fault, maxBytes);
    // A missing file leaves fault empty and is not logged, so optional files can be asked for
    // freely. The caller's error text is set in every case, and is empty after a success.
    if (!bytes && !fault.empty())
        log::Error("Files: " + fault);
    SetError(error, std::move(fault));
    return bytes;
}

// A folder of that name gives false, and so does an error while looking, as the error code
// overload does not throw.
bool DataFolder::Exists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool DataFolder::Delete(std::string_view name) const {
    auto path = Resolve(name);
    if (!path)
        return false;
    // A file that is already gone counts as deleted, so the call can be repeated.
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) {
        SyncFolder(path->parent_path());
        return true;
    }
    log::Error("Files: " + ErrnoText("cannot delete", *path));
    return false;
}

// Renames the file within its folder, then removes the lowest-numbered copies beyond keep. Returns
// the new file name without its folder. A keep of 0 acts like 1.
std::optional<std::string> DataFolder::MoveAside(std::string_view name, std::string_view suffix,
                                                 size_t keep) const {
    auto path = Resolve(name);
    if (!path)
        return std::nullopt;
    // The first copy is name + suffix, later ones name + suffix + "." + number from 2 on.
    const std::string stem = path->filename().string() + std::string(suffix);
    std::vector<std::pair<uint64_t, fs::path>> copies;
    std::error_code ec;
    if (keep <= 1) {
        // One copy, under the plain name: it replaces the one before.
        fs::remove_all(path->parent_path() / stem, ec);
    } else {
        for (fs::directory_iterator it(path->parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (entry == stem) {
                copies.emplace_back(1, it->path());
                continue;
            }
            if (!entry.starts_with(stem + "."))
                continue;
            const std::string digits = entry.substr(stem.size() + 1);
            // Eighteen digits always fit in 64 bits, so stoull cannot throw. Names with any other
            // ending are not counted as copies and are left alone.
            if (digits.empty() || digits.size() > 18 ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            copies.emplace_back(std::stoull(digits), it->path());
        }
    }
    // Pairs sort by number first, so copy 10 comes after copy 9, which sorting by name would not
    // give.
    std::sort(copies.begin(), copies.end());
    // Counts on from the highest number, not from how many copies there are, so a higher number
    // stays the newer copy after old ones were removed. With copies 2 and 3 left, the next is 4.
    const uint64_t next = copies.empty() ? 1 : copies.back().first + 1;
    const fs::path aside = path->parent_path() / (next == 1 ? stem : stem + "." + std::to_string(next));
    if (::rename(path->c_str(), aside.c_str()) != 0) {
        log::Error("Files: " + ErrnoText("cannot move aside", *path));
        return std::nullopt;
    }
    copies.emplace_back(next, aside);
    // next was the highest number, so the list is still in order and the oldest is at the front.
    // With keep 2 and copies 1, 2 and 3, i = 0 removes copy 1, and at i = 1 two remain and the
    // loop stops.
    for (size_t i = 0; keep > 0 && copies.size() - i > keep; ++i) {
        std::error_code removeError;
        fs::remove_all(copies[i].second, removeError);
    }
    SyncFolder(path->parent_path());
    return aside.filename().string();
}

std::vector<std::string> DataFolder::List(std::string_view subfolder) const {
    fs::path folder = root_;
    if (!subfolder.empty()) {
        auto resolved = Resolve(subfolder);
        if (!resolved)
            return {};
        folder = *resolved;
    }
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec at once, so the result is an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop: an entry that cannot be inspected is only
        // skipped.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (name.starts_with(kTempPrefix))
            continue;
        names.push_back(std::move(name));
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

size_t DataFolder::RemoveLeftoverTemporaries() const {
    size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(kTempPrefix))
            continue;
        // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a pipe of that name from
        // holding up the open.
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // A writer that is still alive holds the lock; a gone one has dropped it with its process.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

// Does not wait: if the lock is taken, it returns nullopt at once. The lock belongs to the open
// descriptor, so it lasts as long as the returned object, and a second call in the same process is
// refused too. The file stays behind afterwards; its presence alone does not mean that the folder
// is in use.
std::optional<DataFolderLock> DataFolderLock::Acquire(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / ".titan.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open the lock", file));
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Noted before pread, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        std::string holder;
        // Reading one byte less than the size keeps a final zero, so the text is terminated even
        // when the buffer fills. The holder's "1234\n" is cut at the first non-digit and gives
        // 1234.
        char pid[32] = {};
        if (held && ::pread(fd, pid, sizeof pid - 1, 0) > 0)
            holder = std::string(pid).substr(0, std::string(pid).find_first_not_of("0123456789"));
        SetError(error, held ? "another titan" +
                                   (holder.empty() ? std::string() : " (process " + holder + ")") +
                                   " is using the data folder '" + folder.string() + "'"
                             : ErrnoText("cannot lock", file));
        ::close(fd);
        return std::nullopt;
    }
    // The id only serves the message another process shows, so a failure to write it does not give
    // up the lock.
    const std::string self = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, self.data(), self.size(), 0);
    return DataFolderLock(fd);
}

// The source is left with -1, or its destructor would close the descriptor and drop the lock its
// new owner relies on.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this test, moving an object to itself would close its own descriptor.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Closing the descriptor is what releases the lock.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

// The folder is made on the first call, so the environment variables are read then and not at
// program start.
DataFolder& Data() {
    static DataFolder folder(DataFolder::DefaultRoot());
    return folder;
}

// Works on the one shared instance, so references taken from Data earlier stay valid.
void SetDataFolder(fs::path root) {
    Data().SetRoot(std::move(root));
}

}  // namespace engine
