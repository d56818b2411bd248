#pragma once
// A decal: a flat mark (a ground crack, a scorch) laid on the surface under its object, in the object's
// local XZ plane, drawn over what is there with its own alpha. Each decal carries its own material
// values, so decals made from one template fade independently. With a lifetime it fades out over its
// last `_fadeTime` seconds and then destroys its object; without one it stays until someone removes it.

#include <string_view>

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {

enum class DecalPattern { Crack, Disc };

template <>
struct EnumInfo<DecalPattern> {
    static constexpr std::string_view kName = "DecalPattern";
    static constexpr EnumEntry kEntries[] = {{"Crack", 0}, {"Disc", 1}};
};

class Decal : public Behaviour {
    TITAN_CLASS(Decal)
public:
    bool OnlyDraws() const override { return true; }
    Vec2 _size{2, 2};  // metres along the object's local X and Z
    Color _color{0.12f, 0.1f, 0.08f, 1};
    float _alpha = 1;     // the material's "_Alpha"
    float _lifetime = 0;  // seconds; 0 keeps the decal until removed
    float _fadeTime = 1;  // seconds at the end of the lifetime over which it fades out
    DecalPattern _pattern = DecalPattern::Crack;

    void Fields(FieldVisitor& f) override;

    void SetAlpha(float alpha) { _alpha = math::Clamp01(alpha); }
    float Alpha() const { return _alpha; }
    // Material properties by name; only "_Alpha" exists. False for an unknown name.
    bool SetFloat(std::string_view property, float value);

    float Age() const { return age_; }
    // The alpha drawn now: the material's alpha times the lifetime's fade.
    float VisibleAlpha() const;
    // Advances the age by `dt`; at the end of a lifetime the object is destroyed.
    void Advance(float dt);

protected:
    void OnUpdate() override;

private:
    float age_ = 0;
    bool expired_ = false;
};

}  // namespace engine
