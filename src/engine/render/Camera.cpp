/*
 * Turns a camera component's field of view, clip planes and object pose into matrices and into
 * conversions between screen pixels and world space. ScreenPointToRay() and WorldToScreenPoint()
 * do without the projection matrix and use the tangent of half the view angle, so they agree with
 * ProjectionMatrix() only while the three clamp that angle alike. PixelSize() supplies the aspect
 * to them, and Main() chooses the camera that the picture is drawn from.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Camera::Fields(FieldVisitor& f) {
    f.Field("fieldOfView", _fieldOfView);
    f.Field("nearClipPlane", _nearClipPlane);
    f.Field("farClipPlane", _farClipPlane);
    f.Field("backgroundColor", _backgroundColor);
    f.Field("depth", _depth);
}

Camera* Camera::Main(const Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled())
            continue;
        if (!best || c->_depth < best->_depth)
            best = c;
    }
    return best;
}

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    return engine ? Main(*engine) : nullptr;
}

Vec2 Camera::PixelSize() const {
    const SceneObject* o = Object();
    const ScreenState& screen = o ? o->GetEngine().GetScreen() : Engine::Current().GetScreen();
    // At least 1 x 1, so Aspect() and the conversions do not divide by zero when the screen
    // reports a size of 0.
    return Vec2(std::max(1, screen.width), std::max(1, screen.height));
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    // The view space is the camera's own frame without scale: x right, y up, z forward (left-handed).
    const SceneObject* o = Object();
    if (!o)
        return Mat4(1);
    Mat4 world = glm::translate(Mat4(1), o->Position()) * glm::mat4_cast(o->Rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(1e-4f, _nearClipPlane);
    // Keeps the far plane beyond the near one: with near 0.3 and far 0.1 the far plane becomes
    // 0.3003, so the depth range is not empty.
    const float farPlane = std::max(nearPlane * 1.001f, _farClipPlane);
    const float fov = std::clamp(_fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad;
    return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
}

math::Ray Camera::ScreenPointToRay(const Vec3& pixel) const {
    const Vec2 size = PixelSize();
    const float ndcX = 2 * pixel.x / size.x - 1;
    const float ndcY = 2 * pixel.y / size.y - 1;
    // Through the camera's frame directly: no inverse of the projection, so the ray stays exact.
    const float tanHalf = std::tan(std::clamp(_fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad * 0.5f);
    // At depth 1 the picture reaches tanHalf upwards and tanHalf * Aspect() sideways. With 60
    // degrees and a 200 x 100 screen, pixel (200, 50) gives ndc (1, 0) and local (1.155, 0, 1).
    const Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1};
    math::Ray ray;
    if (const SceneObject* o = Object()) {
        ray.origin = o->Position();
        ray.direction = glm::normalize(o->Rotation() * local);
    } else {
        ray.direction = glm::normalize(local);
    }
    return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec2 size = PixelSize();
    const float tanHalf = std::tan(std::clamp(_fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad * 0.5f);
    const float depth = view.z;
    // A point on the camera plane has no pixel; keep the division finite.
    const float d = std::abs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
    const float ndcX = view.x / (d * tanHalf * Aspect());
    const float ndcY = view.y / (d * tanHalf);
    return Vec3((ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, depth);
}

}  // namespace engine
