#pragma once
// A second placement of a UI element for screens wider than tall: the authored rectangle holds in
// portrait, these values in landscape (1280 x 720 leaves 720 canvas units of height, so a portrait column
// is laid out side by side instead). Checked every frame, so turning or resizing the window follows.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace game {

class LandscapeLayout : public engine::Behaviour {
    TITAN_CLASS(LandscapeLayout)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_anchorMin", _landscape.anchorMin);
        f.Field("_anchorMax", _landscape.anchorMax);
        f.Field("_pivot", _landscape.pivot);
        f.Field("_anchoredPosition", _landscape.position);
        f.Field("_sizeDelta", _landscape.size);
        f.Field("_scale", _landscape.scale);
    }

protected:
    void OnCreate() override;
    void OnEnable() override { Apply(true); }
    void OnLateUpdate() override { Apply(false); }

private:
    struct Placement {
        engine::Vec2 anchorMin{0.5f};
        engine::Vec2 anchorMax{0.5f};
        engine::Vec2 pivot{0.5f};
        engine::Vec2 position{0};
        engine::Vec2 size{100, 100};
        float scale = 1;
    };
    void Apply(bool always);

    Placement _portrait;
    Placement _landscape;
    int _applied = -1;  // 0 portrait, 1 landscape
};

}  // namespace game
