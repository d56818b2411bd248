#pragma once
// The bake proper (Recast: rasterise, filter, erode, split into height layers per tile) and the on-disk
// form of its result. Tiles are kept as tile-cache layers, so obstacles can later be cut into them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/nav/NavTypes.h"

namespace engine::navdetail {

// Part of every cache key: raise it whenever the bake's own constants or the file layout change.
inline constexpr int kFormatVersion = 2;
inline constexpr int kTileSizeCells = 128;
inline constexpr int kMaxLayersPerTile = 8;

struct BakedLayers {
    float bmin[3]{}, bmax[3]{};
    int tileSize = kTileSizeCells;
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<uint8_t>> tiles;  // tile-cache layer data, header first
};

bool BakeLayers(const NavGeometry& geometry, const NavBakeSettings& settings, int threads, BakedLayers& out,
                std::string& error);

std::vector<uint8_t> SerializeLayers(const BakedLayers& layers, uint64_t key,
                                     const NavBakeSettings& settings);
// Checks everything a damaged or foreign file could get wrong before any of it reaches Detour.
bool DeserializeLayers(std::string_view bytes, uint64_t key, const NavBakeSettings& settings,
                       BakedLayers& out, std::string& error);
// True when `data` is a whole, uncompressed layer of a tile inside the grid.
bool LayerLooksSound(const uint8_t* data, size_t size, const BakedLayers& grid);

}  // namespace engine::navdetail
