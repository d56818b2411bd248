/*
 * Builds a modal dialog in one pass: it estimates text widths, derives the card's height from
 * them, then places the parts. Title, message and links are laid out from the top down, the
 * buttons from the bottom up, so the height sum and the steps of `y` have to agree. Text is
 * measured by character count and an average width, not by the font, which makes every fit an
 * estimate. Clicks are only passed to the caller's callbacks; the dialog does not close itself,
 * and the returned root is the caller's means to remove it.
 */
#include "services/nativepopup/DialogView.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace services::nativepopup {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

// The look of a phone's system dialog: white card, dark title, grey body, blue actions.
const Color kBackdrop{0, 0, 0, 0.55f};
const Color kCard{1, 1, 1, 1};
const Color kTitle{0.13f, 0.13f, 0.14f, 1};
const Color kBody{0.37f, 0.39f, 0.41f, 1};
const Color kAccent{0.10f, 0.45f, 0.91f, 1};
const Color kAccentEdge{0.06f, 0.31f, 0.66f, 1};
const Color kFlat{0.92f, 0.94f, 0.96f, 1};
const Color kFlatEdge{0.78f, 0.81f, 0.85f, 1};

// The card is narrow on a portrait screen and wider on a landscape one, whose height is short.
constexpr float kPortraitCardWidth = 640;
constexpr float kLandscapeCardWidth = 960;
constexpr float kPadding = 40;
constexpr float kTitleSize = 44;
constexpr float kBodySize = 30;
constexpr float kBodyLine = 40;
constexpr float kLinkSize = 30;
constexpr float kButtonSize = 34;
constexpr float kButtonHeight = 104;
constexpr float kEdge = 6;
constexpr float kGap = 24;
constexpr float kLinkHeight = 100;
// DejaVu Sans Bold averages about 0.55 of its size per character.
constexpr float kCharWidth = 0.55f;

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts once:
// "é" is two bytes but has length 1.
size_t Utf8Length(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Seven characters at size 30 are taken as 7 * 30 * 0.55 = 115.5 units wide.
float LabelWidth(const std::string& text, float size) {
    return static_cast<float>(Utf8Length(text)) * size * kCharWidth;
}

bool Fits(const std::string& text, float size, float width) {
    // The 16 units are a margin kept free across both sides. In a portrait half of 268 units, 252
    // remain: a button label of 13 characters at size 34 (243.1) fits, one of 14 (261.8) does not.
    return LabelWidth(text, size) <= width - 16;
}

// The size at which `text` fits `width`, never under 28 (the smallest the game shows).
float FittedSize(const std::string& text, float size, float width) {
    const float needed = LabelWidth(text, size);
    // Shrinks in proportion to the excess. Thirty characters at size 34 need 561 units; a width of
    // 560 leaves 544, so the size becomes about 33. The lower limit wins over the fit, so a very
    // long label can still be wider than its button.
    return needed <= width - 16 ? size : std::max(28.0f, size * (width - 16) / needed);
}

SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position, Vec2 anchor,
                  Vec2 pivot) {
    return ui::MakeRect(name, parent, size, position, anchor, pivot);
}

// A raised button: a darker lower edge under a rounded face; the face carries the label and the click.
ui::Button* RaisedButton(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position,
                         const std::string& text, bool primary) {
    // The edge is the same size as the face but 6 units lower, so only a strip below the face
    // stays visible. It is created before the face, and the Button sits on the face alone.
    SceneObject* edge = Rect(name + "Edge", parent, size, position - Vec2(0, kEdge), Vec2(0, 0), Vec2(0, 0));
    ui::AddFill(edge, primary ? kAccentEdge : kFlatEdge, size.y / 5, false);
    SceneObject* face = Rect(name, parent, size, position, Vec2(0, 0), Vec2(0, 0));
    ui::AddFill(face, primary ? kAccent : kFlat, size.y / 5, true);
    ui::AddLabel(ui::MakeFullRect("Label", face), text, FittedSize(text, kButtonSize, size.x),
                 primary ? Color{1, 1, 1, 1} : kAccent, ui::TextAnchor::MiddleCenter);
    return face->AddComponent<ui::Button>();
}

}  // namespace

// Works paragraph by paragraph. With maxChars = 10, "one two three" becomes "one two" and "three",
// since 7 + 1 + 5 = 13 is too long. Splitting with >> folds runs of spaces and tabs into one space
// and drops indentation.
std::string WrapText(const std::string& text, size_t maxChars) {
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        // The break goes before every paragraph but the first, so empty lines survive while a
        // final line break in the text adds no extra line.
        if (!firstParagraph)
            out += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        size_t lineLength = 0;
        while (words >> word) {
            const size_t length = Utf8Length(word);
            // The test for lineLength > 0 lets an overlong word start on the current empty line
            // instead of leaving a blank line above it.
            if (lineLength > 0 && lineLength + 1 + length > maxChars) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out += word;
            lineLength += length;
        }
    }
    return out;
}

SceneObject* DialogView::Open(const DialogRequest& request, std::function<void(int)> onButton,
                              std::function<void(const std::string&)> onLink) {
    engine::Engine& engine = engine::Engine::Current();
    SceneObject* root = engine.CreateObject(OBJECT_NAME);
    // Keeps the dialog open when the game loads another scene beneath it.
    engine.DontDestroyOnLoad(root);
    root->AddComponent<ui::Canvas>()->SetSortingOrder(SORTING_ORDER);
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    // The sizes in this function are units of this reference resolution, not screen pixels.
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<ui::RectTransform>()->Stretch();

    ui::AddFill(ui::MakeFullRect("Backdrop", root), kBackdrop, 0, true);

    // The body is wrapped to the card's width.
    const engine::Vec2 screen(static_cast<float>(engine.GetScreen().width),
                              static_cast<float>(engine.GetScreen().height));
    // Screen pixels serve only to tell the orientation; a square screen counts as portrait.
    const float cardWidth = screen.x > screen.y ? kLandscapeCardWidth : kPortraitCardWidth;
    const float textWidth = cardWidth - 2 * kPadding;
    // Portrait gives 560 / 16.8, so 33 characters a line; landscape gives 880 / 16.8, so 52. The
    // factor is slightly above kCharWidth, which makes lines break a little early rather than run
    // over the edge.
    const auto perLine = static_cast<size_t>(textWidth / (kBodySize * 0.56f));
    const std::string body = WrapText(request.message, perLine);
    // An empty message still takes up one line.
    const float bodyLines = 1.0f + static_cast<float>(std::count(body.begin(), body.end(), '\n'));
    const float bodyHeight = bodyLines * kBodyLine;
    // Side by side when every label fits half the card, else one under the other, as phones do.
    const float half = (textWidth - kGap) / 2;
    // One long label moves all links into a column, so they keep a common width. With no links
    // this is true, but the row count below is then zero.
    const bool linksInRow =
        std::all_of(request.links.begin(), request.links.end(),
                    [&](const DialogLink& link) { return Fits(link.label, kLinkSize, half); });
    const bool buttonsInRow =
        Fits(request.firstButton, kButtonSize, half) && Fits(request.secondButton, kButtonSize, half);
    const float linkRows = request.links.empty() ? 0.0f
                           : linksInRow          ? 1.0f
                                                 : static_cast<float>(request.links.size());
    const float linksHeight = linkRows * kLinkHeight;
    const float buttonsHeight = buttonsInRow ? kButtonHeight : 2 * kButtonHeight + kGap;
    // The literals are the title's height and the gaps that the `y` steps below use again; change
    // them together. Two message lines, one row of links and buttons side by side give 40 + 60 +
    // 24 + 80 + 16 + 100 + 24 + 104 + 40 = 488.
    const float cardHeight =
        kPadding + 60 + 24 + bodyHeight + 16 + linksHeight + 24 + buttonsHeight + kPadding;

    SceneObject* card = Rect("Card", root, {cardWidth, cardHeight}, {0, 0}, Vec2(0.5f), Vec2(0.5f));
    ui::AddFill(card, kCard, 28, true);

    // The pivot (0, 1) makes `y` the top edge of each part. For a height of 488 the title starts
    // at 448, the message at 364 and the links at 268, ending at 168: 24 units above the buttons,
    // whose top is at 144.
    float y = cardHeight - kPadding;  // from the card's bottom edge, going down
    ui::AddLabel(Rect("Title", card, {textWidth, 60}, {kPadding, y}, Vec2(0, 0), Vec2(0, 1)), request.title,
                 kTitleSize, kTitle, ui::TextAnchor::MiddleLeft);
    y -= 60 + 24;
    ui::AddLabel(Rect("Message", card, {textWidth, bodyHeight}, {kPadding, y}, Vec2(0, 0), Vec2(0, 1)), body,
                 kBodySize, kBody, ui::TextAnchor::UpperLeft);
    y -= bodyHeight + 16;

    const float linkWidth = linksInRow ? half : textWidth;
    for (size_t i = 0; i < request.links.size(); ++i) {
        const DialogLink& link = request.links[i];
        const Vec2 at = linksInRow ? Vec2(kPadding + static_cast<float>(i) * (half + kGap), y)
                                   : Vec2(kPadding, y - static_cast<float>(i) * kLinkHeight);
        SceneObject* o = Rect("Link", card, {linkWidth, kLinkHeight}, at, Vec2(0, 0), Vec2(0, 1));
        // Alpha 0 keeps this fill invisible while it covers the link's whole rectangle, not just
        // its text.
        ui::AddFill(o, Color{1, 1, 1, 0}, 0, true);
        ui::AddLabel(ui::MakeFullRect("Label", o), link.label, FittedSize(link.label, kLinkSize, linkWidth),
                     kAccent, ui::TextAnchor::MiddleCenter);
        // The line is slightly wider than the estimated text but never wider than the link itself.
        const float underline = std::min(linkWidth, LabelWidth(link.label, kLinkSize) + 8);
        ui::AddFill(Rect("Underline", o, {underline, 3}, {0, 26}, Vec2(0.5f, 0), Vec2(0.5f)), kAccent, 0,
                    false);
        auto* button = o->AddComponent<ui::Button>();
        // The callback and the address are copied, since the click comes long after `request` and
        // this call's arguments may be gone.
        button->OnClick.Subscribe([onLink, url = link.url] { onLink(url); });
    }

    // The first button (the one that goes on) is on the right in a row and lowest in a column.
    const float buttonWidth = buttonsInRow ? half : textWidth;
    // In a portrait column the second button sits at 40 + 104 + 24 = 168 and the first at 40. In a
    // row the second starts at x = 40 and the first at 40 + 268 + 24 = 332.
    const Vec2 secondAt =
        buttonsInRow ? Vec2(kPadding, kPadding) : Vec2(kPadding, kPadding + kButtonHeight + kGap);
    const Vec2 firstAt = buttonsInRow ? Vec2(kPadding + half + kGap, kPadding) : Vec2(kPadding, kPadding);
    ui::Button* second = RaisedButton("SecondButton", card, {buttonWidth, kButtonHeight}, secondAt,
                                      request.secondButton, false);
    ui::Button* first =
        RaisedButton("FirstButton", card, {buttonWidth, kButtonHeight}, firstAt, request.firstButton, true);
    first->OnClick.Subscribe([onButton] { onButton(0); });
    second->OnClick.Subscribe([onButton] { onButton(1); });
    return root;
}

}  // namespace services::nativepopup
