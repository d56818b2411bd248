#pragma once
// The three back ends the game ad front can choose. None has a live network in this game: every one
// reports "not ready", makes no network call and does nothing when asked to show or load, so the front's
// static events stay silent unless a mediator with a live network is added.

#include <string>
#include <vector>

#include "ads/advertising/IAdMediator.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace Advertising {

// MoPub unit ids of one platform. The data file leaves them empty: ids belong in the settings' secrets.
class MopubSettings : public engine::Asset {
    TITAN_CLASS(MopubSettings)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_interstitialUnitId", _interstitialUnitId);
        f.Field("_rewardedUnitId", _rewardedUnitId);
        f.Field("_bannerUnitId", _bannerUnitId);
    }
    const std::string& InterstitialUnitId() const { return _interstitialUnitId; }
    const std::string& RewardedUnitId() const { return _rewardedUnitId; }
    const std::string& BannerUnitId() const { return _bannerUnitId; }

private:
    std::string _interstitialUnitId;
    std::string _rewardedUnitId;
    std::string _bannerUnitId;
};

enum class AdsUnitStatus : int32_t { None = 0, Requesting = 1, Failed = 2, Ready = 3 };

class MopubMediator : public engine::Behaviour, public IAdMediator {
    TITAN_CLASS(MopubMediator)
public:
    struct AdsUnit {
        std::string _unitId;
        AdsUnitStatus _status = AdsUnitStatus::None;
        float _startLoadTime = 0;
    };

    void Fields(engine::FieldVisitor& f) override {
        f.Field("_mopubSettingsIos", _mopubSettingsIos);
        f.Field("_mopubSettingsAndroid", _mopubSettingsAndroid);
    }

    void Initialize() override {}
    void ShowInterstitial() override {}
    void ShowRewarded(std::function<void(bool)>, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void LoadBanner() override {}
    // Ready only when the unit's record says so; nothing sets a status, so never.
    bool IsInterstitialReady() const override {
        return GetAdUnit(_interstitialUnitId)._status == AdsUnitStatus::Ready;
    }
    bool IsRewardedReady() const override {
        return GetAdUnit(_rewardedUnitId)._status == AdsUnitStatus::Ready;
    }
    bool IsBannerReady() const override { return false; }

    // The record of `unitId`, made (status None) when there is none yet.
    AdsUnit& GetAdUnit(const std::string& unitId) const;
    size_t AdUnitCount() const { return _adsUnits.size(); }

private:
    engine::Handle<MopubSettings> _mopubSettingsIos;
    engine::Handle<MopubSettings> _mopubSettingsAndroid;
    mutable std::vector<AdsUnit> _adsUnits;
    std::function<void(bool)> _onRewardedShown;
    bool _shouldRecieveReward = false;
    bool _isInitialized = false;
    std::string _interstitialUnitId;
    std::string _rewardedUnitId;
    std::string _bannerUnitId;
};

// Shared by the two mediators whose networks this game never calls.
class InertMediator : public engine::Behaviour, public IAdMediator {
public:
    void Initialize() override {}
    void ShowInterstitial() override {}
    void ShowRewarded(std::function<void(bool)>, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void LoadBanner() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedReady() const override { return false; }
    bool IsBannerReady() const override { return _isBannerReady; }

protected:
    bool _isBannerReady = false;
    std::function<void(bool)> _onRewardedShown;
    bool _shouldRecieveReward = false;
};

class IronSourceMediator : public InertMediator {
    TITAN_CLASS(IronSourceMediator)
public:
    // The app keys are settings' secrets when a live network is added; the fields stay empty.
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_apiKeyAndroid", _apiKeyAndroid);
        f.Field("_apiKeyIos", _apiKeyIos);
    }

private:
    std::string _apiKeyAndroid;
    std::string _apiKeyIos;
    int _interstitialRetryAttempt = 0;
    float _startLoadInterstitialTime = 0;
    float _startLoadRewardedTime = 0;
};

class ApplovinMediator : public InertMediator {
    TITAN_CLASS(ApplovinMediator)
public:
    void Fields(engine::FieldVisitor& f) override { f.Field("_sdkKey", _sdkKey); }

private:
    std::string _sdkKey;
    std::string _interstitialUnitId, _rewardedUnitId, _bannerUnitId;
    std::string _interstitialIosUnitId, _rewardedIosUnitId, _interstitialAndroidUnitId,
        _rewardedAndroidUnitId;
    int rewardedRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    float _startLoadRewardedTime = 0;
    float _startLoadInterstitialTime = 0;
};

}  // namespace Advertising
