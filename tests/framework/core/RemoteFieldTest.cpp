// The reflective remote values: every marked member listed as "name - json", and one set by its remote
// name from text, the float form taking any invariant number style.

#include <gtest/gtest.h>

#include "framework/core/remote/RemoteField.h"

namespace framework_testing {

using namespace Zemra::Core;

// Four members are marked and one is not. The defaults differ from the values set later, so a
// value that was never written would be noticed.
class AdsLikeConfig : public RemoteConfigAsset {
public:
    std::string_view ClassName() const override { return "AdsLikeConfig"; }
    // A member takes part only if it is named here. The order of these calls is the order of the
    // listing, and the text in the marker, not the member's name, is what callers use.
    void RemoteFields(RemoteFieldList& f) override {
        f.Field(RemoteFloatField("interstitial_timeout"), m_interstitialTimeout);
        f.Field(RemoteField("banner_enabled"), m_bannerEnabled);
        f.Field(RemoteField("first_level"), m_firstLevel);
        f.Field(RemoteField("mediator"), m_mediator);
    }
    float m_interstitialTimeout = 30;
    bool m_bannerEnabled = false;
    int m_firstLevel = 3;
    std::string m_mediator = "MoPub";
    // Not passed to RemoteFields, so the expected listing has no line for it.
    int m_notRemote = 1;
};

TEST(RemoteFieldTest, TheConfigListsEveryMarkedMember) {
    AdsLikeConfig config;
    // The float 30 is written as 30.0 and the string keeps its quotes. Each entry, the last one
    // included, ends with a space and a line break.
    EXPECT_EQ(
        config.GetConfigJson(),
        "interstitial_timeout - 30.0 \nbanner_enabled - false \nfirst_level - 3 \nmediator - \"MoPub\" \n");
}

TEST(RemoteFieldTest, AValueIsSetByItsRemoteNameOnlyWhenItParses) {
    AdsLikeConfig config;
    struct Case {
        const char* name;
        const char* text;
        bool ok;
    };
    // All cases run on one config, so order counts. " 1,234.5 " sets 1234.5, "(2e1)" then sets
    // -20, and "ten" is refused and leaves -20. An int does not take "5.5". The string takes plain
    // text as well as quoted JSON, but not "12", which parses as a number.
    for (const Case& c : std::initializer_list<Case>{{"interstitial_timeout", " 1,234.5 ", true},
                                                     {"interstitial_timeout", "(2e1)", true},
                                                     {"interstitial_timeout", "ten", false},
                                                     {"banner_enabled", "true", true},
                                                     {"banner_enabled", "yes", false},
                                                     {"first_level", "5", true},
                                                     {"first_level", "5.5", false},
                                                     {"mediator", "\"Max\"", true},
                                                     {"mediator", "Applovin", true},
                                                     {"mediator", "12", false},
                                                     {"unknown", "1", false}}) {
        EXPECT_EQ(config.SetJsonToConfig(c.name, c.text), c.ok) << c.name << " " << c.text;
    }
    EXPECT_FLOAT_EQ(config.m_interstitialTimeout, -20.0f) << "the last good value, negated by parentheses";
    EXPECT_TRUE(config.m_bannerEnabled);
    EXPECT_EQ(config.m_firstLevel, 5);
    EXPECT_EQ(config.m_mediator, "Applovin");
}

}  // namespace framework_testing
