/*
 * Restores the coin balance and the sound and vibration switches on creation, and keeps them saved
 * afterwards. Each setter changes the member first and then requests a frame-end save; for coins
 * and sound it also raises a static event with the new value. Pause and quit write the record
 * directly instead of waiting for the frame's end. The reward is separate and is not saved:
 * Initialize derives its base from the location, and GetLevelRewardMoney scales that base, so
 * until Initialize has run the base is 0 and so is the result.
 */
#include "flow/PlayerController.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include "flow/LevelController.h"
#include "flow/Saves.h"

namespace game {

engine::StaticEvent<float> PlayerController::OnMoneyIncomeChanged;
engine::StaticEvent<bool> PlayerController::OnSoundStateChanged;

void PlayerController::Fields(engine::FieldVisitor& f) {
    f.Field("_startMoney", _startMoney);
    f.Rule("_startMoney", engine::FieldRule::AtLeast(0));
    f.Field("_baseRewardMoney", _baseRewardMoney);
    f.Rule("_baseRewardMoney", engine::FieldRule::AtLeast(0));
    f.Field("_increaseMoneyStep", _increaseMoneyStep);
    f.Rule("_increaseMoneyStep", engine::FieldRule::AtLeast(0));
}

void PlayerController::OnCreate() {
    SceneSingleton<PlayerController>::OnCreate();
    auto saved = Saves::Load<PlayerSettings>(PLAYER_STORAGE_NAME);
    // Only the balance is replaced when it is damaged; the sound and vibration choices of the same
    // record are kept.
    if (saved && !(std::isfinite(saved->Money) && saved->Money >= 0 && saved->Money <= kMaxMoney)) {
        engine::log::Error("PlayerController: the saved balance (" + std::to_string(saved->Money) +
                           ") is out of range; starting with the coins of a new player");
        saved->Money = static_cast<float>(_startMoney);
    }
    if (saved) {
        _money = saved->Money;
        _soundOn = saved->SoundOn;
        _hapticOn = saved->HapticOn;
    } else {
        _money = static_cast<float>(_startMoney);
        _soundOn = true;
        _hapticOn = true;
    }
    // Raised for loaded values too, so listeners already subscribed get the starting state. One
    // that subscribes later has to read Money() and SoundOn() itself.
    OnMoneyIncomeChanged.Raise(_money);
    OnSoundStateChanged.Raise(_soundOn);
}

void PlayerController::Initialize() {
    const LevelController* level = LevelController::Instance();
    // Without a level controller the location counts as 1, which pays the plain base. With the
    // default fields, location 3 gives 50 + 10 * (3 - 1) = 70.
    const int locationId = level ? level->CurrentLocationId() : 1;
    // In 64 bits and held to int: the location and the editor's numbers cannot overflow the reward.
    const int64_t reward =
        int64_t{_baseRewardMoney} + int64_t{_increaseMoneyStep} * (int64_t{locationId} - 1);
    _rewardMoney = engine::math::ToIntSaturating(static_cast<double>(reward));
}

int PlayerController::GetLevelRewardMoney(float winCoeff) const {
    // With a base of 70 and a coefficient of 0.93, the product 65.1 becomes 65, then 6.5 tens,
    // which rounds to 6 and pays 60.
    const int raw = engine::math::ToIntSaturating(static_cast<float>(_rewardMoney) * winCoeff);
    const float tenths = static_cast<float>(raw) / 10.0f;
    // Halfway goes to the even neighbour: 7.5 -> 8, 6.5 -> 6.
    const float nearest = std::nearbyint(tenths);
    return engine::math::ToIntSaturating(static_cast<double>(nearest) * 10);
}

void PlayerController::IncreaseMoney(float money) {
    _money += money;
    MarkChanged();
    OnMoneyIncomeChanged.Raise(_money);
}

void PlayerController::ReduceMoney(float money) {
    _money -= money;
    MarkChanged();
    OnMoneyIncomeChanged.Raise(_money);
}

void PlayerController::SwitchSoundOn(bool isOn) {
    _soundOn = isOn;
    MarkChanged();
    OnSoundStateChanged.Raise(isOn);
}

// There is no event for vibration, so code that depends on it has to read HapticOn() when it needs
// it.
void PlayerController::SwitchHapticOn(bool isOn) {
    _hapticOn = isOn;
    MarkChanged();
}

void PlayerController::InitPlayerSettings() {
    _money = static_cast<float>(_startMoney);
    _soundOn = true;
    _hapticOn = true;
    MarkChanged();
}

void PlayerController::SavePlayerSettings() {
    PlayerSettings record{_money, _soundOn, _hapticOn};
    Saves::Save(PLAYER_STORAGE_NAME, record);
}

void PlayerController::OnPause(bool paused) {
    // Only entering the pause saves, since a mobile system may end a paused app without a quit.
    if (paused)
        SavePlayerSettings();
}

void PlayerController::OnQuit() {
    SavePlayerSettings();
}

}  // namespace game
