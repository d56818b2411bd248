/*
 * Carries a request for referral details out to the platform and its answer back.
 * GetAttributionDetails makes sure a receiver exists, stores a fresh result and only then calls
 * the platform; the answer enters through OnMessage, and both platform callbacks end in Complete.
 * The stored result is static, so it does not matter which receiver instance gets the message.
 */
#include "analytics/attribution/InstallReffererBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "services/installreferrer/InstallReferrerPlatform.h"

namespace Zemra::Core::Analytics {

using services::installreferrer::InstallReferrerPlatform;

void InstallReffererBridge::OnCreate() {
    // The name is forced because EnsureReceiver looks the object up by it. Detaching the object
    // keeps it from depending on a parent when it is kept across scene loads.
    Object()->SetName(OBJECT_NAME);
    Object()->SetParent(nullptr);
    Object()->GetEngine().DontDestroyOnLoad(Object());
}

void InstallReffererBridge::EnsureReceiver() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::log::Error("InstallReffererBridge: no engine; the bridge's answer has nowhere to go");
        return;
    }
    engine::SceneObject* object = engine->FindObject(OBJECT_NAME);
    if (object && object->GetComponent<InstallReffererBridge>())
        return;
    engine->CreateObject(OBJECT_NAME, nullptr, &engine->PersistentScene())
        ->AddComponent<InstallReffererBridge>();
}

engine::Single<std::string> InstallReffererBridge::GetAttributionDetails() {
    EnsureReceiver();
    // Stored before the platform is called, so an answer given at once still finds it. The copy
    // returned must share its state with the stored one, since Complete touches only the latter.
    s_completionSource = engine::Single<std::string>();
    engine::Single<std::string> result = *s_completionSource;
    s_activityContext = "com.unity3d.player.UnityPlayerActivity";
    InstallReferrerPlatform& bridge = InstallReferrerPlatform::Instance();
    bridge.SetContext(s_activityContext);
    bridge.GetAttributionDetails();
    return result;
}

void InstallReffererBridge::Complete(std::string_view message) {
    if (!s_completionSource) {
        engine::log::Warning("InstallReffererBridge: an answer came with no request pending; ignored");
        return;
    }
    if (s_completionSource->IsDone()) {
        engine::log::Warning(
            "InstallReffererBridge: the bridge answered a request twice; the second answer is ignored");
        return;
    }
    // An empty message completes the request like any other. The finished result stays stored,
    // which is how a second answer is told from one that nobody asked for.
    s_completionSource->Complete(std::string(message));
}

void InstallReffererBridge::AndroidCallback(std::string_view message) {
    Complete(message);
}

void InstallReffererBridge::IosCallback(std::string_view message) {
    Complete(message);
}

void InstallReffererBridge::OnMessage(std::string_view method, std::string_view text) {
    if (method == "AndroidCallback") {
        AndroidCallback(text);
    } else if (method == "IosCallback") {
        IosCallback(text);
    } else {
        engine::log::Warning("InstallReffererBridge: unknown message method; ignored");
    }
}

}  // namespace Zemra::Core::Analytics
