#pragma once
// A perspective camera looking along its object's forward (+Z), +Y up, +X to the right of the picture.
// Screen positions are pixels from the bottom-left corner of the screen (Engine::GetScreen()), the same
// convention as pointer events, so a tap's position goes straight into ScreenPointToRay.

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

class Camera : public Behaviour {
    TITAN_CLASS(Camera)
public:
    float _fieldOfView = 60;  // vertical, degrees
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    Color _backgroundColor{0.53f, 0.72f, 0.90f, 1};
    int _depth = 0;  // among several enabled cameras, the lowest depth is the main one

    void Fields(FieldVisitor& f) override;

    // The enabled camera on an active object of a loaded scene with the lowest depth (the first one
    // found among equals), or null.
    static Camera* Main();
    static Camera* Main(const Engine& engine);

    // Screen size in pixels this camera projects onto.
    Vec2 PixelSize() const;
    float Aspect() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // A ray from the camera's position through `pixel` (x, y from the bottom-left; z ignored), unit
    // direction. The screen's centre gives the camera's forward.
    math::Ray ScreenPointToRay(const Vec3& pixel) const;
    math::Ray ScreenPointToRay(const Vec2& pixel) const { return ScreenPointToRay(Vec3(pixel, 0)); }
    // Pixel position (bottom-left origin) of a world point; z is its distance in front of the camera
    // along the forward axis (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
};

}  // namespace engine
