#pragma once
// The first-person camera rig: remembers where the rig root and the camera stood when the level started
// (the Titan's moves bring them back there), resets the rig, forwards the idle sway to the Titan's body,
// shakes the camera through its stress receiver, and follows the player's sound setting.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class TitanBody;
class StressReceiver;

class CameraController : public SceneSingleton<CameraController> {
    TITAN_CLASS(CameraController)
public:
    void Fields(engine::FieldVisitor& f) override;

    // Sets the receiver's angular maximum (and the others only when given), then adds `stress`.
    void InduceStressToCamera(const engine::Vec3& maximumAngularShake, float stress,
                              std::optional<engine::Vec3> maximumTranslationShake = std::nullopt,
                              std::optional<float> traumaExponent = std::nullopt);
    void StartIdleShake();
    void StopIdleShake();
    // The camera, then the rig root, back to local position zero and identity rotation.
    void ResetTitanTransform();
    engine::SceneObject* GetCameraTransform() const { return _mainCamera.Get(); }
    engine::SceneObject* GetRootCameraTransform() const;
    engine::SceneObject* GetSpearTargetTransform() const { return _spearTragetTransform.Get(); }
    engine::SceneObject* GetArrowTargetTransform() const { return _arrowTargetTransform.Get(); }
    StressReceiver* GetStressReceiver() const { return _stressReceiver.Get(); }
    void EnableSound(bool enabled);

    // Recorded when the controller starts.
    const engine::Vec3& InitialCameraRootPosition() const { return _initialCameraRootPosition; }
    void SetInitialCameraRootPosition(const engine::Vec3& v) { _initialCameraRootPosition = v; }
    const engine::Quat& InitialCameraRootRotation() const { return _initialCameraRootRotation; }
    void SetInitialCameraRootRotation(const engine::Quat& q) { _initialCameraRootRotation = q; }
    const engine::Vec3& InitialCameraPosition() const { return _initialCameraPosition; }
    void SetInitialCameraPosition(const engine::Vec3& v) { _initialCameraPosition = v; }
    const engine::Quat& InitialCameraRotation() const { return _initialCameraRotation; }
    void SetInitialCameraRotation(const engine::Quat& q) { _initialCameraRotation = q; }
    const engine::Vec3& InitialCameraTransformUp() const { return _initialCameraTransformUp; }
    void SetInitialCameraTransformUp(const engine::Vec3& v) { _initialCameraTransformUp = v; }
    const engine::Vec3& InitialCameraTransformFwd() const { return _initialCameraTransformFwd; }
    void SetInitialCameraTransformFwd(const engine::Vec3& v) { _initialCameraTransformFwd = v; }

    // Reads the rig's present pose as its initial one (done when the controller starts).
    void RecordInitialValues();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Handle<engine::SceneObject> _mainCamera;
    engine::Handle<TitanBody> _titanBody;
    engine::Handle<engine::SceneObject> _spearTragetTransform;
    engine::Handle<engine::SceneObject> _arrowTargetTransform;
    engine::Handle<StressReceiver> _stressReceiver;
    bool _hasAudioListener = false;

    engine::Vec3 _initialCameraRootPosition{0};
    engine::Quat _initialCameraRootRotation{1, 0, 0, 0};
    engine::Vec3 _initialCameraPosition{0};
    engine::Quat _initialCameraRotation{1, 0, 0, 0};
    engine::Vec3 _initialCameraTransformUp{0, 1, 0};
    engine::Vec3 _initialCameraTransformFwd{0, 0, 1};
    engine::ScopedConnection _soundChanged;
};

}  // namespace game
