#pragma once
// A fingerprint of the world a replay checks: every active object of the loaded scenes (name, position to
// the millimetre), the random source's state, the Titan's health and the level's counters. Two runs
// that agree on it have the same settlement in the same places after the same dice.

#include <cstdint>

namespace engine {
class Engine;
}

namespace tools {

uint64_t WorldStateHash(engine::Engine& engine);

}  // namespace tools
