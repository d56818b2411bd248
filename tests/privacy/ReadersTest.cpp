// The readers of outside text (the geo reply, the vendor configuration, the localisation tables), the
// address check and the consent events' date: pure functions, tested on tables of cases.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/AssetLibrary.h"
#include "privacy/common/LocalDateTime.h"
#include "privacy/common/ServiceAddress.h"
#include "privacy/consent/Localization.h"
#include "privacy/consent/VendorConfigReply.h"
#include "privacy/geo/GeoReply.h"
#include "services/common/JsonDepth.h"
#include "support/EngineFixture.h"

namespace privacy_testing {

using Zemra::Modules::IpApi::GeoData;
using Zemra::Modules::IpApi::ParseGeoReply;

// Feeds fixed texts to the parsers and formatters of the privacy code and compares the results
// with tables of expectations. The functions under test need no platform or server, so most tests
// are a loop over cases, each named in its failure message by its input. The localisation tests
// are the exception: they read the tables in the source tree's assets folder and reset the state
// the lookups share.
struct GeoCase {
    const char* reply;
    bool parsed;
    const char* country;
    bool inEu, inCn, inCalifornia;
};

TEST(GeoReply, ReadsTheThreeMembersAndTheRegions) {
    // Member names match in any case, but values do not: "de" is no EU country and "CCPA" is not
    // California. The EU test looks at the country alone, so "CH" with "gdpr" stays outside.
    // California follows from the dialog type alone, so "FR" with "ccpa" is in both regions. An
    // empty object counts as a successful lookup with an empty country, while "null", an array or
    // a cut-off object is a failure.
    const GeoCase cases[] = {
        {R"({"country":"DE","dialogType":"gdpr","minAge":"16"})", true, "DE", true, false, false},
        {R"({"country":"GB"})", true, "GB", true, false, false},
        {R"({"country":"CH","dialogType":"gdpr"})", true, "CH", false, false, false},
        {R"({"country":"US","dialogType":"ccpa"})", true, "US", false, false, true},
        {R"({"country":"US","dialogType":"CCPA"})", true, "US", false, false, false},
        {R"({"country":"CN"})", true, "CN", false, true, false},
        {R"({"country":"de"})", true, "de", false, false, false},
        // Member names in any case; the exact spelling wins over another casing.
        {R"({"COUNTRY":"FR","DialogType":"ccpa"})", true, "FR", true, false, true},
        {R"({"Country":"IT","country":"ES"})", true, "ES", true, false, false},
        // Other kinds of value: a number as its text, the rest empty.
        {R"({"country":null,"minAge":16,"dialogType":{"a":1}})", true, "", false, false, false},
        {R"({})", true, "", false, false, false},
        // A failed lookup: not one JSON object.
        {"<html><body>captive portal</body></html>", false, "", false, false, false},
        {"", false, "", false, false, false},
        {"null", false, "", false, false, false},
        {R"([{"country":"DE"}])", false, "", false, false, false},
        {"42", false, "", false, false, false},
        {R"({"country":"DE")", false, "", false, false, false},
    };
    for (const GeoCase& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto reply = ParseGeoReply(c.reply);
        // Fatal, because the checks below dereference the data.
        ASSERT_EQ(reply.data.has_value(), c.parsed) << reply.error;
        // A refused reply has no data to look at, but it must say why it was refused.
        if (!c.parsed) {
            EXPECT_FALSE(reply.error.empty());
            continue;
        }
        EXPECT_TRUE(reply.data->IsInited);
        EXPECT_EQ(reply.data->Country, c.country);
        EXPECT_EQ(reply.data->InEu(), c.inEu);
        EXPECT_EQ(reply.data->InCn(), c.inCn);
        EXPECT_EQ(reply.data->InCalifornia(), c.inCalifornia);
    }
}

TEST(GeoReply, MinAgeIsCarriedAndIsInitedIsOverwritten) {
    // The reply tries to set IsInited itself; a parsed reply is initialised whatever it says. The
    // number 16 arrives as the text "16".
    const auto reply = ParseGeoReply(R"({"IsInited":false,"minAge":16,"country":"PL"})");
    ASSERT_TRUE(reply.data);
    EXPECT_TRUE(reply.data->IsInited);
    EXPECT_EQ(reply.data->MinAge, "16");
}

TEST(GeoReply, ADeeplyNestedReplyIsRefusedWithoutRecursing) {
    // A parser that recurses once per bracket could run out of stack at 100000 levels, so the
    // depth has to be checked before parsing.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseGeoReply(deep).data);
    // The same nesting inside a proper object, so the refusal does not depend on the outermost
    // value being an array.
    EXPECT_FALSE(ParseGeoReply("{\"country\":" + deep + "}").data);
    // Brackets inside strings do not count.
    EXPECT_TRUE(ParseGeoReply("{\"country\":\"" + std::string(1000, '[') + "\"}").data);
    // The string contains an escaped quote. A scanner that took it for the end of the string would
    // count the brackets after it and go over 2.
    EXPECT_LE(engine::JsonNestingDepth(R"({"a":"\"[[[[["})"), 2);
}

TEST(GeoData, TextFormEscapesTheReplysTexts) {
    GeoData data;
    EXPECT_EQ(
        data.ToString(),
        "[PrivacyPoliceGeoData IsInited=False InEu=False InCn=False Country= InCalifornia=False DialogType= "
        "MinAge=]");
    data.IsInited = true;
    data.Country = "DE";
    // The line break stands in a text taken over from the reply; the text form has to escape it to
    // stay on one line.
    data.DialogType = "gdpr\n[error] forged";
    const std::string text = data.ToString();
    EXPECT_NE(text.find("IsInited=True InEu=True InCn=False Country=DE InCalifornia=False"),
              std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // The size and both ends pin the list down, so an entry added or dropped by mistake is
    // noticed.
    EXPECT_EQ(GeoData::EUROPEAN_CONTRIES.size(), 28u);
    EXPECT_EQ(GeoData::EUROPEAN_CONTRIES.front(), "AT");
    EXPECT_EQ(GeoData::EUROPEAN_CONTRIES.back(), "GB");
}

// The check searches the text and does not parse JSON. After the marker it skips blanks, tabs and
// line breaks and then wants the letters false, without looking at what follows, so "falsey"
// passes too. A quoted "false" begins with a quote and fails, as does 0. Whatever does not match
// is treated as inside the area, the answer that makes the game ask.
TEST(VendorConfigReply, OnlyAMarkerFollowedByFalseSaysOutside) {
    const struct {
        const char* reply;
        bool inEeaOrUnknown;
    } cases[] = {
        {R"({"is_request_in_eea_or_unknown":false})", false},
        {"{\"is_request_in_eea_or_unknown\": \t\n false}", false},
        {R"({"x":1,"is_request_in_eea_or_unknown":falsey})", false},
        {R"({"is_request_in_eea_or_unknown":true})", true},
        {R"({"is_request_in_eea_or_unknown":"false"})", true},
        {R"({"is_request_in_eea_or_unknown": 0})", true},
        {R"({"is_request_in_eea_or_unknown":)", true},
        {R"({"is_request_in_eea_or_unknown" : false})", true},  // not the marker as written
        {"<html>404</html>", true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::IsRequestInEeaOrUnknown(c.reply), c.inEeaOrUnknown) << c.reply;
    EXPECT_EQ(game::VENDOR_CONFIG_PREFIX.size(), 30u);
}

TEST(ServiceAddress, HttpsOrLoopbackHttpOnly) {
    using Zemra::Privacy::CheckServiceUrl;
    // https is accepted for another host; plain http only for this machine, by number or by name.
    EXPECT_TRUE(CheckServiceUrl("https://geo.example.com/").Usable());
    EXPECT_TRUE(CheckServiceUrl("http://127.0.0.1:8080/geo").Usable());
    EXPECT_TRUE(CheckServiceUrl("http://localhost/geo").Usable());
    // Scheme and host must both fit: ftp is refused even on the loopback address, and http for a
    // host elsewhere.
    for (const char* refused :
         {"", "http://geo.example.com/", "ftp://127.0.0.1/", "file:///etc/passwd", "/"}) {
        const auto address = CheckServiceUrl(refused);
        EXPECT_FALSE(address.Usable()) << refused;
        EXPECT_FALSE(address.refusal.empty()) << refused;
    }
    const auto options = Zemra::Privacy::ServiceRequestOptions(1);
    EXPECT_DOUBLE_EQ(options.totalTimeoutSeconds, 1);
    // Connecting is part of the total, so its own limit may not be longer than the whole second
    // allowed.
    EXPECT_LE(options.connectTimeoutSeconds, 1);
}

TEST(LocalDateTime, LocalTimeWithItsSignedOffset) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 121 and 2 mean March 2021.
    t.tm_year = 121;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 17;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(Zemra::Privacy::FormatDateTime(t, 3 * 3600), "2021-03-04 17:05:09 +03:00");
    EXPECT_EQ(Zemra::Privacy::FormatDateTime(t, 0), "2021-03-04 17:05:09 +00:00");
    // The offset is -16200 s, that is 4 h and 30 min west. The sign is written once in front;
    // dividing the negative number directly would give the minutes a minus of their own.
    EXPECT_EQ(Zemra::Privacy::FormatDateTime(t, -(4 * 3600 + 30 * 60)), "2021-03-04 17:05:09 -04:30");
    // 20700 s are 5 whole hours with 2700 s left over, which make 45 minutes.
    EXPECT_EQ(Zemra::Privacy::FormatDateTime(t, 5 * 3600 + 45 * 60), "2021-03-04 17:05:09 +05:45");
    // The current time cannot be compared, so only its length is: 26 characters, the same as the
    // sample.
    EXPECT_EQ(Zemra::Privacy::LocalDateTimeNow().size(), std::string("2021-03-04 17:05:09 +03:00").size());
}

TEST(Localization, TablesReadAndLookUp) {
    using Zemra::Privacy::Localization;
    using Zemra::Privacy::ParseLocalizationTable;
    EXPECT_TRUE(ParseLocalizationTable(R"({"Accept":"Akzeptieren"})").table);
    // A table must be one object from text to text; a single number among the values refuses it as
    // a whole.
    for (const char* bad : {"", "[]", R"({"Accept":1})", "{", "null"})
        EXPECT_FALSE(ParseLocalizationTable(bad).table) << bad;

    EXPECT_EQ(Localization::NormalizeLanguage("de_DE.UTF-8"), "de");
    EXPECT_EQ(Localization::NormalizeLanguage("PT"), "pt");
    // The language code becomes the name of a file in the i18n folder, so text that is not a plain
    // code, such as a path, must yield nothing.
    EXPECT_EQ(Localization::NormalizeLanguage("../../etc"), "");
    EXPECT_EQ(Localization::NormalizeLanguage("C"), "");

    engine::AssetLibrary assets(testing_support::SourceDir() + "/assets");
    // Drops whatever an earlier test has loaded, so the lookups below start afresh; the reset at
    // the end does the same for the tests that follow.
    Localization::Reset();
    EXPECT_EQ(Localization::Translate("Accept", "de"), "Akzeptieren");
    EXPECT_EQ(Localization::Translate("Terms of Use", "ru"), "Условия использования");
    EXPECT_EQ(Localization::Translate("Accept", "xx"), "Accept") << "no table: the term itself";
    EXPECT_EQ(Localization::Translate("Not a term", "de"), "Not a term");
    Localization::Reset();
}

TEST(Localization, EveryTableHasEveryTermOfTheEnglishOne) {
    using Zemra::Privacy::ParseLocalizationTable;
    const std::string folder = testing_support::SourceDir() + "/assets/i18n/";
    // A missing file reads as an empty string, which the parser refuses, so the ASSERT on the
    // table reports it together with its language.
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto english = ParseLocalizationTable(read(folder + "en.json"));
    ASSERT_TRUE(english.table);
    // The list is kept by hand: a new language is checked only once it is added here.
    for (const char* language : {"de", "es", "fr", "it", "nl", "pt", "ru"}) {
        const auto table = ParseLocalizationTable(read(folder + language + ".json"));
        ASSERT_TRUE(table.table) << language << ": " << table.error;
        // Goes one way only, from the English terms to the other table; a term that English lacks
        // is not reported.
        for (const auto& [term, text] : *english.table)
            EXPECT_TRUE(table.table->count(term)) << language << " lacks '" << term << "'";
    }
}

}  // namespace privacy_testing
