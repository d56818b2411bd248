/*
 * Builds a Detour nav mesh from baked height layers and answers point, path and obstacle calls on
 * it. Build reads the layers from the disk cache or bakes them, then Assemble loads them into a
 * tile cache, turns each into a mesh tile on several threads and joins the tiles to the mesh.
 * Queries read that mesh through one shared query object. Obstacle calls only queue changes in the
 * tile cache, and the mesh follows as Update, or a retry on a full queue, runs the cache.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/detail/NavBake.h"
#include "engine/nav/detail/NavMeshImpl.h"

namespace engine {

namespace navdetail {

// Stores layers uncompressed, so the output needs as much room as the input; the size is checked
// first because memcpy would run past a smaller buffer.
dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                         unsigned char* compressed, const int maxCompressedSize,
                                         int* compressedSize) {
    if (bufferSize > maxCompressedSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, bufferSize);
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, compressedSize);
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Query filters test polygon flags rather than area ids, so each polygon gets the flags of its
// area here. The tile cache is given the same process, which keeps tiles rebuilt around obstacles
// filterable in the same way.
void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                               unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i)
        polyFlags[i] = FlagsOfArea(polyAreas[i]);
}

namespace {

// Rounds up to a power of two by copying the highest set bit of v - 1 into all lower bits and
// adding one: 20 becomes 19, then 31, then 32. Starting from v - 1 leaves exact powers alone, so
// 16 stays 16. Zero wraps around and gives 0.
unsigned int NextPow2(unsigned int v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}
// Counts the shifts until nothing is left, which rounds down: 32 gives 5, 40 also gives 5, and 0
// gives 0.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

// Made on a worker thread; joined to the mesh on the calling one.
struct MeshTile {
    // Starts false so that every early exit of the build reads as failure. True with null data is
    // a valid empty layer.
    bool ok = false;
    unsigned char* data = nullptr;  // null for a layer with nothing walkable left
    int size = 0;
};

// Runs one layer through Detour's steps: unpack, regions, contours, polygons, tile data. It runs
// on several threads at once, so the allocator, compressor and intermediates are local, and the
// mesh itself is not touched.
MeshTile BuildMeshTile(NavMeshData::Impl& impl, const dtCompressedTile& tile) {
    MeshTile out;
    dtTileCacheAlloc alloc;
    PassThroughCompressor compressor;
    const dtTileCacheParams& p = *impl.tileCache->getParams();
    // Climb in whole height cells, rounded down: 0.5 over cells of 0.2 gives 2.
    const int walkableClimbVx = static_cast<int>(p.walkableClimb / p.ch);
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* poly = nullptr;
    // Single way out: frees the intermediates and returns `out` as it stands at that moment. The
    // pointers start null, so it can be called from any step.
    auto done = [&] {
        dtFreeTileCacheLayer(&alloc, layer);
        dtFreeTileCacheContourSet(&alloc, contours);
        dtFreeTileCachePolyMesh(&alloc, poly);
        return out;
    };
    if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &compressor, tile.data, tile.dataSize, &layer)) ||
        dtStatusFailed(dtBuildTileCacheRegions(&alloc, *layer, walkableClimbVx)))
        return done();
    contours = dtAllocTileCacheContourSet(&alloc);
    poly = dtAllocTileCachePolyMesh(&alloc);
    if (!contours || !poly ||
        dtStatusFailed(
            dtBuildTileCacheContours(&alloc, *layer, walkableClimbVx, p.maxSimplificationError, *contours)) ||
        dtStatusFailed(dtBuildTileCachePolyMesh(&alloc, *contours, *poly)))
        return done();
    // Set before the polygon count is checked, because a layer without polygons is a success,
    // while dtCreateNavMeshData would refuse it.
    out.ok = true;
    if (poly->npolys == 0)
        return done();
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = DT_VERTS_PER_POLYGON;
    params.walkableHeight = p.walkableHeight;
    params.walkableRadius = p.walkableRadius;
    params.walkableClimb = p.walkableClimb;
    params.tileX = tile.header->tx;
    params.tileY = tile.header->ty;
    params.tileLayer = tile.header->tlayer;
    params.cs = p.cs;
    params.ch = p.ch;
    // Without a tree, queries go through a tile's polygons one by one. The tile cache builds its
    // own tiles this way too, so first and rebuilt tiles match.
    params.buildBvTree = false;
    dtVcopy(params.bmin, tile.header->bmin);
    dtVcopy(params.bmax, tile.header->bmax);
    // Must run before the tile is created, since the flags are copied into the tile data there.
    impl.meshProcess.process(&params, poly->areas, poly->flags);
    if (!dtCreateNavMeshData(&params, &out.data, &out.size))
        out.ok = false;
    return done();
}

int DefaultThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1 and
    // caps large machines at 8.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Makes the tile cache and the mesh from baked layers. The layers stay in the cache for later cuts.
bool Assemble(NavMeshData::Impl& impl, const BakedLayers& layers, int threads, std::string& error) {
    const NavBakeSettings& s = impl.settings;
    dtVcopy(impl.bmin, layers.bmin);
    dtVcopy(impl.bmax, layers.bmax);
    impl.tileSize = layers.tileSize;
    impl.tilesX = layers.tilesX;
    impl.tilesZ = layers.tilesZ;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, layers.bmin);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = layers.tileSize;
    tcp.height = layers.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = 1.3f;
    // Room for the largest number of layers in every grid cell, since stacked floors each take a
    // tile of their own.
    tcp.maxTiles = layers.tilesX * layers.tilesZ * kMaxLayersPerTile;
    tcp.maxObstacles = 1024;
    impl.tileCache.reset(dtAllocTileCache());
    if (!impl.tileCache ||
        dtStatusFailed(impl.tileCache->init(&tcp, &impl.alloc, &impl.compressor, &impl.meshProcess))) {
        error = "tile cache could not be made";
        return false;
    }

    // A polygon reference shares its bits between tile index, polygon index and a salt. Tile and
    // polygon get 22 together, which leaves a 32-bit reference the 10 salt bits Detour insists on.
    // For example 300 tiles round up to 512, so 9 bits for tiles and 13 for polygons, or 8192 per
    // tile. The cap of 14 keeps at least 8 polygon bits.
    const unsigned int maxTiles = NextPow2(static_cast<unsigned int>(tcp.maxTiles));
    const unsigned int tileBits = std::min(Log2(maxTiles), 14u);
    const unsigned int polyBits = 22 - tileBits;
    dtNavMeshParams np{};
    dtVcopy(np.orig, layers.bmin);
    np.tileWidth = layers.tileSize * s.cellSize;
    np.tileHeight = layers.tileSize * s.cellSize;
    np.maxTiles = static_cast<int>(1u << tileBits);
    np.maxPolys = static_cast<int>(1u << polyBits);
    impl.navMesh.reset(dtAllocNavMesh());
    if (!impl.navMesh || dtStatusFailed(impl.navMesh->init(&np))) {
        error = "nav mesh could not be made";
        return false;
    }
    // The query keeps a pointer to the mesh, so the mesh comes first. 4096 limits the search
    // nodes; a search that runs out of them ends in a partial path.
    impl.query.reset(dtAllocNavMeshQuery());
    if (!impl.query || dtStatusFailed(impl.query->init(impl.navMesh.get(), 4096))) {
        error = "nav mesh query could not be made";
        return false;
    }

    std::vector<dtCompressedTileRef> refs;
    refs.reserve(layers.tiles.size());
    for (const auto& tile : layers.tiles) {
        // The tile cache takes over this memory and releases it with Detour's allocator, so the
        // bytes are copied out of the vector. That also leaves `layers` whole for Build to write
        // to disk.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory";
            return false;
        }
        std::memcpy(data, tile.data(), tile.size());
        dtCompressedTileRef ref = 0;
        if (dtStatusFailed(impl.tileCache->addTile(data, static_cast<int>(tile.size()),
                                                   DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            // A refused tile was not taken over, so it is still ours to free.
            dtFree(data);
            error = "a tile was refused";
            return false;
        }
        refs.push_back(ref);
    }

    // The first build of every tile has no obstacle to cut, so tiles are made side by side and only
    // joined to the mesh in order; later rebuilds go through the tile cache.
    std::vector<MeshTile> built(refs.size());
    // Workers claim indices from a shared counter, so each tile is built once and a slow one does
    // not hold up the rest. `built` has its final size already and each worker writes just the
    // slots it claimed, so no lock is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < refs.size(); i = next++)
            built[i] = BuildMeshTile(impl, *impl.tileCache->getTileByRef(refs[i]));
    };
    // The calling thread works too, so 4 threads means 3 in the pool. There are never more threads
    // than tiles.
    threads = std::min<int>(threads <= 0 ? DefaultThreads() : threads, static_cast<int>(refs.size()));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // Every slot must be finished before the loop below reads it.
    for (auto& t : pool)
        t.join();
    bool ok = true;
    for (MeshTile& tile : built) {
        if (!tile.ok) {
            ok = false;
            error = "a tile could not be built";
        }
        // After the first failure no further tile is joined, but the loop goes on and leaves their
        // data for the cleanup below.
        if (!ok || !tile.data)
            continue;
        if (dtStatusFailed(impl.navMesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ok = false;
            error = "a tile could not be joined to the mesh";
            continue;
        }
        // The mesh owns the data now; clearing the pointer keeps the cleanup from freeing it a
        // second time.
        tile.data = nullptr;
    }
    for (MeshTile& tile : built)
        dtFree(tile.data);
    if (!ok)
        return false;
    return true;
}

std::atomic<int> g_bakeCount{0};

}  // namespace
}  // namespace navdetail

using namespace navdetail;

// Constructor and destructor are defined here because unique_ptr needs the complete Impl, which
// the header only declares.
NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

int NavMeshData::BakeCount() {
    return g_bakeCount.load();
}

const NavBakeSettings& NavMeshData::Settings() const {
    return impl_->settings;
}

std::shared_ptr<NavMeshData> NavMeshData::Build(const NavGeometry& geometry, const NavBakeSettings& settings,
                                                const NavBuildOptions& options, NavBuildReport* reportOut) {
    NavBuildReport local;
    // Falling back to a local report lets the rest write to it without null checks.
    NavBuildReport& report = reportOut ? *reportOut : local;
    report = NavBuildReport{};
    // Geometry, settings and format version all go into the key, so changing one of them leads to
    // a different cache file.
    report.key = NavCache::Key(geometry, settings, kFormatVersion);

    std::shared_ptr<NavMeshData> mesh(new NavMeshData());
    mesh->impl_->settings = settings;

    // An empty path means no cache and switches off both the read here and the write at the end.
    const auto file = options.useCache ? NavCache::FileFor(report.key) : std::filesystem::path{};
    if (!file.empty()) {
        if (auto bytes = NavCache::Read(file)) {
            BakedLayers layers;
            std::string why;
            if (DeserializeLayers(*bytes, report.key, settings, layers, why) &&
                Assemble(*mesh->impl_, layers, options.threads, why)) {
                report.ok = true;
                report.fromCache = true;
                report.tiles = static_cast<int>(layers.tiles.size());
                log::Info("Nav mesh loaded from cache: " + file.string());
                return mesh;
            }
            log::Warning("Nav mesh cache file ignored and rebuilt (" + why + "): " + file.string());
            // A failed Assemble may have left a half-filled tile cache and mesh behind, so the
            // bake starts from a new object, which needs its settings again.
            mesh.reset(new NavMeshData());
            mesh->impl_->settings = settings;
        }
    }

    BakedLayers layers;
    if (!BakeLayers(geometry, settings, options.threads, layers, report.error) ||
        !Assemble(*mesh->impl_, layers, options.threads, report.error)) {
        log::Warning("Nav mesh not built: " + report.error);
        return nullptr;
    }
    // Reached once both the bake and the assembly have worked, so failed attempts are not counted.
    ++g_bakeCount;
    report.ok = true;
    report.tiles = static_cast<int>(layers.tiles.size());
    log::Info("Nav mesh baked: " + std::to_string(report.tiles) + " tiles");
    if (!file.empty()) {
        // The layers are saved rather than the finished mesh: a later load runs Assemble on them
        // again, and the tile cache needs them to cut obstacles.
        const auto bytes = SerializeLayers(layers, report.key, settings);
        NavCache::WriteAtomically(file, bytes);
    }
    return mesh;
}

namespace {
// A polygon passes when it has at least one of the included flags. Area costs stay at Detour's
// default of 1, so areas are allowed or barred but none is dearer to cross.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(FilterFlags(areaMask));
    f.setExcludeFlags(0);
    return f;
}
}  // namespace

bool NavMeshData::FindNearest(const Vec3& point, const Vec3& halfExtents, int areaMask,
                              NavMeshHit& out) const {
    out = NavMeshHit{};
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no matching polygon, so both
    // are checked. Passing &point.x relies on the vector's three floats lying next to each other.
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, nearest)) ||
        !ref)
        return false;
    out.hit = true;
    out.position = Vec3(nearest[0], nearest[1], nearest[2]);
    // Measured in all three dimensions, so a height difference counts as well.
    out.distance = glm::length(out.position - point);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(impl_->navMesh->getTileAndPolyByRef(ref, &tile, &poly)))
        out.area = GameArea(poly->getArea());
    return true;
}

bool NavMeshData::SamplePosition(const Vec3& point, float maxDistance, int areaMask, NavMeshHit& out) const {
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z)) {
        out = NavMeshHit{};
        return false;
    }
    const Vec3 extents(maxDistance);
    // The search box reaches past the sphere at its corners. With a maxDistance of 2, a point off
    // by 1.5 in both x and z is inside the box but about 2.12 away, so it is turned down.
    if (!FindNearest(point, extents, areaMask, out) || out.distance > maxDistance) {
        out = NavMeshHit{};
        return false;
    }
    return true;
}

bool NavMeshData::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, std::vector<Vec3>& corners,
                                bool* complete) const {
    corners.clear();
    if (complete)
        *complete = false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    // Ends are snapped to the mesh within 2 units sideways and 4 up or down; beyond that the end
    // counts as off the mesh.
    const float extents[3] = {2, 4, 2};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    auto& q = *impl_->query;
    if (dtStatusFailed(q.findNearestPoly(&from.x, extents, &filter, &startRef, start)) || !startRef ||
        dtStatusFailed(q.findNearestPoly(&to.x, extents, &filter, &endRef, end)) || !endRef)
        return false;
    constexpr int kMaxPolys = 1024;
    std::vector<dtPolyRef> polys(kMaxPolys);
    int npolys = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &filter, polys.data(), &npolys, kMaxPolys)) ||
        !npolys)
        return false;
    float target[3];
    dtVcopy(target, end);
    // The last polygon is not the goal's when the goal is cut off, the search ran out of nodes or
    // the route is longer than kMaxPolys. The path then aims for the point of that last polygon
    // closest to the goal.
    if (polys[npolys - 1] != endRef)
        q.closestPointOnPoly(polys[npolys - 1], end, target, nullptr);
    std::vector<float> straight(kMaxPolys * 3);
    int ncorners = 0;
    // Pulls the polygon corridor tight into the few points where the route turns, plus its two
    // ends.
    if (dtStatusFailed(q.findStraightPath(start, target, polys.data(), npolys, straight.data(), nullptr,
                                          nullptr, &ncorners, kMaxPolys)))
        return false;
    for (int i = 0; i < ncorners; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    if (complete)
        *complete = polys[npolys - 1] == endRef;
    return true;
}

uint32_t NavMeshData::AddObstacle(const NavObstacleBox& box) {
    // Layers were eroded by the agent radius when baked; obstacles are cut in afterwards, so they grow by
    // the same radius to keep agents' bodies, not just their centres, off them.
    const float r = impl_->settings.agentRadius;
    // The growth is along the box's own axes, before the yaw is applied, and leaves the height
    // alone: half sizes of 1 by 1 with a radius of 0.5 become 1.5 by 1.5.
    const float half[3] = {box.halfExtents.x + r, box.halfExtents.y, box.halfExtents.z + r};
    for (int attempt = 0; attempt < 64; ++attempt) {
        dtObstacleRef ref = 0;
        const dtStatus status = impl_->tileCache->addBoxObstacle(&box.center.x, half, box.yawRadians, &ref);
        if (dtStatusSucceed(status))
            return ref;
        // Only a full request queue is worth another try. Running out of obstacle slots is
        // reported differently, and draining the queue would not be sure to free one.
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
            break;
        // The request queue is full: let the cache take in what it holds, then try again.
        impl_->tileCache->update(0, impl_->navMesh.get());
    }
    log::Warning("Nav mesh obstacle refused (too many obstacles)");
    return 0;
}

void NavMeshData::RemoveObstacle(uint32_t id) {
    // 0 is what AddObstacle returns on failure, so such an id can be passed back without a check.
    if (!id)
        return;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const dtStatus status = impl_->tileCache->removeObstacle(id);
        // Success only queues the removal; the hole closes when the touched tiles are rebuilt.
        // Other errors end the loop, as repeating the call would not change them.
        if (dtStatusSucceed(status) || !dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
            return;
        impl_->tileCache->update(0, impl_->navMesh.get());
    }
}

bool NavMeshData::Update(int maxTileRebuilds) {
    bool upToDate = false;
    for (int i = 0; i < maxTileRebuilds && !upToDate; ++i) {
        // One call takes in queued requests when no tile is waiting, then rebuilds at most one
        // tile, so the loop count bounds the work. With more tiles pending than that, the result
        // is false and the next Update carries on. A count of 0 returns false without asking the
        // cache.
        if (dtStatusFailed(impl_->tileCache->update(0, impl_->navMesh.get(), &upToDate)))
            return false;
    }
    return upToDate;
}

}  // namespace engine
