/*
 * Builds the stage for the panel tests: a full project context with the framework's installers, a
 * few JSON panels and a UI manager to show them. The constructor registers classes, adds files,
 * extends the catalog and only then installs the context, since installing reads all of these. Two
 * static source pointers link the fixture to the panels it never creates itself, so TearDown has
 * to clear them. Tests then drive the panels frame by frame through the stepping helpers.
 */
#include "PanelFixture.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/ui/Registration.h"
#include "framework/core/Registration.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/ui/Registration.h"

namespace framework_ui_testing {

using namespace Zemra::Core;

// The base is set up first. The counter then goes up by one for each value sent while this
// subscription lives, so a test can see whether it was kept, doubled or dropped.
void TestPanel::Initialize(UI::UIPanelDataPtr data) {
    UIPanel::Initialize(std::move(data));
    if (s_initSource)
        Subscribe(*s_initSource, [this](int) { ++initValues; });
}

// Subscribes on each call, after the base has begun to show the panel. If subscriptions from an
// earlier show were still alive, one value would be counted more than once.
void TestPanel::ShowPanel(bool instant) {
    UIPanel::ShowPanel(instant);
    if (s_showSource)
        Subscribe(*s_showSource, [this](int) { ++showValues; });
}

PanelTest::PanelTest() {
    auto& registry = engine::ClassRegistry::Global();
    engine::RegisterAnimClasses(registry);
    engine::RegisterUiClasses(registry);
    RegisterFrameworkCoreClasses(registry);
    UI::RegisterFrameworkUiClasses(registry);
    registry.RegisterComponent<TestPanel>({UI::UIPanel::kClassName});
    // Panels are created from JSON and cannot be given arguments, so they find the fixture's
    // sources through these statics.
    TestPanel::s_initSource = &initSource;
    TestPanel::s_showSource = &showSource;

    // Shared by the children A and B, so both animators use the same controller.
    const std::string part =
        R"({"class": "RectTransform"}, {"class": "Animator", "fields": {"controller": "UIPanel"}})";
    // Layer order 3 here against the class default in PlainLow gives two panels that differ only
    // in their layer.
    assets.AddFile(
        "templates/test/Plain.json",
        R"({"name": "Plain", "components": [{"class": "RectTransform"}, {"class": "TestPanel", "fields": {"m_layerOrder": 3}}]})");
    assets.AddFile(
        "templates/test/PlainLow.json",
        R"({"name": "PlainLow", "components": [{"class": "RectTransform"}, {"class": "TestPanel"}]})");
    // A starts without a configured delay and B after 0.3, so the panel's parts do not move in
    // step.
    assets.AddFile(
        "templates/test/Animated.json",
        R"({"name": "Animated", "components": [{"class": "RectTransform"}, {"class": "TestPanel", "fields": {
                         "m_animators": [{"m_animator": "A"}, {"m_animator": "B", "m_showConfig": {"m_delay": 0.3}}]}}],
                       "children": [{"name": "A", "components": [)" +
            part + R"(]}, {"name": "B", "components": [)" + part + R"(]}]})");
    // Names a class that is not registered here, which gives tests a panel that cannot be built.
    assets.AddFile("templates/test/Broken.json",
                   R"({"name": "Broken", "components": [{"class": "NoSuchPanel"}]})");
    // The framework's own panels next to the test ones.
    std::string text;
    assets.ReadText("catalog.json", text);
    nlohmann::json catalogFile = nlohmann::json::parse(text, nullptr, false);
    // Added to the catalog that was just read, so the framework's own entries stay next to the
    // four test ones. AddFile then puts the merged text under the same name.
    catalogFile["entries"][PLAIN] = "templates/test/Plain.json";
    catalogFile["entries"][PLAIN_LOW] = "templates/test/PlainLow.json";
    catalogFile["entries"][ANIMATED] = "templates/test/Animated.json";
    catalogFile["entries"][BROKEN] = "templates/test/Broken.json";
    assets.AddFile("catalog.json", catalogFile.dump());
    // The framework's part of "CoreLoaderConfigs": the other modules' installers are their own tests'
    // business.
    assets.AddFile("data/framework/CoreLoaderConfigs.json", R"({"class": "CoreLoaderConfigs", "fields": {
        "m_installers": ["StartupDebugInstaller"],
        "m_templateInstallers": ["templates/framework/ui/UIInstaller.json"]}})");
    context = std::make_unique<ProjectContext>(&scenes);
    // As in any start-up, the core installers are registered first and Install runs them.
    CoreLoadingInstaller::ProjectContextRegistration(*context);
    context->Install();
    manager = context->Container().Resolve<UI::UIManager>();
    Step();
}

PanelTest::~PanelTest() = default;

// The manager came from the context, so this reference goes first. The base tear-down runs while
// the context still exists, and the sources are unlinked last because they are members of this
// fixture.
void PanelTest::TearDown() {
    manager.reset();
    EngineTest::TearDown();
    context.reset();
    TestPanel::s_initSource = nullptr;
    TestPanel::s_showSource = nullptr;
}

// Checks before each step, so a condition that already holds costs no frame. The check after the
// loop counts what the last step achieved; with a limit of 0 it is the only one.
bool PanelTest::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        Step();
    }
    return done();
}

// Returns null if the panel is not shown within the default number of steps. Otherwise the pointer
// is only borrowed, and the caller must not delete it.
UI::UIPanel* PanelTest::ShowAndWait(const std::string& id, UI::UIPanelDataPtr data) {
    manager->ShowPanel(id, std::move(data));
    if (!StepUntil([&] { return manager->IsShow(id); }))
        return nullptr;
    return manager->TryGetPanel(id);
}

}  // namespace framework_ui_testing
