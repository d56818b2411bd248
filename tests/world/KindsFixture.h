#pragma once
// The world's kinds on their own: the object model's layers, every class a kind's template names, the
// real assets folder (plus in-memory files a test adds), a wide static ground at height 0 and the
// recording Titan.

#include <memory>
#include <string>

#include "WorldFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"

namespace world_testing {

class KindsTest : public WorldTest {
protected:
    KindsTest();
    void TearDown() override;

    // The template's root component of type T, `position` its root's place.
    template <typename T>
    T* Place(const std::string& templatePath, const engine::Vec3& position) {
        engine::SceneObject* o = PlaceObject(templatePath, position);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::SceneObject* PlaceObject(const std::string& templatePath, const engine::Vec3& position);

    std::unique_ptr<engine::AssetLibrary> library;
    engine::SceneObject* ground = nullptr;
};

}  // namespace world_testing
