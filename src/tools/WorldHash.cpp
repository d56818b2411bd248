#include "tools/WorldHash.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "flow/LevelController.h"
#include "humans/HumansController.h"
#include "titan/TitanController.h"

namespace tools {

namespace {

// FNV-1a, 64 bits: small, stable and the same on every build.
class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    void Text(std::string_view text) { Bytes(text.data(), text.size()); }
    void Int(int64_t value) { Bytes(&value, sizeof value); }
    // Millimetres: low bits that a build's arithmetic may round differently are left out.
    void Length(float metres) {
        Int(std::isfinite(metres) ? static_cast<int64_t>(std::llround(static_cast<double>(metres) * 1000))
                                  : -1);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Objects that only draw (a renderer, a light, particles) change nothing in play. Leaving them out keeps a
// recording valid when a template's looks are redrawn.
bool OnlyDraws(const engine::SceneObject& object) {
    if (object.Components().empty())
        return false;
    for (const auto& component : object.Components()) {
        if (!component->OnlyDraws())
            return false;
    }
    return true;
}

}  // namespace

uint64_t WorldStateHash(engine::Engine& engine) {
    Fnv fnv;
    fnv.Int(static_cast<int64_t>(engine.GetRandom().State()));
    for (engine::Scene* scene : engine.LoadedScenes()) {
        fnv.Text(scene->Name());
        for (const auto& root : scene->Roots()) {
            root->Walk(
                [&](engine::SceneObject& object) {
                    if (OnlyDraws(object))
                        return true;
                    fnv.Text(object.Name());
                    const engine::Vec3 p = object.Position();
                    fnv.Length(p.x);
                    fnv.Length(p.y);
                    fnv.Length(p.z);
                    return true;
                },
                false);
        }
    }
    if (const game::TitanController* titan = game::TitanController::Instance())
        fnv.Length(titan->CurrentHealth());
    if (const game::HumansController* humans = game::HumansController::Instance())
        fnv.Int(static_cast<int64_t>(humans->Humans().size()));
    if (const game::LevelController* level = game::LevelController::Instance()) {
        fnv.Int(level->CurrentLevel());
        fnv.Int(level->CurrentLocationId());
        fnv.Int(level->CurrentLocationLevel());
        fnv.Int(level->LocationHumanKilledCount());
        fnv.Int(level->LocationBuildingsDestroyedCount());
    }
    return fnv.Value();
}

}  // namespace tools
