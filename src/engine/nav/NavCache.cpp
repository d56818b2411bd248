/*
 * Names, reads and writes the files that hold baked nav meshes. Key hashes the bake's input,
 * FileFor turns that hash into a path under Directory, and Read and WriteAtomically move the bytes
 * without looking at their content. The folder override is the only shared state and has a mutex
 * of its own. Failures are logged and returned rather than thrown, so the caller can carry on with
 * a fresh bake.
 */
#include "engine/nav/NavCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
std::mutex g_overrideMutex;
std::optional<std::filesystem::path> g_override;
}  // namespace

// Goes on from the current value, so adding data in pieces gives the same result as adding it at
// once.
void Fnv1a::Add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        value ^= p[i];
        value *= 1099511628211ull;
    }
}

void NavCache::SetDirectoryOverride(std::optional<std::filesystem::path> directory) {
    std::lock_guard lock(g_overrideMutex);
    g_override = std::move(directory);
}

std::filesystem::path NavCache::Directory() {
    {
        // Returns a copy made under the lock, since another thread may replace the override at any
        // time.
        std::lock_guard lock(g_overrideMutex);
        if (g_override)
            return *g_override;
    }
    // Only an absolute path counts; a relative or empty value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "titan" / "navmesh";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "titan" / "navmesh";
    return {};
}

uint64_t NavCache::Key(const NavGeometry& geometry, const NavBakeSettings& settings, int formatVersion) {
    Fnv1a h;
    h.AddValue(formatVersion);
    for (float f : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
                    settings.agentMaxSlope, settings.cellSize, settings.cellHeight})
        h.AddValue(f);
    // The arrays are hashed back to back, so their lengths go in first; otherwise items moved from
    // the end of one to the start of the next could give the same key.
    const uint64_t counts[] = {geometry.vertices.size(), geometry.indices.size(), geometry.areas.size()};
    h.Add(counts, sizeof counts);
    h.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
    h.Add(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
    h.Add(geometry.areas.data(), geometry.areas.size());
    return h.value;
}

std::filesystem::path NavCache::FileFor(uint64_t key) {
    const auto dir = Directory();
    if (dir.empty())
        return {};
    // 16 hex digits, the ending and the closing zero take 25 of the 32 characters; key 0x2a gives
    // 000000000000002a.navmesh.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return dir / name;
}

std::optional<std::string> NavCache::Read(const std::filesystem::path& file) {
    std::string error;
    auto bytes = ReadWholeFile(file, &error, kMaxCacheFileBytes);
    if (!bytes && !error.empty())
        log::Warning("Nav mesh cache: " + error + "; baking anew");
    return bytes;
}

bool NavCache::WriteAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        log::Warning("Nav mesh cache folder cannot be made: " + file.parent_path().string());
        return false;
    }
    std::string temp = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    // mkstemp fills in the X's in `temp` itself, so the string names the real file from here on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log::Warning("Nav mesh cache file cannot be written: " + file.string());
        return false;
    }
    size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        // write may take only part of the data, so the loop continues from where it stopped.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        log::Warning("Nav mesh cache file cannot be written: " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
