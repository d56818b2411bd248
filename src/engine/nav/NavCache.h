#pragma once
// Where baked nav meshes are kept between runs, and the key they are kept under: a hash of everything the
// bake reads (geometry, areas, settings, format), so a changed level or setting never reuses an old bake.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/core/ProjectSettings.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavCache {
public:
    // $XDG_CACHE_HOME/titan/navmesh, else ~/.cache/titan/navmesh, unless overridden. Empty when no folder
    // can be named (no environment at all): baking then works without a cache.
    static std::filesystem::path Directory();
    // Tests point the cache at a folder of their own; nullopt goes back to the default.
    static void SetDirectoryOverride(std::optional<std::filesystem::path> directory);

    static uint64_t Key(const NavGeometry& geometry, const NavBakeSettings& settings, int formatVersion);
    static std::filesystem::path FileFor(uint64_t key);

    // The whole file, or nullopt when it is missing or unreadable.
    // A baked level is well under a megabyte; a larger file is not ours.
    static constexpr size_t kMaxCacheFileBytes = 64u << 20;
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Temp file in the same folder, then rename over the target, so a reader never sees half a file.
    static bool WriteAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes);
};

// FNV-1a, 64 bits: stable across runs and machines of the same byte order.
struct Fnv1a {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t size);
    template <typename T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
};

}  // namespace engine
