/*
 * Plays the logos as three overlapping routines, then a prepared tween sequence that fades the
 * cover. OnCreate builds that sequence paused, and OnStart launches the logos at once or after the
 * start gate opens. The routine marked as last hides the logo root and calls Show, which restarts
 * the sequence.
 */
#include "screens/SplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiTweens.h"
#include "vocabulary/GameStartGate.h"

namespace Misc {

using engine::anim::Ease;

void SplashScreen::Fields(engine::FieldVisitor& f) {
    f.Field("logoRectTransform", logoRectTransform);
    f.Field("fade", fade);
    f.Field("fadeDuration", fadeDuration);
    f.Field("_quorvel_logo_canvas", _quorvel_logo_canvas);
    f.Field("_zemra_logo_canvas", _zemra_logo_canvas);
    f.Field("_maltrex_logo_canvas", _maltrex_logo_canvas);
    f.Field("_quorvel_splash", _quorvel_splash);
    f.Field("displayDuration", displayDuration);
}

void SplashScreen::OnCreate() {
    s_instance.Reset(this);
    startSequence = engine::anim::Tweens::NewSequence(Object()->GetEngine());
    engine::Handle<engine::ui::Image> cover = fade;
    startSequence.OnStart([cover] {
        if (engine::ui::Image* image = cover.Get(); image && image->Object()) {
            image->SetEnabled(true);
            image->Object()->SetActive(true);
        }
    });
    if (engine::ui::Image* image = fade.Get())
        startSequence.Append(engine::ui::FadeTo(*image, 0, fadeDuration));
    startSequence.AppendInterval(displayDuration);
    startSequence.AppendCallback([this] { Object()->SetActive(false); });
    // Without auto-kill the finished sequence stays usable for Restart in Show, and the pause
    // keeps the cover from fading while the logos still play.
    startSequence.SetAutoKill(false).SetTarget(this).Pause();
    if (!Object()->Parent())
        Object()->GetEngine().DontDestroyOnLoad(Object());
}

void SplashScreen::OnDestroy() {
    // The sequence's last callback holds a bare `this`, so it must not outlive the component.
    startSequence.Kill();
}

void SplashScreen::OnStart() {
    if (game::GameStartGate::IsHeld())
        StartRoutine(ShowOnceTheGameStarts());
    else
        ShowQuorvelSplash();
}

engine::Routine SplashScreen::ShowOnceTheGameStarts() {
    co_await engine::WaitUntil([] { return !game::GameStartGate::IsHeld(); });
    ShowQuorvelSplash();
}

void SplashScreen::ShowQuorvelSplash() {
    engine::log::Info("STart quorvel splash");
    if (engine::SceneObject* splash = _quorvel_splash.Get())
        splash->SetActive(true);
    // The third logo alone has `last` set, so one chain leads to Show. Its timing is 0.4 s of
    // delay, 2 s of growth and 0.5 s of closing fade, 2.9 s in all.
    StartRoutine(LogoRoutine(_quorvel_logo_canvas, {0.0, 1.2f, 1, 1.13f, 2, false}));
    StartRoutine(LogoRoutine(_zemra_logo_canvas, {0.2, 1.2f, 1, 1.13f, 2, false}));
    StartRoutine(LogoRoutine(_maltrex_logo_canvas, {0.4, 1.2f, 1, 1.13f, 2, true}));
}

engine::Routine SplashScreen::LogoRoutine(engine::Handle<engine::ui::CanvasGroup> logo, Logo timing) {
    co_await engine::WaitForSeconds(timing.delay);
    engine::ui::CanvasGroup* group = logo.Get();
    if (!group)
        co_return;
    engine::ui::FadeTo(*group, 1, timing.fadeIn).SetEase(Ease::OutQuad).OnComplete([logo, timing] {
        if (engine::ui::CanvasGroup* g = logo.Get())
            engine::ui::FadeTo(*g, 0, timing.fadeOut);
    });
    auto* rect = group->Object()->GetComponent<engine::ui::RectTransform>();
    if (!rect)
        co_return;
    // The tweens run on after this routine has returned, so their callbacks hold handles and look
    // the objects up again. The handover to Show hangs on this scale tween, which needs the logo's
    // canvas group and RectTransform.
    engine::Handle<SplashScreen> self(this);
    engine::ui::ScaleTo(*rect, engine::Vec3(timing.scale, timing.scale, 1), timing.scaleTime)
        .SetEase(Ease::OutQuad)
        .OnComplete([logo, timing, self] {
            engine::ui::CanvasGroup* g = logo.Get();
            if (!g)
                return;
            engine::ui::FadeTo(*g, 0, 0.5f).SetEase(Ease::OutQuad).OnComplete([timing, self] {
                SplashScreen* splash = self.Get();
                if (!timing.last || !splash)
                    return;
                if (engine::SceneObject* root = splash->_quorvel_splash.Get())
                    root->SetActive(false);
                splash->Show();
            });
        });
}

void SplashScreen::Show() {
    // Set when the reveal begins, not when the cover has gone.
    m_splashCompleted = true;
    startSequence.Restart();
    // The 30 s shrink outlasts the default 1 s fade and 0.5 s hold, so the title is still moving
    // when the splash hides.
    if (engine::ui::RectTransform* logo = logoRectTransform.Get())
        engine::ui::ScaleTo(*logo, engine::Vec3(0.3f, 0.3f, 1), 30).SetEase(Ease::OutQuad).SetTarget(this);
}

}  // namespace Misc
