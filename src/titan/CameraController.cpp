/*
 * Holds handles to the camera and the Titan's body and passes calls on to them, doing nothing
 * where a handle is empty. OnStart finds the stress receiver on the camera, records the starting
 * pose and then applies the sound setting, so a shake asked for before that is dropped. Later
 * sound changes arrive through a subscription that lasts from OnEnable to OnDisable.
 */
#include "titan/CameraController.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/AudioListener.h"
#include "flow/PlayerController.h"
#include "titan/StressReceiver.h"
#include "titan/TitanBody.h"

namespace game {

void CameraController::Fields(engine::FieldVisitor& f) {
    f.Field("_mainCamera", _mainCamera);
    f.Field("_titanBody", _titanBody);
    f.Field("_spearTragetTransform", _spearTragetTransform);
    f.Field("_arrowTargetTransform", _arrowTargetTransform);
}

// The rig root is the object the TitanBody sits on, not a field of its own, so it is null whenever
// _titanBody is empty.
engine::SceneObject* CameraController::GetRootCameraTransform() const {
    TitanBody* body = _titanBody.Get();
    return body ? body->Object() : nullptr;
}

void CameraController::OnEnable() {
    _soundChanged = PlayerController::OnSoundStateChanged.Subscribe([this](bool on) { EnableSound(on); });
}

void CameraController::OnDisable() {
    _soundChanged.Disconnect();
}

void CameraController::OnStart() {
    if (engine::SceneObject* camera = _mainCamera.Get()) {
        _stressReceiver.Reset(camera->GetComponent<StressReceiver>());
        _hasAudioListener = camera->GetComponent<engine::AudioListener>() != nullptr;
    }
    RecordInitialValues();
    // With no player controller present the sound is switched on.
    const PlayerController* player = PlayerController::Instance();
    EnableSound(player ? player->SoundOn() : true);
}

// Takes world values, which the moves in TitanCameraMoves need because they run in world space. A
// missing root or camera leaves its own values as they were.
void CameraController::RecordInitialValues() {
    if (engine::SceneObject* root = GetRootCameraTransform()) {
        _initialCameraRootPosition = root->Position();
        _initialCameraRootRotation = root->Rotation();
    }
    if (engine::SceneObject* camera = _mainCamera.Get()) {
        _initialCameraPosition = camera->Position();
        _initialCameraRotation = camera->Rotation();
        _initialCameraTransformUp = camera->Up();
        _initialCameraTransformFwd = camera->Forward();
    }
}

// What is set here stays on the receiver after the shake, so a call that leaves out the optional
// arguments shakes with whatever an earlier call or the data put there.
void CameraController::InduceStressToCamera(const engine::Vec3& maximumAngularShake, float stress,
                                            std::optional<engine::Vec3> maximumTranslationShake,
                                            std::optional<float> traumaExponent) {
    StressReceiver* receiver = _stressReceiver.Get();
    if (!receiver)
        return;
    receiver->MaximumAngularShake = maximumAngularShake;
    if (maximumTranslationShake)
        receiver->MaximumTranslationShake = *maximumTranslationShake;
    if (traumaExponent)
        receiver->TraumaExponent = *traumaExponent;
    receiver->InduceStress(stress);
}

void CameraController::StartIdleShake() {
    if (TitanBody* body = _titanBody.Get())
        body->StartIdleShake();
}

void CameraController::StopIdleShake() {
    if (TitanBody* body = _titanBody.Get())
        body->StopIdleShake();
}

// The receiver's step has to come last: ForgetOffsets reads the camera's local pose as the new
// rest pose, and before the writes it would store the old one.
void CameraController::ResetTitanTransform() {
    if (engine::SceneObject* camera = _mainCamera.Get()) {
        camera->SetLocalPosition(engine::Vec3(0));
        camera->SetLocalRotation(engine::math::Identity());
    }
    if (engine::SceneObject* root = GetRootCameraTransform()) {
        root->SetLocalPosition(engine::Vec3(0));
        root->SetLocalRotation(engine::math::Identity());
    }
    // A shake in progress goes on around the reset pose instead of carrying its old offsets into it.
    if (StressReceiver* receiver = _stressReceiver.Get())
        receiver->ForgetOffsets();
}

void CameraController::EnableSound(bool enabled) {
    engine::AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
}

}  // namespace game
