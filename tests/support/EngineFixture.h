#pragma once
// A headless engine for a test: fixed 1/60 s frames, simulated real time, a seeded random source and the
// log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

// The source folder: TITAN_SOURCE_DIR, which CTest sets, else the tree the test was built from. A test run
// by hand from anywhere finds the assets; when neither holds assets/project.json the program stops with a
// message that says so.
std::string SourceDir();
// Makes the source folder the working folder, for fixture paths such as "tests/fixtures/data/...".
void EnterSourceDir();

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    explicit EngineTest(engine::EngineOptions options);

    // The engine goes first, while the test's own members that hooks may still touch are alive.
    void TearDown() override { engine_.reset(); }

    engine::Engine& Eng() { return *engine_; }
    engine::Scene& MainScene() { return *scene_; }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return engine_->CreateObject(name, parent, parent ? nullptr : scene_);
    }
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    // Frames until `seconds` of game time have passed.
    void StepSeconds(double seconds);

    engine::LogCapture logs_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

// Appends hook names to a shared journal: "<tag>.OnCreate", ...
class HookRecorder : public engine::Behaviour {
    TITAN_CLASS(HookRecorder)
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Note(const std::string& hook) {
        if (journal)
            journal->push_back(tag + "." + hook);
    }

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace testing_support
