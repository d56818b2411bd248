#include "tools/Bot.h"

#include <array>
#include <sstream>
#include <unordered_map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/TestInput.h"
#include "flow/GameController.h"
#include "flow/PlayerController.h"
#include "titan/TitanController.h"
#include "titan/upgrades/TitanUpgradesController.h"
#include "tools/ScreenTargets.h"
#include "vocabulary/GameInterfaces.h"
#include "world/InteractableObject.h"

namespace tools {

namespace {

// The height of a human's body above its feet, and of a building's face above its base.
constexpr float kHumanBody = 1.0f;
constexpr float kBuildingFace = 1.5f;
// A throw leaves the hand half a second after the tap and flies a moment more.
constexpr float kThrowLead = 0.7f;
// Humans this close to where a thrown body lands are hurt by its fall.
constexpr float kSplash = 1.5f;
// The main screen's button that starts the level.
constexpr const char* kStartButton = "StartButton";
// The result screens' button that pays the plain coins and moves on.
constexpr const char* kMoveOnButton = "PlainButton";
// The main screen's buy buttons, by the upgrade track they sell.
struct Shelf {
    std::string_view track;
    const char* button;
    const char* what;
};
constexpr Shelf kShelves[] = {
    {game::HealthUpgradeController::kClassName, "IncreaseHealthButton", "buy the health upgrade"},
    {game::DamageUpgradeController::kClassName, "IncreaseDamageButton", "buy the damage upgrade"},
    {game::CritHitUpgradeController::kClassName, "IncreaseCritHitChanceButton",
     "buy the critical-hit upgrade"},
};
// Humans in view worth a weapon rather than a body.
constexpr size_t kCrowd = 3;

const ClassFilter& Filter(const char* text) {
    static std::unordered_map<std::string, ClassFilter> parsed;
    auto it = parsed.find(text);
    if (it == parsed.end())
        it = parsed.emplace(text, *ClassFilter::Parse(text)).first;
    return it->second;
}

bool Standing(const engine::SceneObject& object) {
    const game::IDamageTarget* target = object.GetComponent<game::IDamageTarget>();
    return !target || target->RemainHp() > 0;
}

}  // namespace

Bot::Bot(engine::Engine& engine, BotOptions options) : engine_(engine), options_(options) {}

std::optional<engine::Vec2> Bot::Aim(const engine::Camera& camera, const engine::SceneObject& object,
                                     float up, float lead) const {
    engine::Vec3 at = object.Position() + engine::Vec3(0, up, 0);
    if (const auto v = velocity_.find(object.InstanceId()); lead > 0 && v != velocity_.end())
        at += v->second * lead;
    const engine::Vec3 screen = camera.WorldToScreenPoint(at);
    const engine::Vec2 size = camera.PixelSize();
    if (screen.z <= 0)
        return std::nullopt;
    return glm::clamp(engine::Vec2(screen), engine::Vec2(1), size - engine::Vec2(1));
}

std::optional<Bot::Choice> Bot::TakeWeapon(const engine::Camera& camera) {
    for (const char* weapon : {"Tree", "Cannon", "Shark", "TNT"}) {
        if (auto seen = NearestCentre(engine_, camera, Filter(weapon))) {
            if (auto pixel = Aim(camera, *seen->object, 0.5f, 0))
                return Choice{*pixel, std::string("take ") + seen->object->Name()};
        }
    }
    return std::nullopt;
}

std::optional<Bot::Choice> Bot::ChooseWithEmptyHands(const engine::Camera& camera) {
    // The armory arms whoever reaches it and the tower shelters archers: they go first.
    for (const char* building : {"ArmoryBuilding", "TowerBuilding"}) {
        std::optional<OnScreen> best;
        for (const OnScreen& seen : VisibleMatches(engine_, camera, Filter(building))) {
            if (Standing(*seen.object) && (!best || seen.depth < best->depth))
                best = seen;
        }
        if (best) {
            if (auto pixel = Aim(camera, *best->object, kBuildingFace, 0))
                return Choice{*pixel, std::string(building) + " " + best->object->Name()};
        }
    }
    // With a group to hit, a weapon: a tree swings through a crowd, a cannon fires thrice, a shark and
    // a barrel hit all round where they land.
    const size_t standing = VisibleMatches(engine_, camera, Filter("Human+Animator")).size();
    if (standing >= kCrowd) {
        if (auto weapon = TakeWeapon(camera))
            return weapon;
    }
    // A standing human to throw: the armed ones first (taking one disarms it), the nearest first.
    for (const char* human : {"HumanBow+Animator", "HumanSpear+Animator", "Human+Animator-HumanShield"}) {
        std::optional<OnScreen> best;
        for (const OnScreen& seen : VisibleMatches(engine_, camera, Filter(human))) {
            if (!CarriesEnabled(*seen.object, "HumanShield", engine::ClassRegistry::Global()) &&
                (!best || seen.depth < best->depth))
                best = seen;
        }
        if (best) {
            if (auto pixel = Aim(camera, *best->object, kHumanBody, 0.1f))
                return Choice{*pixel, std::string("take ") + best->object->Name()};
        }
    }
    // Only shield bearers left in view: any weapon will do.
    if (auto weapon = TakeWeapon(camera))
        return weapon;
    if (auto stone = NearestCentre(engine_, camera, Filter("BaseStone")))
        return Choice{stone->pixel, "take " + stone->object->Name()};
    return std::nullopt;
}

std::optional<Bot::Choice> Bot::ChooseThrowTarget(const engine::Camera& camera, bool holdsHuman) {
    // Every standing human in view, and how many others stand near each.
    const std::vector<OnScreen> humans = VisibleMatches(engine_, camera, Filter("Human+Animator"));
    const engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    static const std::array<const char*, 3> kDanger = {"HumanShield", "HumanBow", "HumanAttacking"};
    const OnScreen* best = nullptr;
    float bestScore = 0;
    for (const OnScreen& seen : humans) {
        float score = 1;
        for (size_t i = 0; i < kDanger.size(); ++i) {
            if (CarriesEnabled(*seen.object, kDanger[i], registry)) {
                score = static_cast<float>(8 - 2 * static_cast<int>(i));
                break;
            }
        }
        for (const OnScreen& other : humans) {
            if (&other != &seen && glm::length(other.object->Position() - seen.object->Position()) < kSplash)
                score += 2;
        }
        // Nearer targets are hit more surely.
        score -= seen.depth * 0.02f;
        if (!best || score > bestScore) {
            best = &seen;
            bestScore = score;
        }
    }
    if (!best) {
        // Nobody to throw at: a stone is kept for whoever comes next, but a human in the hand may be the
        // last one left, and a thrown human does not get up again: onto the ground ahead with it.
        if (!holdsHuman)
            return std::nullopt;
        return Choice{camera.PixelSize() * engine::Vec2(0.5f, 0.4f), "throw onto the ground"};
    }
    if (auto pixel = Aim(camera, *best->object, 0.3f, kThrowLead))
        return Choice{*pixel, "throw at " + best->object->Name()};
    return std::nullopt;
}

std::optional<Bot::Choice> Bot::Choose(const engine::Camera& camera) {
    const game::TitanController* titan = game::TitanController::Instance();
    if (!titan)
        return std::nullopt;
    const game::InteractableObject* held = titan->TakenObject();
    if (!held || !held->Object())
        return ChooseWithEmptyHands(camera);
    const bool holdsHuman = CarriesEnabled(*held->Object(), "Human", engine::ClassRegistry::Global());
    return ChooseThrowTarget(camera, holdsHuman);
}

void Bot::AfterFrame() {
    const double now = engine_.GetTime().time;
    // Where the humans went since the last frame: a walking target is led.
    std::unordered_map<uint64_t, engine::Vec3> seen;
    ForEachMatch(engine_, Filter("Human"),
                 [&](engine::SceneObject& object) { seen[object.InstanceId()] = object.Position(); });
    velocity_.clear();
    const double dt = now - lastSeenAt_;
    if (dt > 0) {
        for (const auto& [id, position] : seen) {
            if (const auto before = lastSeen_.find(id); before != lastSeen_.end())
                velocity_[id] = (position - before->second) / static_cast<float>(dt);
        }
    }
    lastSeen_ = std::move(seen);
    lastSeenAt_ = now;

    if (now - lastTapAt_ < options_.secondsBetweenTaps)
        return;
    // The main screen first: a player going from level to level spends the coins there, then the level
    // starts when its start button is pressed.
    if (const std::optional<engine::Vec2> start = ElementCentre(engine_, kStartButton)) {
        if (options_.playOn) {
            if (const std::optional<Choice> buy = ChooseUpgrade()) {
                Tap(buy->pixel, buy->what);
                return;
            }
        }
        Tap(*start, "press the start button");
        return;
    }
    if (options_.playOn) {
        if (const std::optional<engine::Vec2> moveOn = ElementCentre(engine_, kMoveOnButton)) {
            Tap(*moveOn, "press the result screen's button");
            return;
        }
    }
    if (options_.idle)
        return;
    const game::GameController* game = game::GameController::Instance();
    const game::TitanController* titan = game::TitanController::Instance();
    if (!game || game->LevelEnded() || !titan || titan->IsBusy())
        return;
    const engine::Camera* camera = engine::Camera::Main(engine_);
    if (!camera)
        return;
    const std::optional<Choice> choice = Choose(*camera);
    // What the interface covers (a button, a card) cannot be tapped: the next frame may show it.
    if (!choice || CoverAt(engine_, choice->pixel))
        return;
    Tap(choice->pixel, choice->what);
}

std::optional<Bot::Choice> Bot::ChooseUpgrade() const {
    const game::PlayerController* player = game::PlayerController::Instance();
    game::TitanUpgradesController* upgrades = game::TitanUpgradesController::Instance();
    if (!player || !upgrades)
        return std::nullopt;
    // The cheapest upgrade the coins reach, so that the three tracks rise together.
    const Shelf* cheapest = nullptr;
    float cheapestPrice = 0;
    for (const Shelf& shelf : kShelves) {
        const game::IUpgradeController* track = upgrades->GetControllerByTypeName(shelf.track);
        if (!track || track->CurrentLevel() >= game::IUpgradeController::kMaxLevel)
            continue;
        const float price = track->GetPrice();
        if (price <= player->Money() && (!cheapest || price < cheapestPrice)) {
            cheapest = &shelf;
            cheapestPrice = price;
        }
    }
    if (!cheapest)
        return std::nullopt;
    const std::optional<engine::Vec2> button = ElementCentre(engine_, cheapest->button);
    if (!button)
        return std::nullopt;
    return Choice{*button, cheapest->what};
}

void Bot::Tap(const engine::Vec2& pixel, const std::string& what) {
    if (engine::GlobalSettings().GetBool("debug.taps_verbose", false)) {
        std::ostringstream text;
        text << "Bot: " << what << " at (" << pixel.x << ", " << pixel.y << ")";
        engine::log::Info(text.str());
    }
    engine::ui::TestInput::QueueTap(engine_, pixel);
    lastTapAt_ = engine_.GetTime().time;
    ++taps_;
}

}  // namespace tools
