#pragma once
// The game's own splash: the publisher's three logos fade and grow one after another (0.2 s apart), then
// the reveal: the full-screen cover fades out over the game while the title logo slowly shrinks. With
// the logos' timings the reveal starts 2.9 s after the splash starts. When the cover has faded and the
// hold after it (`displayDuration`) is over, the splash hides itself, so the title does not stay over
// the game's screens. While the game's consent screen holds the game back, the splash waits: it plays
// when the game starts, not unseen under the consent screen.

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Misc {

class SplashScreen : public engine::Behaviour {
    TITAN_CLASS(SplashScreen)
public:
    static SplashScreen* Instance() { return s_instance.Get(); }

    void Fields(engine::FieldVisitor& f) override;

    void ShowQuorvelSplash();
    void Show();
    bool SplashCompleted() const { return m_splashCompleted; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Logo {
        double delay;
        float fadeIn;
        float fadeOut;
        float scale;
        float scaleTime;
        bool last;
    };
    engine::Routine LogoRoutine(engine::Handle<engine::ui::CanvasGroup> logo, Logo timing);
    engine::Routine ShowOnceTheGameStarts();

    engine::Handle<engine::ui::RectTransform> logoRectTransform;
    engine::Handle<engine::ui::Image> fade;
    float fadeDuration = 1;
    engine::Handle<engine::ui::CanvasGroup> _quorvel_logo_canvas;
    engine::Handle<engine::ui::CanvasGroup> _zemra_logo_canvas;
    engine::Handle<engine::ui::CanvasGroup> _maltrex_logo_canvas;
    engine::Handle<engine::SceneObject> _quorvel_splash;
    float displayDuration = 0.5f;
    engine::anim::Sequence startSequence;
    bool m_splashCompleted = false;

    static inline engine::Handle<SplashScreen> s_instance;
};

}  // namespace Misc
