#pragma once
// The player's coins and the sound and vibration settings, the level reward, and their save.

#include <cstdint>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/StaticEvent.h"
#include "flow/FrameEndSave.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

struct PlayerSettings {
    static constexpr std::string_view kClassName = "PlayerSettings";
    float Money = 0;
    bool SoundOn = true;
    bool HapticOn = true;
    void Fields(engine::FieldVisitor& f) {
        f.Field("Money", Money);
        f.Field("SoundOn", SoundOn);
        f.Field("HapticOn", HapticOn);
    }
};

class PlayerController : public SceneSingleton<PlayerController> {
    TITAN_CLASS(PlayerController)
public:
    static constexpr const char* PLAYER_STORAGE_NAME = "player_data_storage";
    // Far more coins than years of play earn (a level pays tens); a saved balance outside 0 to this, or
    // not a number, is damage.
    static constexpr float kMaxMoney = 1e9f;

    static engine::StaticEvent<float> OnMoneyIncomeChanged;
    static engine::StaticEvent<bool> OnSoundStateChanged;

    void Fields(engine::FieldVisitor& f) override;

    float Money() const { return _money; }
    int RewardMoney() const { return _rewardMoney; }
    bool SoundOn() const { return _soundOn; }
    bool HapticOn() const { return _hapticOn; }

    // Recomputes the reward base from the location reached.
    void Initialize();
    // Coins of a level result: the reward base times the share of humans killed, in tens.
    int GetLevelRewardMoney(float winCoeff) const;
    void IncreaseMoney(float money);
    // Does not check the balance: callers do.
    void ReduceMoney(float money);
    void SwitchSoundOn(bool isOn);
    void SwitchHapticOn(bool isOn);
    void InitPlayerSettings();
    void SavePlayerSettings();

    void SetStartMoney(int coins) { _startMoney = coins; }

protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDisable() override { _frameEndSave.Cancel(); }

private:
    void MarkChanged() { _frameEndSave.Request(*this); }

    int32_t _startMoney = 0;
    int32_t _baseRewardMoney = 50;
    int32_t _increaseMoneyStep = 10;
    float _money = 0;
    int32_t _rewardMoney = 0;
    bool _soundOn = true;
    bool _hapticOn = true;
    FrameEndSave _frameEndSave{[this] {
        SavePlayerSettings();
    }};
};

}  // namespace game
