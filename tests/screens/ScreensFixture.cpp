#include "ScreensFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "flow/Saves.h"
#include "screens/GUIManager.h"
#include "titan/TitanController.h"

namespace screens_testing {

using nlohmann::json;

// Runs the success callback on the spot, so its effects can be checked right after the call. A
// request stays in the list once settled, which keeps the indexes of later ones stable.
void FakeAds::Grant(size_t i) {
    ASSERT_LT(i, rewarded.size());
    if (rewarded[i].onFinishedSuccess)
        rewarded[i].onFinishedSuccess();
}

void FakeAds::Fail(size_t i) {
    ASSERT_LT(i, rewarded.size());
    if (rewarded[i].onError)
        rewarded[i].onError("-1");
}

size_t FakeAnalytics::Count(const std::string& name) const {
    size_t n = 0;
    for (const Sent& e : events)
        n += e.name == name;
    return n;
}

// Searches from the newest event back. The reference points into `events`, so it must not be used
// after another event is sent, which may move the vector's storage.
const FakeAnalytics::Sent& FakeAnalytics::Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->name == name)
            return *it;
    }
    ADD_FAILURE() << "no event " << name;
    // Static, so that the reference returned after a failed search stays valid. The failure is
    // already recorded by then.
    static const Sent none;
    return none;
}

const game::AnalyticsValue* Param(const FakeAnalytics::Sent& event, const std::string& key) {
    for (const game::AnalyticsParam& p : event.params) {
        if (p.key == key)
            return &p.value;
    }
    return nullptr;
}

// Classes have to be registered before BuildGame can create components by their class names. The
// settings are checked with EXPECT because gtest's ASSERT macros can't be used in a constructor.
ScreensTest::ScreensTest() {
    app::RegisterAllClasses(engine::ClassRegistry::Global());
    const std::string assets = testing_support::SourceDir() + "/assets";
    EXPECT_TRUE(engine::LoadProjectSettings(assets + "/project.json", Eng().MutableProject()));
    library = std::make_unique<engine::AssetLibrary>(assets);
    game::FlowServices::SetAds(&ads);
    game::FlowServices::SetAnalytics(&analytics);
}

// The base class tears down first, so the asset library is still there while that runs.
void ScreensTest::TearDown() {
    FlowTest::TearDown();
    library.reset();
}

void ScreensTest::BuildGame(const Game& setup) {
    game::PlayerSettings wallet{setup.coins, setup.soundOn, setup.hapticOn};
    game::Saves::Save(game::PlayerController::PLAYER_STORAGE_NAME, wallet);

    std::ifstream file(testing_support::SourceDir() + "/assets/scenes/Game.json");
    std::stringstream text;
    text << file.rdbuf();
    const json game = json::parse(text.str());
    json objects = json::array();
    for (const json& object : game["objects"]) {
        const std::string name = object.value("name", "");
        if (name == "Controllers") {
            // The controllers that outlive levels, without those that start the flow and load scenes, and
            // without the analytics front: the test's recorder stands in for it.
            json kept = object;
            // Copies the object with all its other fields and empties only the component list,
            // which is then refilled with the classes not named below, in their original order.
            kept["components"] = json::array();
            for (const json& c : object["components"]) {
                const std::string cls = c["class"];
                if (cls != "ApplicationManager" && cls != "ApplicationController" &&
                    cls != "SceneManagerController" && cls != "RemotesController" &&
                    cls != "GameAnalyticsController")
                    kept["components"].push_back(c);
            }
            objects.push_back(kept);
        } else if (name == "Screens" || name == "HealFX" || (setup.splash && name == "Splash")) {
            objects.push_back(object);
        }
    }
    // These two objects are not taken from the scene file: each has a single component and nothing
    // around it.
    objects.push_back({{"name", "Titan"}, {"components", {{{"class", "TitanController"}}}}});
    objects.push_back({{"name", "Level"}, {"components", {{{"class", "GameController"}}}}});
    if (setup.humans)
        objects.push_back({{"name", "Humans"}, {"components", {{{"class", "HumansController"}}}}});
    engine::DataErrors errors;
    ASSERT_TRUE(engine::BuildSceneFromText(Eng(), *library, json{{"objects", objects}}.dump(), "ScreensTest",
                                           MainScene(), errors))
        << errors.Size();
    // Only root objects are looked at, by name. The pointers are borrowed from the scene, which
    // owns the objects.
    for (const auto& r : MainScene().Roots()) {
        if (r->Name() == "Screens")
            root_ = r.get();
        if (r->Name() == "Titan")
            titan = r->GetComponent<game::TitanController>();
        if (r->Name() == "Level")
            level = r->GetComponent<game::GameController>();
    }
    ASSERT_NE(root_, nullptr);
    // Possible only now, because the level controller's instance comes with the scene built above.
    // With 0 the level from the saves stands.
    if (setup.startLevel > 0)
        game::LevelController::Instance()->SetStartLevel(setup.startLevel);
    Step();
}

game::GUIManager& ScreensTest::Screens() {
    return *root_->GetComponent<game::GUIManager>();
}

engine::SceneObject* ScreensTest::Named(const std::string& name) const {
    // A shown one first: several screens have a "RewardButton".
    for (bool includeHidden : {false, true}) {
        engine::SceneObject* found = nullptr;
        root_->Walk(
            [&](engine::SceneObject& o) {
                // The `!found` test keeps the first match in walk order.
                if (!found && o.Name() == name)
                    found = &o;
                return !found;
            },
            includeHidden);
        if (found)
            return found;
    }
    return nullptr;
}

engine::ui::Button& ScreensTest::ButtonNamed(const std::string& name) const {
    engine::SceneObject* o = Named(name);
    EXPECT_NE(o, nullptr) << name;
    auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    EXPECT_NE(button, nullptr) << name;
    return *button;
}

// Each ASSERT returns from this function before the next line uses the pointer, and the name in
// the message tells which tap went wrong.
void ScreensTest::TapNamed(const std::string& name) {
    engine::SceneObject* o = Named(name);
    ASSERT_NE(o, nullptr) << name;
    auto* rect = o->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    ASSERT_TRUE(engine::ui::TestInput::TapCenter(Eng(), *rect)) << name;
}

// Named falls back to hidden objects, so finding one is not enough and its visibility is checked
// again here.
bool ScreensTest::Shown(const std::string& name) const {
    const engine::SceneObject* o = Named(name);
    return o && o->ActiveInHierarchy();
}

// Takes a full path because names such as "Level" or "Price" can occur in several places. A
// missing object or text fails the test and gives an empty string, so the caller can go on.
std::string ScreensTest::TextOf(const std::string& path) const {
    const engine::SceneObject* o = root_->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    const auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    return text ? text->GetText() : "";
}

}  // namespace screens_testing
