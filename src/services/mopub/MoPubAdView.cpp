#include "services/mopub/MoPubAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/mopub/AdArt.h"

namespace services::mopub {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace art;

constexpr int kSortingOrder = 1000;
// In canvas units before FitCard's scaling. The positions on the card are measured from its
// centre, so x runs from -310 to 310 and y from -450 to 450.
constexpr Vec2 kCardSize{620, 900};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kGreen{0.22f, 0.72f, 0.33f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.18f, 1};

// The start time and Elapsed() both read this clock, which is what makes their difference
// meaningful.
double RealNow(const SceneObject& object) {
    return object.GetEngine().GetTime().realtimeSinceStartup;
}

// An element that takes taps and clicks; its look comes from its children.
engine::ui::Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 size, Vec2 position,
                               Vec2 anchor = Vec2(0.5f), Vec2 pivot = Vec2(0.5f)) {
    SceneObject* object = Element(parent, name, size, position, anchor, pivot);
    auto* target = object->AddComponent<engine::ui::Image>();
    // Fully transparent, yet still the image that receives the taps. The tint is turned off below
    // so that button states do not colour it.
    target->SetColor(Color{1, 1, 1, 0});
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetColorTint(false);
    return button;
}

int SecondsLeft(double seconds) {
    // Rounded up, so the countdown shows 1 until the time is over: 2.3 gives 3. The small
    // subtraction keeps a rounding error just above a whole number, such as 5.0000000001, from
    // showing 6. Negative times give 0.
    return static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9));
}

}  // namespace

// --- the full-screen ad ---

void MoPubFullScreenAdView::Build(FullScreenAd ad) {
    // Taken over first, because the steps below choose by its format and the click handlers read
    // its callbacks. The start time must be set before Refresh, which measures from it.
    m_ad = std::move(ad);
    SceneObject* self = Object();
    m_startTime = RealNow(*self);

    auto* backdrop = self->AddComponent<engine::ui::Image>();
    backdrop->SetColor(Color{0.04f, 0.05f, 0.09f, 0.93f});  // takes every tap meant for the game beneath

    SceneObject* card = Element(self, "MoPubAdCard", kCardSize);
    m_card = card;
    if (m_ad.format == AdFormat::Rewarded)
        BuildRewardedCard(card);
    else
        BuildInterstitialCard(card);

    // The ad's own call to action: a click for the network.
    auto* action = MakeButton(card, "MoPubAdAction", {500, 120}, {0, -350});
    ButtonFace(action->Object(), {500, 120}, kGreen,
               m_ad.format == AdFormat::Rewarded ? "PLAY FREE" : "GET IT NOW", 44);
    // A click is reported and the ad stays open. The subscriptions are held in m_clicks, which
    // Close empties so that a closed ad reports no more clicks.
    m_clicks.emplace_back(action->OnClick.Subscribe([this] {
        if (m_ad.onClicked)
            m_ad.onClicked();
    }));

    // Anchor and pivot are both the top left corner, so the offset is a margin of 32 from the
    // screen's corner at any screen size. The close button mirrors this at the top right.
    SceneObject* pill = Element(self, "MoPubAdCountdown", {340, 100}, {32, -32}, {0, 1}, {0, 1});
    RoundedBox(pill, {340, 100}, {0, 0}, 50, kInk);
    m_countdown = Label(pill, "", 34, {320, 100}, {0, 0}, kWhite);

    auto* close = MakeButton(self, "MoPubAdClose", {100, 100}, {-32, -32}, {1, 1}, {1, 1});
    m_closeButton = close->Object();
    Disc(close->Object(), {0, 0}, 50, kInk);
    Label(close->Object(), "X", 48, {100, 100}, {0, 0}, kWhite);
    m_clicks.emplace_back(close->OnClick.Subscribe([this] { Close(); }));

    // An interstitial has no bar; m_progress then stays empty and Refresh skips it.
    if (m_ad.format == AdFormat::Rewarded) {
        SceneObject* track = self->GetEngine().CreateObject("MoPubAdProgress", self);
        auto* rect = track->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        // The anchors span the full width, so this width is relative: -64 leaves 32 free on each
        // side, or 656 units on a canvas 720 wide. The height is a plain 16.
        rect->SetSizeDelta({-64, 16});
        rect->SetAnchoredPosition({0, 48});
        auto* trackImage = track->AddComponent<engine::ui::Image>();
        trackImage->SetColor(Color{1, 1, 1, 0.22f});
        trackImage->SetRaycastTarget(false);
        // Starts as wide as the track; Refresh then moves its right anchor to show the share of
        // time that has passed.
        SceneObject* fill = Stretched(track, "Fill");
        auto* fillImage = fill->AddComponent<engine::ui::Image>();
        fillImage->SetColor(kGold);
        fillImage->SetRaycastTarget(false);
        m_progress = fill;
    }
    // Run once here so that the text, the close button and the card's scale are right before the
    // first update.
    Refresh();
    FitCard();
}

void MoPubFullScreenAdView::BuildInterstitialCard(SceneObject* card) {
    // Fizz Cola: a can in front of a sun.
    const Color coral{0.95f, 0.33f, 0.30f, 1};
    // 12 taller and 6 lower than the card, so the tops meet at 450 and the darker shape shows as a
    // 12-unit edge below.
    RoundedBox(card, kCardSize + Vec2(0, 12), {0, -6}, 48, Darker(coral, 0.7f));
    RoundedBox(card, kCardSize, {0, 0}, 48, coral);
    Label(card, "ADVERTISEMENT", 28, {560, 50}, {0, 405}, Color{1, 1, 1, 0.85f});
    // Each bar passes through the centre and sticks out at both ends, so 8 bars at steps of 22.5
    // degrees make 16 even rays. The disc drawn next, of radius 175, hides their crossing and
    // leaves 60 units of each ray.
    for (int i = 0; i < 8; ++i)
        Box(card, {26, 470}, {0, 120}, Color{1.0f, 0.62f, 0.45f, 1}, 22.5f * static_cast<float>(i));
    Disc(card, {0, 120}, 175, Color{1.0f, 0.83f, 0.3f, 1});
    const Color can{0.74f, 0.07f, 0.12f, 1};
    const Color metal{0.84f, 0.86f, 0.89f, 1};
    Box(card, {170, 290}, {0, 110}, can);
    // The can's body runs from -35 to 255; both lids overlap its ends by 8 units, so no gap shows.
    RoundedBox(card, {180, 30}, {0, 262}, 12, metal);
    RoundedBox(card, {180, 30}, {0, -42}, 12, metal);
    Box(card, {20, 240}, {-58, 110}, Color{1.0f, 0.45f, 0.45f, 1});
    Box(card, {170, 84}, {0, 120}, kWhite);
    Label(card, "FIZZ", 56, {170, 84}, {0, 120}, can);
    Disc(card, {150, 230}, 16, kWhite);
    Disc(card, {185, 165}, 10, kWhite);
    Disc(card, {-160, 40}, 13, kWhite);
    Disc(card, {-185, 205}, 9, kWhite);
    Label(card, "Fizz Cola", 72, {580, 90}, {0, -140}, kWhite);
    Label(card, "Taste the sparkle!", 36, {580, 50}, {0, -215}, Color{1, 1, 1, 0.92f});
}

void MoPubFullScreenAdView::BuildRewardedCard(SceneObject* card) {
    // Gem Rush: a cut gem, a pickaxe and sparkles.
    const Color violet{0.42f, 0.26f, 0.80f, 1};
    RoundedBox(card, kCardSize + Vec2(0, 12), {0, -6}, 48, Darker(violet, 0.7f));
    RoundedBox(card, kCardSize, {0, 0}, 48, violet);
    Label(card, "ADVERTISEMENT", 28, {560, 50}, {0, 405}, Color{1, 1, 1, 0.85f});
    Disc(card, {0, 130}, 190, Color{0.52f, 0.38f, 0.88f, 1});
    // The pickaxe behind the gem.
    Box(card, {26, 330}, {-90, 80}, Color{0.55f, 0.34f, 0.17f, 1}, 35);
    // Turned by the same 35 degrees as the handle, which keeps the head at a right angle to it.
    Box(card, {210, 36}, {-178, 205}, Color{0.72f, 0.75f, 0.8f, 1}, 35);
    // Three squares turned by 45 degrees, each smaller and lighter than the one before, stand for
    // the gem's facets and its glint.
    Box(card, {200, 200}, {20, 130}, Color{0.18f, 0.66f, 0.86f, 1}, 45);
    Box(card, {120, 120}, {20, 130}, Color{0.42f, 0.86f, 0.97f, 1}, 45);
    Box(card, {46, 46}, {-8, 170}, Color{0.85f, 0.98f, 1.0f, 1}, 45);
    Sparkle(card, {170, 250}, 60, kWhite);
    Sparkle(card, {-170, 260}, 40, kGold);
    Sparkle(card, {190, 20}, 36, kGold);
    Label(card, "Gem Rush", 72, {580, 90}, {0, -140}, kWhite);
    Label(card, "Dig deep. Get rich.", 36, {580, 50}, {0, -215}, Color{1, 1, 1, 0.92f});
}

double MoPubFullScreenAdView::Elapsed() const {
    return Object() ? RealNow(*Object()) - m_startTime : 0;
}

void MoPubFullScreenAdView::Refresh() {
    const double left = m_ad.durationSeconds - Elapsed();
    // Once set, this stays set, and it decides the closing rule and what onClosed is told. A
    // duration of 0 counts as watched from the first Refresh in Build.
    if (left <= 0)
        m_watched = true;
    if (engine::ui::Text* text = m_countdown.Get()) {
        if (m_ad.format == AdFormat::Rewarded)
            text->SetText(m_watched ? "Reward earned!" : "Reward in " + std::to_string(SecondsLeft(left)));
        else
            text->SetText(m_watched ? "Ad" : "Close in " + std::to_string(SecondsLeft(left)));
    }
    // A rewarded ad may be closed at any time (and pays nothing then); an interstitial once it has run.
    if (SceneObject* close = m_closeButton.Get())
        close->SetActive(m_ad.format == AdFormat::Rewarded || m_watched);
    if (SceneObject* fill = m_progress.Get()) {
        // Half the time gives 0.5, which puts the fill's right edge in the middle of the track. A
        // duration of 0 counts as full, which also avoids dividing by it.
        const double share =
            m_ad.durationSeconds > 0 ? std::clamp(Elapsed() / m_ad.durationSeconds, 0.0, 1.0) : 1;
        fill->GetComponent<engine::ui::RectTransform>()->SetAnchorMax({static_cast<float>(share), 1});
    }
}

void MoPubFullScreenAdView::FitCard() {
    SceneObject* card = m_card.Get();
    const auto* canvas = Object()->GetComponentInParent<engine::ui::Canvas>(true);
    if (!card || !canvas)
        return;
    const engine::ScreenState& screen = Object()->GetEngine().GetScreen();
    // Screen pixels divided by the canvas's scale factor give canvas units, in which the card and
    // the margins below are measured.
    const Vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const float factor = canvas->ScaleFactor(pixels);
    if (factor <= 0)
        return;
    const Vec2 units = pixels / factor;
    // The countdown and the close button either sit above the card (portrait) or beside it (landscape);
    // the progress bar always stays clear below it.
    const float above = std::min((units.y - 300) / kCardSize.y, (units.x - 64) / kCardSize.x);
    // Room with the controls beside it: margin 32, countdown 340 and gap 24, taken on both sides
    // because the card is centred. The same 1280 by 720 canvas gives min(540/900, 488/620), which
    // is 0.6.
    const float beside =
        std::min((units.y - 180) / kCardSize.y, (units.x - 2 * (32 + 340 + 24)) / kCardSize.x);
    // The roomier layout wins, 0.6 in that example. On 720 by 1280 the values are about 1.06 and
    // -0.12, so the card stays at its full size of 1; the lower limit also catches negative
    // results on narrow canvases.
    const float scale = std::clamp(std::max(above, beside), 0.3f, 1.0f);
    card->GetComponent<engine::ui::RectTransform>()->SetLocalScale({scale, scale, 1});
}

// Refresh comes before the viewer's choice, because the cases below read m_watched. A viewer with
// no case here leaves closing to the close button.
void MoPubFullScreenAdView::OnUpdate() {
    if (m_closed)
        return;
    Refresh();
    FitCard();
    switch (m_ad.viewer) {
        case AdViewer::Watch:
            // The player stays to the end, then takes a moment to find the close button.
            if (m_watched && Elapsed() >= m_ad.durationSeconds + 0.5)
                Close();
            break;
        case AdViewer::CloseEarly:
            // With a duration of 5 and an early close after 2, a rewarded ad closes at about 2 and
            // reports false, while an interstitial waits until 5 and reports true.
            if (Elapsed() >= m_ad.closeEarlyAfterSeconds && (m_ad.format == AdFormat::Rewarded || m_watched))
                Close();
            break;
        default:
            break;
    }
}

// Shared by the close button and the scripted viewers. False means that nothing happened: the ad
// was already closed, or it is an interstitial that has not run its time.
bool MoPubFullScreenAdView::Close() {
    if (m_closed)
        return false;
    // Brings m_watched up to the present moment, since a click can come between two updates.
    Refresh();
    if (m_ad.format == AdFormat::Interstitial && !m_watched)
        return false;
    m_closed = true;
    // Moved out and cleared so that the callback can run one time at most. It is called after
    // m_closed is set, so a callback that calls Close() again just gets false.
    auto onClosed = std::move(m_ad.onClosed);
    m_ad.onClosed = nullptr;
    m_clicks.clear();
    if (Object())
        Object()->GetEngine().Destroy(Object());
    if (onClosed)
        onClosed(m_watched);
    return true;
}

// --- the view ---

MoPubAdView::~MoPubAdView() {
    // Dropped first, so that the banner's click handler is gone before its objects are; destroying
    // the root takes both layers and their ads along.
    m_bannerClick.Disconnect();
    if (SceneObject* root = m_root.Get())
        root->GetEngine().Destroy(root);
}

// Returns the living root or builds a new one, so ads can be shown again after the old root was
// destroyed. Null without an engine, which makes the Show methods return without showing anything.
SceneObject* MoPubAdView::Root() {
    if (SceneObject* root = m_root.Get())
        return root;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine)
        return nullptr;
    SceneObject* root = engine->CreateObject("MoPubAds", nullptr, &engine->PersistentScene());
    // Must come before the layers are made, because new elements take their parent's layer. A
    // project without a "UI" layer gives a negative index, and the root keeps the layer it was
    // created with.
    if (const int ui = engine->Project().LayerIndex("UI"); ui >= 0)
        root->SetLayer(ui);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The banner's layer first, so that a full-screen ad always covers it.
    Stretched(root, "MoPubBannerLayer");
    Stretched(root, "MoPubFullScreenLayer");
    m_root = root;
    return root;
}

SceneObject* MoPubAdView::Layer(const char* name) {
    SceneObject* root = Root();
    return root ? root->FindChild(name) : nullptr;
}

void MoPubAdView::ShowFullScreen(FullScreenAd ad) {
    // An ad still up is destroyed directly and not through Close(), so its onClosed is not called
    // from here.
    if (SceneObject* old = m_fullScreen ? m_fullScreen->Object() : nullptr)
        old->GetEngine().Destroy(old);
    SceneObject* layer = Layer("MoPubFullScreenLayer");
    if (!layer)
        return;
    SceneObject* object = Stretched(layer, "MoPubFullScreenAd");
    auto* view = object->AddComponent<MoPubFullScreenAdView>();
    // Called after the component is attached, because Build works on the object that carries it.
    view->Build(std::move(ad));
    m_fullScreen = view;
}

void MoPubAdView::ShowBanner(AdPosition position, std::function<void()> onClicked) {
    // A banner already up in this place is left alone together with its first click callback; the
    // new one is dropped. Another position rebuilds the banner.
    if (m_banner && position == m_bannerPosition)
        return;
    HideBanner();
    SceneObject* layer = Layer("MoPubBannerLayer");
    if (!layer)
        return;
    m_bannerPosition = position;
    const bool top = position == AdPosition::TopCenter;
    SceneObject* banner = layer->GetEngine().CreateObject("MoPubBanner", layer);
    auto* rect = banner->AddComponent<engine::ui::RectTransform>();
    // Both anchors and the pivot lie on the chosen screen edge, so the strip spans the full width
    // and its 120 units grow inwards from that edge.
    rect->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
    rect->SetSizeDelta({0, 120});
    auto* strip = banner->AddComponent<engine::ui::Image>();
    strip->SetColor(Color{0.98f, 0.97f, 0.93f, 1});
    auto* button = banner->AddComponent<engine::ui::Button>();
    button->SetColorTint(false);
    m_bannerClick = button->OnClick.Subscribe([onClicked = std::move(onClicked)] {
        if (onClicked)
            onClicked();
    });
    // The edge towards the game.
    SceneObject* edge = banner->GetEngine().CreateObject("Edge", banner);
    auto* edgeRect = edge->AddComponent<engine::ui::RectTransform>();
    // Anchored to the side opposite the screen edge: the bottom of a top banner, the top of a
    // bottom one.
    edgeRect->SetAnchors({0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f});
    edgeRect->SetSizeDelta({0, 6});
    auto* edgeImage = edge->AddComponent<engine::ui::Image>();
    edgeImage->SetColor(Color{0.85f, 0.3f, 0.27f, 1});
    edgeImage->SetRaycastTarget(false);

    // A fixed 720 units centred in the strip: on wider screens the background stretches while the
    // texts and the button keep their distances.
    SceneObject* left = Element(banner, "Content", {720, 120}, {0, 0}, {0.5f, 0.5f});
    RoundedBox(left, {64, 40}, {-296, 26}, 8, kGold);
    Label(left, "Ad", 28, {64, 40}, {-296, 26}, kInk);
    // A small can.
    Box(left, {44, 70}, {-232, -6}, Color{0.74f, 0.07f, 0.12f, 1});
    RoundedBox(left, {48, 10}, {-232, 31}, 4, Color{0.78f, 0.8f, 0.84f, 1});
    Box(left, {44, 20}, {-232, -4}, kWhite);
    Label(left, "Fizz Cola", 34, {320, 50}, {-30, 18}, kInk, engine::ui::TextAnchor::MiddleLeft);
    Label(left, "Taste the sparkle!", 28, {320, 40}, {-30, -24}, Color{0.35f, 0.35f, 0.4f, 1},
          engine::ui::TextAnchor::MiddleLeft);
    SceneObject* open = Element(left, "Open", {150, 84}, {238, 0});
    ButtonFace(open, {150, 84}, Color{0.2f, 0.48f, 0.9f, 1}, "OPEN", 32);
    m_banner = banner;
}

void MoPubAdView::HideBanner() {
    m_bannerClick.Disconnect();
    if (SceneObject* banner = m_banner.Get())
        banner->GetEngine().Destroy(banner);
    // Emptied at once, so the next ShowBanner builds a new banner even at the same position. With
    // no banner up, the whole call changes nothing visible.
    m_banner = nullptr;
}

}  // namespace services::mopub
