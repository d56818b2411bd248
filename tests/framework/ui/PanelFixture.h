#pragma once
// The panel layer as the program installs it (the project context with "CoreLoaderConfigs" and the UI
// installer), plus test panels: "Plain" (no animators, order 3), "Animated" (two parts on the panel
// state machine, order 1), "Broken" (a template that does not build).

#include <functional>
#include <memory>
#include <string>

#include "engine/data/AssetCatalog.h"
#include "engine/data/AssetLibrary.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/ui/panels/UIManager.h"
#include "support/EngineFixture.h"

namespace framework_ui_testing {

// Counts what reaches it from subjects the test pushes: one followed from initialisation, one while shown.
class TestPanel : public Zemra::Core::UI::UIPanel {
    TITAN_CLASS(TestPanel)
public:
    static inline engine::Subject<int>* s_initSource = nullptr;
    static inline engine::Subject<int>* s_showSource = nullptr;
    int initValues = 0;
    int showValues = 0;
    int ticks = 0;

    void Initialize(Zemra::Core::UI::UIPanelDataPtr data) override;
    void ShowPanel(bool instant) override;
    void Tick() override { ++ticks; }
};

inline constexpr const char* PLAIN = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa01";
inline constexpr const char* PLAIN_LOW = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa02";
inline constexpr const char* ANIMATED = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa03";
inline constexpr const char* BROKEN = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa04";
inline constexpr const char* MISSING = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa05";

class PanelTest : public testing_support::EngineTest {
protected:
    PanelTest();
    ~PanelTest() override;
    void TearDown() override;

    Zemra::Core::UI::UIManager& Manager() { return *manager; }
    // Steps frames until `done` holds (at most `limit`); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 240);
    // Shows and steps until the panel is shown; the panel.
    Zemra::Core::UI::UIPanel* ShowAndWait(const std::string& id,
                                          Zemra::Core::UI::UIPanelDataPtr data = nullptr);

    engine::AssetLibrary assets{testing_support::SourceDir() + "/assets"};
    engine::SceneManager scenes{Eng(), assets};
    engine::AssetCatalog catalog{Eng(), assets};
    std::unique_ptr<Zemra::Core::ProjectContext> context;
    std::shared_ptr<Zemra::Core::UI::UIManager> manager;
    engine::Subject<int> initSource;
    engine::Subject<int> showSource;
};

}  // namespace framework_ui_testing
