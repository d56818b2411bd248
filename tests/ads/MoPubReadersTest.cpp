// The two readers of outside text, pure functions a fuzz target calls as they are: the keys text of
// SetKeys and the SDK's impression JSON. Bad text gives a reason and nothing else; it never throws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mopub/MoPubAdConfig.h"
#include "ads/mopub/MoPubImpressionData.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "support/EngineFixture.h"

namespace ads_testing {

using Zemra::Ads::Mopub::MoPubAdConfig;
using Zemra::Ads::Mopub::ReadMoPubImpressionData;
using Zemra::Ads::Mopub::ReadMoPubKeys;

// The two secret names of a key, "android|ios".
std::string Names(const Zemra::Core::Ads::CrossPlatformKey& key) {
    return key.m_androidKey + "|" + key.m_iosKey;
}

TEST(MoPubReadersTest, KeysReadAFixedSchemaOfTexts) {
    // VungleAppId names only its iOS half, so the Android half must keep its default name. A null
    // key counts as absent, and the "$type" entries and the unknown member are passed over.
    const auto keys = ReadMoPubKeys(R"({"$type": "Keys, Assembly",
        "BannerKey": {"$type": "CrossPlatformKey", "m_androidKey": "b-a", "m_iosKey": "b-i"},
        "VungleAppId": {"m_iosKey": "v-i"}, "Unknown": 3, "RewardKey": null})");
    ASSERT_TRUE(keys);
    EXPECT_EQ(Names(keys->BannerKey), "b-a|b-i");
    EXPECT_EQ(Names(keys->VungleAppId), "mopub.vungle_app_id.android|v-i");
    EXPECT_EQ(Names(keys->RewardKey), "mopub.reward_key.android|mopub.reward_key.ios")
        << "absent: the default";

    struct Bad {
        const char* text;
        const char* reason;
    };
    // The reason is searched for inside the error, so the reader may put other words around it. A
    // fault inside a key is named by its path, as in "BannerKey/m_iosKey".
    for (const Bad& bad :
         std::vector<Bad>{{"", "not a JSON object"},
                          {"[1]", "not a JSON object"},
                          {"{\"BannerKey\": \"b\"}", "\"BannerKey\" is not an object"},
                          {"{\"BannerKey\": {\"m_iosKey\": 5}}", "\"BannerKey/m_iosKey\" is not a text"},
                          {"{\"BannerKey\": {", "not a JSON object"}}) {
        std::string error;
        EXPECT_FALSE(ReadMoPubKeys(bad.text, &error)) << bad.text;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
    // Leading spaces are legal JSON, so it is the length, 70002 characters, that must make the
    // reader refuse this text.
    EXPECT_FALSE(ReadMoPubKeys(std::string(70000, ' ') + "{}"));
}

// Replacement is all or nothing. In the second text the Android name is good and the iOS value is
// a number, yet both old names must stay, and the log must not quote the rejected text.
TEST(MoPubReadersTest, SetKeysKeepsTheOldKeysWhenTheTextDoesNotRead) {
    MoPubAdConfig config;
    ASSERT_TRUE(config.SetKeys(R"({"InterstitialKey": {"m_androidKey": "i-a", "m_iosKey": "i-i"}})"));
    engine::LogCapture logs;
    EXPECT_FALSE(config.SetKeys(R"({"InterstitialKey": {"m_androidKey": "leaked-name", "m_iosKey": 1}})"));
    EXPECT_EQ(Names(config.GetKeys().InterstitialKey), "i-a|i-i");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "the keys were not replaced"));
    EXPECT_FALSE(logs.Contains("leaked-name"));
}

// A key is looked up when it is asked for, not when the configuration is made: the same object
// answers "r-i" and then "r-a" once the platform id changes. Only the reward key has secrets here,
// so the banner unit is empty.
TEST(MoPubReadersTest, KeysAreTheSettingsSecretsOfThePlatform) {
    engine::Settings settings;
    settings.LoadText(R"({"secrets": {"mopub": {"reward_key": {"android": "r-a", "ios": "r-i"}}}})");
    engine::Engine engine;
    engine::Platform platform(engine, settings);
    MoPubAdConfig config;
    EXPECT_EQ(config.RewardedAdUnit().Reveal(), "r-i") << "every platform but Android takes the iOS key";
    EXPECT_TRUE(config.BannerAdUnit().Empty());
    platform.SetId(engine::PlatformId::Android);
    EXPECT_EQ(config.RewardedAdUnit().Reveal(), "r-a");
}

// Members that are absent or null read as empty texts and still print with their name, while the
// unknown nested member is ignored.
TEST(MoPubReadersTest, AnImpressionReadsItsMembersAndPrintsThemInOrder) {
    const auto data =
        ReadMoPubImpressionData(R"({"id": "i1", "adunit_id": "u", "adunit_format": "Rewarded Video",
        "adgroup_priority": 3, "publisher_revenue": 0.0125, "network_name": "AdColony", "currency": null,
        "extra": {"nested": [1, 2]}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->adgroup_priority, 3);
    // 0.0125 has no exact binary form, so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(data->publisher_revenue, 0.0125f);
    EXPECT_EQ(data->currency, "");
    EXPECT_EQ(data->ToString(),
              "[MoPubImpressionData id=i1 adunit_id=u adunit_name= adunit_format=Rewarded Video adgroup_id= "
              "adgroup_name= adgroup_type= currency= country= app_version= adgroup_priority=3 "
              "publisher_revenue=0.0125 network_name=AdColony network_placement_id= precision=]");
}

TEST(MoPubReadersTest, AMalformedImpressionGivesAReasonAndNoData) {
    struct Bad {
        std::string text;
        const char* reason;
    };
    // Revenue is the one member these cases show to be required; null counts as missing. 1e300 is
    // a valid double but far above the largest float, about 3.4e38. 18446744073709551615 is 2^64 -
    // 1, a whole number that fits no signed 64-bit integer. The last case nests 5000 arrays, to
    // show that deep nesting ends in a reason too.
    const std::vector<Bad> cases = {
        {"", "not a JSON object"},
        {"{\"publisher_revenue\": 1", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{}", "\"publisher_revenue\" is missing"},
        {"{\"publisher_revenue\": null}", "\"publisher_revenue\" is missing"},
        {"{\"publisher_revenue\": \"0.5\"}", "\"publisher_revenue\" is not a number"},
        {"{\"publisher_revenue\": 1e300}", "out of range"},
        {"{\"publisher_revenue\": 1, \"id\": 7}", "\"id\" is not a text"},
        {"{\"publisher_revenue\": 1, \"adgroup_priority\": 1.5}",
         "\"adgroup_priority\" is not a whole number"},
        {"{\"publisher_revenue\": 1, \"adgroup_priority\": 18446744073709551615}", "not a whole number"},
        {std::string(70000, ' ') + "{\"publisher_revenue\": 1}", "larger than 64 KiB"},
        {std::string(5000, '[') + std::string(5000, ']'), "not a JSON object"},
    };
    for (const Bad& bad : cases) {
        std::string error;
        // Two of the texts run to thousands of characters, so a failure message prints just the
        // first 60.
        EXPECT_FALSE(ReadMoPubImpressionData(bad.text, &error)) << bad.text.substr(0, 60);
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

}  // namespace ads_testing
