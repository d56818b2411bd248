#pragma once
// The automatic player: it looks at the screen as a player would and taps, through the same input queue
// a window's click goes through, at most once every half second (two taps a second, a quick thumb). On
// the main screen it presses the start button; in the level it knocks down the armory and the tower first
// (they arm the humans and raise the archers), then takes a standing human (else a stone) and throws it at
// the most dangerous group it sees: shield bearers, whom only area hits hurt, then archers, then the other
// armed humans, then anyone.
//
// It reads what a player sees: what stands where on screen, whether the Titan's hands are free and what
// they hold, what is still standing of a building. The game does not know it is there.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Engine;
class SceneObject;
}  // namespace engine

namespace tools {

struct BotOptions {
    double secondsBetweenTaps = 0.5;
    // Starts the level and then leaves the Titan alone (the report's idle games).
    bool idle = false;
    // On a result screen, presses the plain button that moves on (the next level after a win, the same
    // one again after a defeat), so that one run plays level after level; on the main screen, first
    // spends the coins on upgrades, as a player going on for long must to keep up with the levels.
    bool playOn = false;
};

class Bot {
public:
    explicit Bot(engine::Engine& engine, BotOptions options = {});

    // After each frame: notes where everything moved, and when the hands are free and a tap is due,
    // queues one for the next frame.
    void AfterFrame();
    int Taps() const { return taps_; }

private:
    struct Choice {
        engine::Vec2 pixel{0};
        std::string what;  // for the log
    };
    void Tap(const engine::Vec2& pixel, const std::string& what);
    std::optional<Choice> Choose(const engine::Camera& camera);
    std::optional<Choice> ChooseWithEmptyHands(const engine::Camera& camera);
    // The main screen's buy button of the cheapest upgrade the coins reach, when there is one.
    std::optional<Choice> ChooseUpgrade() const;
    // The weapon in view nearest the screen's centre: a tree, a cannon, a shark, a barrel, in that order.
    std::optional<Choice> TakeWeapon(const engine::Camera& camera);
    std::optional<Choice> ChooseThrowTarget(const engine::Camera& camera, bool holdsHuman);
    // A world point on screen, where a walking object will be `lead` seconds from now.
    std::optional<engine::Vec2> Aim(const engine::Camera& camera, const engine::SceneObject& object, float up,
                                    float lead) const;

    engine::Engine& engine_;
    BotOptions options_;
    double lastTapAt_ = -1e9;
    int taps_ = 0;
    // Where each object the bot watches was a frame ago, and how fast it went.
    std::unordered_map<uint64_t, engine::Vec3> lastSeen_;
    std::unordered_map<uint64_t, engine::Vec3> velocity_;
    double lastSeenAt_ = 0;
};

}  // namespace tools
