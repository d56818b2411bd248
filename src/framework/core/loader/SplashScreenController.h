#pragma once
// The publisher's splash: shown, its animator told "show", and done once the state machine is back in
// "default". The animator plays at 1 / m_screenTime, so a one-second animation lasts m_screenTime
// seconds. While it plays, the logo (m_logo, a canvas group) fades in, holds and fades out with it and
// grows a little.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Zemra::Core {

class SplashScreenController : public engine::Behaviour {
    TITAN_CLASS(SplashScreenController)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_screenTime", m_screenTime);
        f.Field("m_animator", m_animator);
        f.Field("m_logo", m_logo);
    }

    void Initialize();
    void DeInitialize();
    // The show routine runs.
    bool IsShow() const { return m_showScreensRoutine.IsRunning(); }

    float ScreenTime() const { return m_screenTime; }
    void SetScreenTime(float seconds) { m_screenTime = seconds; }

protected:
    void OnLateUpdate() override;

private:
    engine::Routine ShowScreens();

    float m_screenTime = 2.5f;
    engine::Handle<engine::anim::Animator> m_animator;
    engine::Handle<engine::ui::CanvasGroup> m_logo;
    engine::RoutineHandle m_showScreensRoutine;
};

}  // namespace Zemra::Core
