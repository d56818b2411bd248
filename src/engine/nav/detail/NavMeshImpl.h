#pragma once
// The Detour side of a NavMeshData, for the nav module's own files and benchmarks only: nothing outside
// src/engine/nav (and bench/nav) includes this.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>

#include "engine/nav/NavMeshData.h"

namespace engine {

namespace navdetail {

// Area ids on the Detour side are 1 + the game's area + 16 x a slope band, because 0 there means "not
// walkable". The tile cache builds no detail mesh, so a polygon's heights come from its corners alone; the
// band keeps flat ground and slopes facing different ways in separate regions, hence separate polygons,
// and every polygon then lies in the plane of its ground. Polygon flags carry the game's area as one bit,
// so an area mask is directly a query filter.
inline constexpr int kSlopeBands = 3;
inline unsigned char DetourArea(int area, int slopeBand) {
    return static_cast<unsigned char>(1 + area + NavAreas::kCount * slopeBand);
}
inline int GameArea(unsigned char detourArea) {
    return (detourArea >= 1 && detourArea <= NavAreas::kCount * kSlopeBands)
               ? (detourArea - 1) % NavAreas::kCount
               : -1;
}
inline unsigned short FlagsOfArea(unsigned char detourArea) {
    const int area = GameArea(detourArea);
    return area >= 0 ? static_cast<unsigned short>(1u << area) : 0;
}
inline unsigned short FilterFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xFFFFu);
}

// Tiles are stored as they are: the data is small, and reading it back needs to be fast, not compact.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct TileCacheDeleter {
    void operator()(dtTileCache* t) const { dtFreeTileCache(t); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

}  // namespace navdetail

struct NavMeshData::Impl {
    NavBakeSettings settings;
    float bmin[3]{}, bmax[3]{};
    int tileSize = 0;  // cells per tile side
    int tilesX = 0, tilesZ = 0;
    navdetail::PassThroughCompressor compressor;
    navdetail::AreaFlagsProcess meshProcess;
    dtTileCacheAlloc alloc;
    std::unique_ptr<dtTileCache, navdetail::TileCacheDeleter> tileCache;
    std::unique_ptr<dtNavMesh, navdetail::NavMeshDeleter> navMesh;
    std::unique_ptr<dtNavMeshQuery, navdetail::QueryDeleter> query;
};

}  // namespace engine
