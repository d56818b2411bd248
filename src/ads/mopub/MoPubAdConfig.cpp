/*
 * One table ties each JSON name to a setting name and a member of Keys; the constructor, the field
 * visitor and the JSON reader all loop over it, so they cover the same keys. SetKeys passes its
 * text to ReadMoPubKeys, which starts from the default names and overlays those the text gives.
 * The held keys are replaced only once the whole text has been read, so a failure halfway leaves
 * them as they were.
 */
#include "ads/mopub/MoPubAdConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace Zemra::Ads::Mopub {

namespace {
using Keys = MoPubAdConfig::Keys;
constexpr size_t kMaxKeysText = 64 * 1024;
}  // namespace

// A new key needs a member in Keys, a row here and a larger array size here and in the header. A
// size above the number of rows would leave rows with a null member pointer, which the loops would
// dereference.
const std::array<MoPubAdConfig::KeyField, 18> MoPubAdConfig::KEY_FIELDS = {{
    {"BannerKey", "banner_key", &Keys::BannerKey},
    {"InterstitialKey", "interstitial_key", &Keys::InterstitialKey},
    {"RewardKey", "reward_key", &Keys::RewardKey},
    {"AdcolonyAppId", "adcolony_app_id", &Keys::AdcolonyAppId},
    {"AdcolonyZoneIds", "adcolony_zone_ids", &Keys::AdcolonyZoneIds},
    {"ApplovinSdkKey", "applovin_sdk_key", &Keys::ApplovinSdkKey},
    {"ChartboostAppId", "chartboost_app_id", &Keys::ChartboostAppId},
    {"ChartboostAppSignature", "chartboost_app_signature", &Keys::ChartboostAppSignature},
    {"FyberAppId", "fyber_app_id", &Keys::FyberAppId},
    {"InmobiAccountId", "inmobi_account_id", &Keys::InmobiAccountId},
    {"IronsourceAppId", "ironsource_app_id", &Keys::IronsourceAppId},
    {"MintegralAppId", "mintegral_app_id", &Keys::MintegralAppId},
    {"MintegralAppKey", "mintegral_app_key", &Keys::MintegralAppKey},
    {"PangleAppId", "pangle_app_id", &Keys::PangleAppId},
    {"TapjoySdkKey", "tapjoy_sdk_key", &Keys::TapjoySdkKey},
    {"EngineAdsGameId", "engine_ads_game_id", &Keys::EngineAdsGameId},
    {"VerizonSideId", "verizon_side_id", &Keys::VerizonSideId},
    {"VungleAppId", "vungle_app_id", &Keys::VungleAppId},
}};

Keys::Keys() {
    for (const MoPubAdConfig::KeyField& field : MoPubAdConfig::KEY_FIELDS) {
        const std::string base = "mopub." + std::string(field.setting);
        // For "banner_key" this gives "mopub.banner_key.android" and "mopub.banner_key.ios".
        this->*field.member = CrossPlatformKey(base + ".android", base + ".ios");
    }
}

void Keys::Fields(engine::FieldVisitor& f) {
    for (const MoPubAdConfig::KeyField& field : MoPubAdConfig::KEY_FIELDS)
        f.Field(field.name, this->*field.member);
}

std::optional<Keys> ReadMoPubKeys(std::string_view json, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Keys> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so the limit also bounds the parser's work; exactly 65536 bytes
    // still pass.
    if (json.size() > kMaxKeysText)
        return fail("the keys text is larger than 64 KiB");
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("the keys text is not a JSON object");
    // Starts from the defaults, not from the keys in use, so names set by an earlier SetKeys do
    // not carry over.
    Keys keys;
    for (const MoPubAdConfig::KeyField& field : MoPubAdConfig::KEY_FIELDS) {
        const auto member = doc.find(std::string(field.name));
        if (member == doc.end() || member->is_null())
            continue;
        if (!member->is_object())
            return fail("\"" + std::string(field.name) + "\" is not an object");
        CrossPlatformKey& key = keys.*field.member;
        std::string* platformKeys[2] = {&key.m_androidKey, &key.m_iosKey};
        const char* names[2] = {"m_androidKey", "m_iosKey"};
        for (int i = 0; i < 2; ++i) {
            const auto value = member->find(names[i]);
            // Each platform stands alone: {"BannerKey": {"m_iosKey": "x"}} changes the iOS name
            // and keeps "mopub.banner_key.android".
            if (value == member->end() || value->is_null())
                continue;
            if (!value->is_string())
                return fail("\"" + std::string(field.name) + "/" + names[i] + "\" is not a text");
            *platformKeys[i] = value->get<std::string>();
        }
    }
    return keys;
}

bool MoPubAdConfig::SetKeys(std::string_view json) {
    std::string error;
    std::optional<Keys> keys = ReadMoPubKeys(json, &error);
    if (!keys) {
        // The reason names the schema, never the text: the text is keys.
        engine::log::Error("MoPubAdConfig: the keys were not replaced: " + error);
        return false;
    }
    m_keys = std::move(*keys);
    return true;
}

}  // namespace Zemra::Ads::Mopub
