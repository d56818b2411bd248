#pragma once
// Builds a scene file's objects as the validator does: every object, component, reference and field
// rule, inside a creation batch that is abandoned, so no game code runs on the fuzzed data.

#include <string_view>

namespace engine {
class AssetLibrary;
}

namespace fuzz {

void BuildAndDiscard(engine::AssetLibrary& library, std::string_view sceneText);

}  // namespace fuzz
