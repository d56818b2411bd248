#pragma once
// A headless engine with the platform's services, a fresh data folder and settings of the test's own,
// a project-like container for the waiters, and an analytics recorder.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/Container.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "framework/core/loader/AbstractWaiter.h"
#include "framework/core/loader/CoreInstaller.h"
#include "privacy/common/PrivacyAnalytics.h"
#include "privacy/consent/Localization.h"
#include "services/att/TrackingAuthorizationSystem.h"
#include "services/nativepopup/PopupManager.h"
#include "support/EngineFixture.h"

namespace privacy_testing {

struct SentEvent {
    std::string name;
    Zemra::Privacy::EventParams params;
    bool trackDefaultParams = false;
};

class RecordingAnalytics final : public Zemra::Privacy::IPrivacyAnalytics {
public:
    void SendEvent(const std::string& name, const Zemra::Privacy::EventParams& params, bool track) override {
        sent.push_back({name, params, track});
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : sent)
            n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<SentEvent> sent;
};

using SettingValues = std::vector<std::pair<std::string, std::string>>;

class PrivacyTest : public testing_support::EngineTest {
protected:
    PrivacyTest() {
        engine::SetDataFolder(data.Path());
        engine::ReloadPrefs();
        services::nativepopup::PopupManager::Reset();
        services::att::TrackingAuthorizationSystem::Reset();
        Zemra::Privacy::Localization::Reset();
        Zemra::Core::CoreInstaller core;
        core.InstallBindings(container);
        container.Bind<Zemra::Privacy::IPrivacyAnalytics>().FromInstance(analytics);
    }
    void TearDown() override {
        platform.reset();
        EngineTest::TearDown();
        engine::SetGlobalSettings(engine::Settings());
        services::nativepopup::PopupManager::Reset();
        services::att::TrackingAuthorizationSystem::Reset();
    }

    // The settings of the run, and the platform made from them.
    void UsePlatform(const SettingValues& values = {}) {
        engine::Settings settings;
        for (const auto& [key, value] : values)
            settings.Set(key, value);
        engine::SetGlobalSettings(settings);
        platform.reset();
        platform = std::make_unique<engine::Platform>(Eng(), engine::GlobalSettings());
    }

    // Frames (the network runs in real time between them) until `done`, at most `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            if (platform)
                platform->GetHttp().WaitForActivity(2);
            Step();
        }
        return done();
    }

    // Runs a waiter's command to its end (or `maxFrames`); true when it completed.
    bool RunWaiter(Zemra::Core::AbstractWaiter& waiter, int maxFrames = 3000) {
        auto command = waiter.GetWaiter();
        if (!command)
            return false;
        command->Execute();
        return StepUntil([&] { return command->IsCompleted(); }, maxFrames);
    }

    // A fresh container under the test's own, as each run of the program has its own (a container keeps
    // the single instance of a class even after its binding is replaced).
    engine::di::Container& NewScope() {
        scopes.push_back(std::make_unique<engine::di::Container>(&container));
        return *scopes.back();
    }

    testing_support::TempFolder data;
    std::vector<std::unique_ptr<engine::di::Container>> scopes;
    std::unique_ptr<engine::Platform> platform;
    engine::di::Container container;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace privacy_testing
