/*
 * Turns a level's triangles into Detour tile cache layers, and moves those layers to and from the
 * bytes of a cache file. BakeLayers checks the input, lays a grid of square tiles over the level
 * and has several threads run TileBaker::Bake on them. Each tile has its own result slot, so the
 * layers come out in tile order whichever thread finishes first. SerializeLayers writes the
 * settings, grid and layers with a checksum at the end. DeserializeLayers reads the same fields in
 * the same order, so a change to one must be made in the other too.
 */
#include "engine/nav/detail/NavBake.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/detail/NavMeshImpl.h"

namespace engine::navdetail {

namespace {

// A triangle's extent seen from above, worked out once in BakeLayers and shared by the workers, so
// each tile can pass over distant triangles without touching their vertices. Height is left out
// because tiles divide the level only in x and z.
struct TriangleBounds {
    float minX, minZ, maxX, maxZ;
};

// Recast objects must go back through Recast's own free functions, not `delete`. With these
// deleters in a unique_ptr, each early return in Bake still frees what it had allocated.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* h) const { rcFreeHeightfieldLayerSet(h); }
};

// Converts metres to whole cells, rounding against the agent: height and radius up, climb down.
// With 0.2 m cells a 1.9 m agent needs 10 cells of headroom, a 0.5 m radius becomes 3 cells, and a
// 0.5 m climb only 2, so rounding does not open a passage the agent could not use.
rcConfig MakeConfig(const NavBakeSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = kTileSizeCells;
    // The border has to be wider than the erosion radius, so that what erosion does at the edge of
    // the padded field stays outside the tile proper. A radius of 3 cells gives a border of 6 on
    // each side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    return cfg;
}

// One tile's layers; each worker thread has its own context and scratch.
class TileBaker {
public:
    // Keeps references to the geometry and bounds, which must outlive the baker; BakeLayers joins
    // its threads before either goes away. The false given to the context turns off Recast's
    // logging and timers.
    TileBaker(const NavGeometry& g, const std::vector<TriangleBounds>& bounds, const rcConfig& cfg)
        : geometry_(g), bounds_(bounds), cfg_(cfg), ctx_(false) {}

    // Surfaces stacked more than kMaxLayersPerTile deep in one tile (the rest are left out of the mesh).
    int DroppedLayers() const { return droppedLayers_; }

    // Appends the tile's layers to `layersOut`. A tile that no triangle reaches is a success with
    // nothing appended; false means a Recast or Detour step failed.
    bool Bake(int tx, int tz, std::vector<std::vector<uint8_t>>& layersOut) {
        rcConfig tcfg = cfg_;
        const float tcs = cfg_.tileSize * cfg_.cs;
        // The tile's square widened by the border on all sides, so it sees its neighbours'
        // geometry near the seam. With 0.2 m cells, 48-cell tiles and a border of 6, tile 1 covers
        // 9.6 to 19.2 m from the origin and is sampled from 8.4 to 20.4. The y range stays that of
        // the whole level.
        tcfg.bmin[0] = cfg_.bmin[0] + tx * tcs - cfg_.borderSize * cfg_.cs;
        tcfg.bmin[2] = cfg_.bmin[2] + tz * tcs - cfg_.borderSize * cfg_.cs;
        tcfg.bmax[0] = cfg_.bmin[0] + (tx + 1) * tcs + cfg_.borderSize * cfg_.cs;
        tcfg.bmax[2] = cfg_.bmin[2] + (tz + 1) * tcs + cfg_.borderSize * cfg_.cs;

        // These three lists stay parallel, one entry per triangle kept and three in tris_. The
        // vertices are not copied: tris_ still indexes the level's full vertex array.
        tris_.clear();
        areas_.clear();
        bands_.clear();
        for (size_t t = 0; t < bounds_.size(); ++t) {
            const auto& b = bounds_[t];
            if (b.maxX < tcfg.bmin[0] || b.minX > tcfg.bmax[0] || b.maxZ < tcfg.bmin[2] ||
                b.minZ > tcfg.bmax[2])
                continue;
            for (int k = 0; k < 3; ++k)
                tris_.push_back(static_cast<int>(geometry_.indices[t * 3 + k]));
            areas_.push_back(geometry_.areas[t]);
            bands_.push_back(SlopeBand(t));
        }
        if (tris_.empty())
            return true;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx_, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax,
                                           tcfg.cs, tcfg.ch))
            return false;
        const int ntris = static_cast<int>(areas_.size());
        const auto* verts = reinterpret_cast<const float*>(geometry_.vertices.data());
        const int nverts = static_cast<int>(geometry_.vertices.size());
        // Must start at zero, since rcMarkWalkableTriangles writes only the triangles that are
        // flat enough and leaves the others as they were.
        triAreas_.assign(ntris, 0);
        rcMarkWalkableTriangles(&ctx_, tcfg.walkableSlopeAngle, verts, nverts, tris_.data(), ntris,
                                triAreas_.data());
        // Replaces Recast's single walkable mark with an area value built from the triangle's own
        // area and slope band. Steep triangles keep the null area but are still rasterized, so
        // walls and steep slopes go on blocking the space they fill.
        for (int i = 0; i < ntris; ++i)
            triAreas_[i] = triAreas_[i] ? DetourArea(areas_[i], bands_[i]) : RC_NULL_AREA;
        if (!rcRasterizeTriangles(&ctx_, verts, nverts, tris_.data(), triAreas_.data(), ntris, *solid,
                                  tcfg.walkableClimb))
            return false;
        // The order matters: the first filter can make spans walkable again, which would undo the
        // other two if it ran after them. Those then remove ledges and places without headroom.
        rcFilterLowHangingWalkableObstacles(&ctx_, tcfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx_, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx_, tcfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx_, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf))
            return false;
        // The compact field holds its own copy of what it needs, so the larger one is freed before
        // the next allocations.
        solid.reset();
        // Pulls the walkable area back from walls and edges by the agent's radius, so that paths
        // can treat the agent as a point.
        if (!rcErodeWalkableArea(&ctx_, tcfg.walkableRadius, *chf))
            return false;

        std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
        if (!lset || !rcBuildHeightfieldLayers(&ctx_, *chf, tcfg.borderSize, tcfg.walkableHeight, *lset))
            return false;

        // Counts the surplus before the loop cuts it off. With a limit of 4, a tile of 6 layers
        // would add 2 to the count and store the first 4.
        if (lset->nlayers > kMaxLayersPerTile)
            droppedLayers_ += lset->nlayers - kMaxLayersPerTile;
        for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            // Detour calls the second grid axis y; here it is the world's z.
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            // The header keeps sizes in single bytes. A layer is as wide as the tile without its
            // border, so kTileSizeCells must not go above 255.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int dataSize = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights, layer.areas,
                                                     layer.cons, &data, &dataSize)))
                return false;
            // Detour allocated `data`, so it is copied into a vector and released with dtFree.
            // That leaves the stored layers with no tie to Detour's allocator.
            layersOut.emplace_back(data, data + dataSize);
            dtFree(data);
        }
        return true;
    }

private:
    // Flat ground, or a slope facing one of two half-planes of directions (see DetourArea).
    int SlopeBand(size_t t) const {
        // The cross product is left unnormalised and compared with its own length, which saves a
        // division and lets a triangle of no area return 0 first. A unit normal of (0.6, 0.8, 0)
        // is below the flat limit and has x + z = 0.6, giving band 1; (-0.6, 0.8, 0) gives band 2.
        const Vec3& a = geometry_.vertices[geometry_.indices[t * 3]];
        const Vec3& b = geometry_.vertices[geometry_.indices[t * 3 + 1]];
        const Vec3& c = geometry_.vertices[geometry_.indices[t * 3 + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len <= 0 || n.y >= len * kFlatCosine)
            return 0;
        return n.x + n.z >= 0 ? 1 : 2;
    }
    static constexpr float kFlatCosine = 0.9986f;  // within 3 degrees of level

    const NavGeometry& geometry_;
    const std::vector<TriangleBounds>& bounds_;
    rcConfig cfg_;
    rcContext ctx_;
    PassThroughCompressor compressor_;
    // Scratch lists, refilled by each Bake call and kept as members so their memory is reused from
    // tile to tile. They are also why one baker must not serve two threads.
    std::vector<int> tris_;
    std::vector<uint8_t> areas_;
    std::vector<int> bands_;
    std::vector<unsigned char> triAreas_;
    int droppedLayers_ = 0;
};

// ---- serialisation helpers ----
constexpr char kMagic[8] = {'T', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};

// Appends the value's bytes just as they lie in memory, so T must be a plain type without padding,
// and the result follows the machine's byte order. Callers cast to fixed-width types to keep the
// layout the same everywhere.
template <typename T>
void Put(std::vector<uint8_t>& out, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// Reads values back in the order Put wrote them, from bytes it does not own. pos_ never passes the
// end, so the subtraction in each check cannot wrap; a read that does not fit returns false and
// changes neither the position nor the output.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& v) {
        if (bytes_.size() - pos_ < sizeof v)
            return false;
        std::memcpy(&v, bytes_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }
    bool GetBytes(size_t n, std::vector<uint8_t>& out) {
        if (bytes_.size() - pos_ < n)
            return false;
        const auto* p = reinterpret_cast<const uint8_t*>(bytes_.data() + pos_);
        out.assign(p, p + n);
        pos_ += n;
        return true;
    }
    size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace

// Checks everything before the first tile is baked. `out` is untouched when the input is refused,
// but later failures leave it with a grid and no tiles, so use it only after true.
bool BakeLayers(const NavGeometry& geometry, const NavBakeSettings& settings, int threads, BakedLayers& out,
                std::string& error) {
    if (geometry.Empty()) {
        error = "no walkable surfaces";
        return false;
    }
    if (geometry.indices.size() % 3 != 0 || geometry.areas.size() != geometry.TriangleCount()) {
        error = "triangle list and area list do not match";
        return false;
    }
    // Has to come before the bounds loop and the bakers, which index the vertices without
    // checking.
    for (uint32_t i : geometry.indices) {
        if (i >= geometry.vertices.size()) {
            error = "triangle index out of range";
            return false;
        }
    }
    // Written as !(x > 0) instead of x <= 0 so that NaN is refused too.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentHeight > 0) ||
        !(settings.agentRadius >= 0) || !(settings.agentMaxClimb >= 0)) {
        error = "bake settings out of range (cell size, cell height and agent height must be above 0)";
        return false;
    }

    std::vector<TriangleBounds> bounds(geometry.TriangleCount());
    float bmin[3] = {INFINITY, INFINITY, INFINITY}, bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Vec3& v : geometry.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "geometry holds a non-finite vertex";
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], v[k]);
            bmax[k] = std::max(bmax[k], v[k]);
        }
    }
    for (size_t t = 0; t < bounds.size(); ++t) {
        const Vec3& a = geometry.vertices[geometry.indices[t * 3]];
        const Vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
        const Vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
        bounds[t] = {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                     std::max({a.z, b.z, c.z})};
    }
    // Room above the highest surface for an agent to stand.
    bmax[1] += settings.agentHeight;
    // Together with the room added above, this gives even a completely flat level some depth:
    // ground at y = 0 gets a volume from -cellHeight to agentHeight.
    bmin[1] -= settings.cellHeight;

    const rcConfig cfg = MakeConfig(settings, bmin, bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    out = BakedLayers{};
    dtVcopy(out.bmin, bmin);
    dtVcopy(out.bmax, bmax);
    out.tileSize = cfg.tileSize;
    // Rounds up so a partial tile at the far edge is kept: 100 cells in tiles of 48 make 3.
    out.tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    out.tilesZ = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Multiplied in 64 bits so that a huge grid cannot overflow before it is refused. 128 by 128
    // tiles still pass; 129 by 128 do not.
    if (static_cast<int64_t>(out.tilesX) * out.tilesZ > (1 << 14)) {
        error = "level too large for the cell size (more than 16384 tiles)";
        return false;
    }

    const int tileCount = out.tilesX * out.tilesZ;
    std::vector<std::vector<std::vector<uint8_t>>> perTile(tileCount);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::atomic<int> dropped{0};
    // Run by each worker. The shared counter hands out each tile index once, and a worker writes
    // only to that tile's slot in perTile, so no lock is needed. The first failure makes the
    // others stop after the tile they are on.
    auto work = [&] {
        TileBaker baker(geometry, bounds, cfg);
        for (int i = next++; i < tileCount && !failed; i = next++) {
            if (!baker.Bake(i % out.tilesX, i / out.tilesX, perTile[i]))
                failed = true;
        }
        dropped += baker.DroppedLayers();
    };
    // hardware_concurrency may report 0 when it does not know; the clamp turns that into 1 thread
    // and stops at 8.
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::min(threads, tileCount);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    // The calling thread works as well, which is why the pool starts counting at 1. A request for
    // one thread creates none.
    work();
    for (auto& t : pool)
        t.join();
    if (failed) {
        error = "Recast failed on a tile (out of memory?)";
        return false;
    }
    if (dropped > 0)
        log::Warning("Nav mesh bake: " + std::to_string(dropped.load()) +
                     " walkable layers stacked too deep in one place were left out");
    for (auto& layers : perTile)
        for (auto& layer : layers)
            out.tiles.push_back(std::move(layer));
    if (out.tiles.empty()) {
        error = "no surface is walkable with these agent settings";
        return false;
    }
    return true;
}

// Layout: magic, version, key, six settings, bounds, grid, layer count, then each layer with its
// size in front, and last a checksum of all the bytes before it. Anything that changes this layout
// needs a new kFormatVersion, or old files would be misread.
std::vector<uint8_t> SerializeLayers(const BakedLayers& layers, uint64_t key, const NavBakeSettings& s) {
    std::vector<uint8_t> out;
    out.insert(out.end(), kMagic, kMagic + sizeof kMagic);
    Put(out, static_cast<uint32_t>(kFormatVersion));
    Put(out, key);
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        Put(out, f);
    for (int k = 0; k < 3; ++k)
        Put(out, layers.bmin[k]);
    for (int k = 0; k < 3; ++k)
        Put(out, layers.bmax[k]);
    Put(out, static_cast<int32_t>(layers.tileSize));
    Put(out, static_cast<int32_t>(layers.tilesX));
    Put(out, static_cast<int32_t>(layers.tilesZ));
    Put(out, static_cast<uint32_t>(layers.tiles.size()));
    for (const auto& tile : layers.tiles) {
        Put(out, static_cast<uint32_t>(tile.size()));
        out.insert(out.end(), tile.begin(), tile.end());
    }
    Fnv1a sum;
    sum.Add(out.data(), out.size());
    Put(out, sum.value);
    return out;
}

// Checks a stored layer's header against the grid before it is accepted: the right tile cache
// format, a tile inside the grid, a layer number within the limit and a used area inside the
// layer.
bool LayerLooksSound(const uint8_t* data, size_t size, const BakedLayers& grid) {
    const size_t headerSize = dtAlign4(sizeof(dtTileCacheLayerHeader));
    if (size < headerSize)
        return false;
    dtTileCacheLayerHeader h;
    // Copied out because the bytes come from a plain byte buffer and need not be aligned for the
    // header.
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION)
        return false;
    if (h.tx < 0 || h.tx >= grid.tilesX || h.ty < 0 || h.ty >= grid.tilesZ || h.tlayer < 0 ||
        h.tlayer >= kMaxLayersPerTile)
        return false;
    if (h.width == 0 || h.height == 0 || h.maxx >= h.width || h.maxy >= h.height || h.minx > h.maxx ||
        h.miny > h.maxy)
        return false;
    // Three bytes per cell follow the header: height, area and connections. A 48 by 48 layer
    // therefore holds exactly 6912 bytes after it. This relies on PassThroughCompressor storing
    // the cells at full size.
    return size == headerSize + static_cast<size_t>(h.width) * h.height * 3;
}

// Goes from the cheapest and broadest test to the finest, each with its own error text. `out` is
// left alone until the file is known to match this key and these settings; after that a failure
// can leave it partly filled.
bool DeserializeLayers(std::string_view bytes, uint64_t key, const NavBakeSettings& s, BakedLayers& out,
                       std::string& error) {
    // The length test also keeps the subtractions below from wrapping, as there is room for both
    // the magic and the checksum.
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a nav mesh cache file";
        return false;
    }
    Fnv1a sum;
    sum.Add(bytes.data(), bytes.size() - sizeof(uint64_t));
    uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - sizeof stored, sizeof stored);
    if (stored != sum.value) {
        error = "checksum mismatch";
        return false;
    }
    Reader r(bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - sizeof(uint64_t)));
    uint32_t version = 0;
    uint64_t fileKey = 0;
    float settings[6];
    if (!r.Get(version) || version != kFormatVersion || !r.Get(fileKey) || fileKey != key) {
        error = "made by another version or for another level";
        return false;
    }
    for (float& f : settings)
        if (!r.Get(f)) {
            error = "truncated";
            return false;
        }
    const float expect[6] = {s.agentRadius,   s.agentHeight, s.agentMaxClimb,
                             s.agentMaxSlope, s.cellSize,    s.cellHeight};
    // Compares bit for bit, in the order SerializeLayers wrote the settings; the slightest
    // difference means baking again.
    if (std::memcmp(settings, expect, sizeof expect) != 0) {
        error = "made with other bake settings";
        return false;
    }
    out = BakedLayers{};
    int32_t tileSize = 0, tilesX = 0, tilesZ = 0;
    uint32_t count = 0;
    bool ok = true;
    for (int k = 0; k < 3; ++k)
        ok = ok && r.Get(out.bmin[k]);
    for (int k = 0; k < 3; ++k)
        ok = ok && r.Get(out.bmax[k]);
    ok = ok && r.Get(tileSize) && r.Get(tilesX) && r.Get(tilesZ) && r.Get(count);
    if (!ok || tileSize != kTileSizeCells || tilesX <= 0 || tilesZ <= 0 || tilesX * tilesZ > (1 << 14) ||
        count == 0 || count > static_cast<uint32_t>(tilesX * tilesZ * kMaxLayersPerTile)) {
        error = "bad grid";
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(out.bmin[k]) || !std::isfinite(out.bmax[k]) || out.bmin[k] > out.bmax[k]) {
            error = "bad bounds";
            return false;
        }
    }
    // The grid has to be in `out` before the tiles are read, because LayerLooksSound checks each
    // tile's position against it.
    out.tileSize = tileSize;
    out.tilesX = tilesX;
    out.tilesZ = tilesZ;
    out.tiles.resize(count);
    for (auto& tile : out.tiles) {
        uint32_t size = 0;
        // Left to right: the size, then that many bytes if the file still has them, then the
        // header check. A size larger than what remains is refused before memory is taken for it.
        if (!r.Get(size) || !r.GetBytes(size, tile) || !LayerLooksSound(tile.data(), tile.size(), out)) {
            error = "bad tile";
            return false;
        }
    }
    if (r.Remaining() != 0) {
        error = "trailing bytes";
        return false;
    }
    return true;
}

}  // namespace engine::navdetail
