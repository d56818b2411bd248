/*
 * Builds the consent card from UI primitives the first time it is needed, then wires its two
 * buttons each time the screen is enabled. The accept press only raises the static OnAccepted
 * event: storing the answer and hiding the screen are left to the subscriber, GDPRController.
 * Hiding the object leads to OnDisable, which drops the click subscriptions but keeps the built
 * objects for the next showing. Build has to run before the wiring, because it fills the button
 * handles that OnEnable subscribes to.
 */
#include "privacy/game/GDPRScreen.h"

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiTweens.h"
#include "privacy/consent/Localization.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

const Color kSky{0.36f, 0.67f, 0.89f, 1};
const Color kBand{0.29f, 0.55f, 0.30f, 1};
const Color kCard{0.99f, 0.97f, 0.92f, 1};
const Color kCardEdge{0.80f, 0.68f, 0.45f, 1};
const Color kTitle{0.36f, 0.22f, 0.10f, 1};
const Color kBody{0.30f, 0.27f, 0.24f, 1};
const Color kGreen{0.30f, 0.75f, 0.25f, 1};
const Color kGreenEdge{0.18f, 0.52f, 0.14f, 1};
const Color kBlue{0.22f, 0.55f, 0.95f, 1};
const Color kBlueEdge{0.12f, 0.36f, 0.70f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kShadow{0, 0, 0, 0.35f};

std::string Localized(const char* term) {
    return Zemra::Privacy::Localization::Translate(term);
}

SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position, Vec2 anchor) {
    return ui::MakeRect(name, parent, size, position, anchor);
}

// The label fills its parent, so the parent's size sets where the text wraps.
void Label(SceneObject* parent, const std::string& text, float size, const Color& color, bool shadow) {
    ui::Text* label = ui::AddLabel(ui::MakeFullRect("Label", parent), text, size, color);
    label->SetWrapWords(true);
    if (shadow)
        label->SetShadowColor(kShadow);
}

// A raised game button: a darker lower edge under the rounded face that takes the click.
ui::Button* RaisedButton(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position,
                         const std::string& text, float textSize, const Color& face, const Color& edge) {
    // The edge is made before the face and 8 units lower, so the face covers all but a strip at
    // the bottom. Corners follow the height: a button 110 high gets a radius of 22.
    ui::AddFill(Rect(name + "Edge", parent, size, position - Vec2(0, 8), Vec2(0.5f, 0)), edge, size.y / 5,
                false);
    SceneObject* o = Rect(name, parent, size, position, Vec2(0.5f, 0));
    ui::AddFill(o, face, size.y / 5, true);
    Label(o, text, textSize, kWhite, true);
    return o->AddComponent<ui::Button>();
}

}  // namespace

// An address in the component's own data wins over the setting. The result can still be empty,
// which the click handler checks for.
std::string GDPRScreen::PrivacyPolicyUrl() const {
    return _PPUrl.empty() ? engine::GlobalSettings().GetString("privacy.privacy_policy_url") : _PPUrl;
}

void GDPRScreen::Build() {
    SceneObject* root = Object();
    if (!root->GetComponent<ui::Canvas>()) {
        // Above the game's screens, below the framework's loading display and system dialogs.
        root->AddComponent<ui::Canvas>()->SetSortingOrder(500);
        auto* scaler = root->AddComponent<ui::CanvasScaler>();
        scaler->SetReferenceResolution({720, 1280});
        scaler->SetMatchWidthOrHeight(0.5f);
    }
    if (!root->GetComponent<ui::RectTransform>())
        root->AddComponent<ui::RectTransform>()->Stretch();

    // Nothing of the game is loaded yet: the screen brings its own backdrop, a sky over a darker band.
    SceneObject* sky = Rect("Backdrop", root, {0, 0}, {0, 0}, Vec2(0.5f));
    // The zero size given above is replaced here by stretching over the whole root.
    sky->GetComponent<ui::RectTransform>()->Stretch();
    ui::AddFill(sky, kSky, 0, true);
    SceneObject* band = Rect("Band", root, {0, 0}, {0, 0}, Vec2(0.5f));
    auto* bandRect = band->GetComponent<ui::RectTransform>();
    // Anchors alone size the band: full width and the lowest 35 percent of the height, which is
    // 448 units on a canvas 1280 high.
    bandRect->SetAnchors({0, 0}, {1, 0.35f});
    ui::AddFill(band, kBand, 0, false);

    // Sized to fit 1280 x 720 as well: 640 canvas units leave the edges' margins free.
    constexpr float kWidth = 640;
    // On a canvas 720 high this leaves 40 units above and below the card; its edge, set 10 lower,
    // still keeps 30 at the bottom.
    constexpr float kHeight = 640;
    // The card has no fill of its own: it groups the parts so that they scale together. OnEnable
    // finds it by the name "Card", so the two must stay the same.
    SceneObject* card = Rect("Card", root, {kWidth, kHeight}, {0, 0}, Vec2(0.5f));
    ui::AddFill(Rect("CardEdge", card, {kWidth, kHeight}, {0, -10}, Vec2(0.5f)), kCardEdge, 40, false);
    ui::AddFill(Rect("CardFace", card, {kWidth, kHeight}, {0, 0}, Vec2(0.5f)), kCard, 40, true);

    // A padlock on a blue disc: the card's picture, drawn from primitives.
    SceneObject* badge = Rect("Badge", card, {100, 100}, {0, 242}, Vec2(0.5f));
    ui::AddFill(badge, kBlue, 50, false);
    // The shackle is a ring made of two discs with one centre: 44 across in white, 24 across in
    // the badge's blue, leaving a band 10 wide. The body comes later and covers the ring's lower
    // part.
    ui::AddFill(Rect("Shackle", badge, {44, 44}, {0, 15}, Vec2(0.5f)), kWhite, 22, false);
    ui::AddFill(Rect("ShackleHole", badge, {24, 24}, {0, 15}, Vec2(0.5f)), kBlue, 12, false);
    ui::AddFill(Rect("Body", badge, {54, 40}, {0, -11}, Vec2(0.5f)), kWhite, 8, false);
    ui::AddFill(Rect("Keyhole", badge, {10, 16}, {0, -11}, Vec2(0.5f)), kBlue, 5, false);

    Label(Rect("Title", card, {kWidth - 64, 80}, {0, 150}, Vec2(0.5f)), Localized(TITLE), 64, kTitle, false);
    Label(Rect("Message", card, {kWidth - 80, 150}, {0, 38}, Vec2(0.5f)), Localized(MESSAGE), 30, kBody,
          false);

    _buttonPP = RaisedButton("PrivacyPolicyButton", card, {460, 100}, {0, 224}, Localized(PRIVACY_BUTTON), 40,
                             kBlue, kBlueEdge);
    _acceptButton = RaisedButton("AcceptButton", card, {540, 110}, {0, 91}, Localized(ACCEPT_BUTTON), 48,
                                 kGreen, kGreenEdge);
}

void GDPRScreen::OnEnable() {
    // An accept button already present, from the data or an earlier showing, means there is
    // nothing to build; this keeps a second enable from adding another card.
    if (!_acceptButton.Peek())
        Build();
    if (ui::Button* privacy = _buttonPP.Get()) {
        _privacyClick = privacy->OnClick.Subscribe([this] {
            // Looked up at the press, not when subscribing, so a setting changed while the screen
            // is open is used.
            const std::string url = PrivacyPolicyUrl();
            if (url.empty()) {
                engine::log::Warning(
                    "GDPRScreen: no privacy-policy address is configured; nothing is opened");
                return;
            }
            if (engine::Platform* platform = engine::Platform::TryCurrent())
                platform->Urls().Open(url);
        });
    }
    if (ui::Button* accept = _acceptButton.Get())
        _acceptClick = accept->OnClick.Subscribe([] { OnAccepted.Raise(); });

    if (SceneObject* card = Object()->FindChild("Card")) {
        if (auto* rect = card->GetComponent<ui::RectTransform>()) {
            // Set back to 0.8 on every enable so that the pop plays again; OutBack carries the
            // scale slightly past 1 before it settles there.
            rect->SetLocalScale(engine::Vec3(0.8f));
            ui::ScaleTo(*rect, engine::Vec3(1), 0.25f).SetEase(engine::anim::Ease::OutBack);
        }
    }
    const int frames = engine::GlobalSettings().GetInt("debug.privacy_accept_after_frames", 0);
    if (frames > 0)
        StartRoutine(PressAcceptAfter(frames));
}

void GDPRScreen::OnDisable() {
    _privacyClick.Disconnect();
    _acceptClick.Disconnect();
}

engine::Routine GDPRScreen::PressAcceptAfter(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame();
    engine::log::Info("GDPRScreen: accept pressed (debug.privacy_accept_after_frames)");
    // Pressing the button itself, not raising OnAccepted directly, takes the same path as a
    // player's click. The handle is read after the wait, as the button may be gone by then.
    if (ui::Button* accept = _acceptButton.Get())
        accept->Press();
}

}  // namespace game
