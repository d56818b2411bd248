#pragma once
// The loading display: the bar eases toward the current target every frame and the label shows the
// whole percent ("{0}%"). A new target first puts the bar at the previous target, so it never lags a
// whole step behind.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace Zemra::Core {

class LoadingScreenController : public engine::Behaviour {
    TITAN_CLASS(LoadingScreenController)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_progressBar", m_progressBar);
        f.Field("m_usePercents", m_usePercents);
        f.Field("m_percent", m_percent);
        f.Field("m_speed", m_speed);
        f.Field("m_gameIcon", m_gameIcon);
        f.Field("m_androidIcon", m_androidIcon);
        f.Field("m_iosIcon", m_iosIcon);
        f.Field("m_maltrexLogo", m_maltrexLogo);
        f.Field("m_gameNameText", m_gameNameText);
    }

    void Initialize(bool showMaltrexLogo);
    void DeInitialize();
    void ChangeProgress(float percent);
    void EndProgress();
    void StopUpdateRoutine();
    // Shows `message` where the percentage was, and stops the bar (start-up has failed).
    void ShowError(const std::string& message);

    float PercentValue() const { return m_percentValue; }
    float Progress() const { return m_progress; }
    std::string PercentText() const;

private:
    engine::Routine StateUpdate();
    void Show(float value);

    engine::Handle<engine::ui::Slider> m_progressBar;
    bool m_usePercents = true;
    engine::Handle<engine::ui::Text> m_percent;
    float m_speed = 0.5f;
    engine::Handle<engine::ui::Image> m_gameIcon;
    std::string m_androidIcon;
    std::string m_iosIcon;
    engine::Handle<engine::SceneObject> m_maltrexLogo;
    engine::Handle<engine::SceneObject> m_gameNameText;
    engine::RoutineHandle m_stateUpdateRoutine;
    float m_percentValue = 0;
    float m_oldValue = 0;
    float m_progress = 1;
};

}  // namespace Zemra::Core
