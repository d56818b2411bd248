// The hook sequences of the engine contract: a loaded scene, an added component, an instantiated
// template, a deactivated subtree and a destroyed object.

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::HookRecorder;
using Journal = std::vector<std::string>;

namespace {

// Adds a recorder to its own object in the middle of the update pass, once only, to show when a
// component born there gets its first hooks.
struct Spawner : Behaviour {
    TITAN_CLASS(Spawner)
    Journal* journal = nullptr;
    bool spawned = false;
    void OnUpdate() override {
        if (spawned)
            return;
        spawned = true;
        auto r = std::make_shared<HookRecorder>();
        r->journal = journal;
        r->tag = "New";
        Object()->AddComponent(r);
    }
};

struct Watcher : Behaviour {
    TITAN_CLASS(Watcher)
    std::vector<std::string> seen;
    void OnPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnQuit() override { seen.push_back("quit"); }
};

class LifecycleTest : public EngineTest {
protected:
    // The journal and tag are set before AddComponent, because outside a batch that call runs
    // OnCreate and OnEnable at once. The raw pointer stays valid after the local share is gone,
    // since the object keeps its own until the component is destroyed.
    HookRecorder* Record(SceneObject* o, const std::string& tag) {
        auto r = std::make_shared<HookRecorder>();
        r->journal = &journal;
        r->tag = tag;
        o->AddComponent(r);
        return r.get();
    }
    // Drops per-frame hooks so sequences stay readable.
    Journal Lifecycle() const {
        Journal out;
        for (const auto& e : journal) {
            // Matches OnUpdate, OnLateUpdate and OnFixedUpdate alike, as all three names contain
            // the word.
            if (e.find("Update") == std::string::npos)
                out.push_back(e);
        }
        return out;
    }
    Journal journal;
};

TEST_F(LifecycleTest, BatchRunsAllCreatesThenEnablesOfActiveOnesThenStartsBeforeFirstUpdate) {
    {
        // While the batch is open, objects and components are built but their hooks are held back;
        // Commit then runs them in passes over everything built.
        Engine::CreationBatch batch(Eng());
        SceneObject* a = Make("A");
        SceneObject* b = Make("B", a);
        SceneObject* c = Make("C");
        // C is created with the others but is neither enabled nor started, because its object is
        // inactive when the batch commits.
        c->SetActive(false);
        Record(a, "A");
        Record(b, "B");
        Record(c, "C");
        EXPECT_TRUE(journal.empty()) << "no hook may run before the batch commits";
        batch.Commit();
    }
    EXPECT_EQ(journal, (Journal{"A.OnCreate", "B.OnCreate", "C.OnCreate", "A.OnEnable", "B.OnEnable"}));
    journal.clear();
    // No OnFixedUpdate is expected: a first frame of 1/60 s is shorter than the 0.02 s fixed step.
    Step();
    EXPECT_EQ(journal, (Journal{"A.OnStart", "B.OnStart", "A.OnUpdate", "B.OnUpdate", "A.OnLateUpdate",
                                "B.OnLateUpdate"}));
}

TEST_F(LifecycleTest, AddedComponentRunsCreateAndEnableAtOnce) {
    SceneObject* a = Make("A");
    Record(a, "A");
    EXPECT_EQ(journal, (Journal{"A.OnCreate", "A.OnEnable"}));
    SceneObject* off = Make("Off");
    // OnCreate does not depend on activity, OnEnable does, so the latter is made up when the
    // object is switched on.
    off->SetActive(false);
    Record(off, "Off");
    EXPECT_EQ(journal.back(), "Off.OnCreate");
    off->SetActive(true);
    EXPECT_EQ(journal.back(), "Off.OnEnable");
}

TEST_F(LifecycleTest, DeactivatingASubtreeDisablesEveryActiveComponentAndReactivatingEnablesThem) {
    SceneObject* root = Make("Root");
    SceneObject* child = Make("Child", root);
    SceneObject* offChild = Make("OffChild", root);
    // This child is inactive on its own account. Switching the root off and on must therefore give
    // its recorder neither OnDisable nor OnEnable.
    offChild->SetActive(false);
    Record(root, "R");
    Record(child, "C");
    Record(offChild, "O");
    Step();
    journal.clear();

    root->SetActive(false);
    EXPECT_EQ(Lifecycle(), (Journal{"R.OnDisable", "C.OnDisable"}));
    Step();
    EXPECT_EQ(Lifecycle(), (Journal{"R.OnDisable", "C.OnDisable"})) << "no updates while inactive";
    journal.clear();
    root->SetActive(true);
    EXPECT_EQ(Lifecycle(), (Journal{"R.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndOnStartWaitsForItsFirstEnable) {
    SceneObject* a = Make("A");
    HookRecorder* r = Record(a, "A");
    // Disabling comes before the first frame, so OnStart has not run yet. It is not lost but stays
    // due until the first frame in which the component is enabled.
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(journal, (Journal{"A.OnCreate", "A.OnEnable", "A.OnDisable"}));
    journal.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Lifecycle(), (Journal{"A.OnEnable", "A.OnStart"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHarmlessTwice) {
    SceneObject* a = Make("A");
    SceneObject* child = Make("Child", a);
    Record(a, "A");
    Record(child, "C");
    Step();
    journal.clear();
    Handle<SceneObject> handle(a);

    Eng().Destroy(a);
    // The second request for the same object must not lead to a second round of hooks.
    Eng().Destroy(a);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_FALSE(handle);
    // The whole subtree is disabled before any part of it is destroyed, parents first in both
    // passes, so OnDestroy never runs while another component of the subtree is still enabled.
    EXPECT_EQ(Lifecycle(), (Journal{"A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(MainScene().Roots().size(), 0u);
    // Peek still returns the destroyed object, which the handle keeps in memory. Destroying it
    // again leaves the count at the four hooks from before.
    Eng().Destroy(handle.Peek());
    Step();
    EXPECT_EQ(Lifecycle().size(), 4u);
}

TEST_F(LifecycleTest, DelayedDestroyHappensAtTheFirstFrameEndPastTheDelay) {
    SceneObject* a = Make("A");
    Handle<SceneObject> handle(a);
    Eng().Destroy(a, 0.5);
    // 29 frames make 0.483 s, still short of the delay.
    Step(29);
    EXPECT_TRUE(handle);
    Step(1);
    EXPECT_FALSE(handle) << "frame 30 ends at exactly 0.5 s";
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* a = Make("A");
    HookRecorder* r = Record(a, "A");
    Step();
    journal.clear();
    // Component destruction is deferred to the frame's end like that of an object, so a Step is
    // needed before the checks.
    Eng().Destroy(r);
    Step();
    EXPECT_EQ(Lifecycle(), (Journal{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(a->GetComponent<HookRecorder>(), nullptr);
    EXPECT_FALSE(a->IsDestroyed());
}

TEST_F(LifecycleTest, AbandonedBatchRunsNoHookAndLeavesNothing) {
    Engine::CreationBatch batch(Eng());
    SceneObject* a = Make("A");
    Record(a, "A");
    Handle<SceneObject> handle(a);
    // Nothing was ever created as far as the hooks are concerned, so the objects go without
    // OnDisable or OnDestroy, and handles to them read null.
    batch.Abandon();
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(MainScene().Roots().empty());
}

TEST_F(LifecycleTest, AbandoningAnInnerBatchKeepsWhatTheOuterOneBuilt) {
    Engine::CreationBatch outer(Eng());
    SceneObject* kept = Make("Kept");
    Record(kept, "Kept");
    {
        // Batches nest: the inner one answers only for what was built since it was opened, and
        // Kept, built before, stays with the outer batch and gets its hooks at that commit.
        Engine::CreationBatch inner(Eng());
        Record(Make("Dropped"), "Dropped");
        inner.Abandon();
    }
    outer.Commit();
    EXPECT_EQ(journal, (Journal{"Kept.OnCreate", "Kept.OnEnable"}));
    EXPECT_EQ(MainScene().Roots().size(), 1u);
    EXPECT_FALSE(kept->IsDestroyed());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringAnUpdateStartNextFrame) {
    // Setting the journal after AddComponent is fine here, because Spawner first reads it in
    // OnUpdate.
    Make("S")->AddComponent<Spawner>()->journal = &journal;
    Step();
    // New does not even get the OnLateUpdate of the frame it was added in. In the next frame
    // OnStart comes first, ahead of the fixed step that falls due at 0.033 s.
    EXPECT_EQ(journal, (Journal{"New.OnCreate", "New.OnEnable"}))
        << "a component enabled during this frame's updates is not started yet";
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"New.OnStart", "New.OnFixedUpdate", "New.OnUpdate", "New.OnLateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryLiveComponent) {
    auto* w = Make("W")->AddComponent<Watcher>();
    Eng().SetPaused(true);
    // Repeating the current state reports nothing; only a change reaches the components. Likewise
    // a second Quit sends no second OnQuit.
    Eng().SetPaused(true);
    Eng().SetPaused(false);
    Eng().Quit();
    Eng().Quit();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(Eng().QuitRequested());
}

}  // namespace
