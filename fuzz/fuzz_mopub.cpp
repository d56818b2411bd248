// The MoPub side's outside text, read from the same bytes: the keys text of SetKeys, an impression as
// the SDK reports it, and the stand-in's script.

#include "FuzzSupport.h"
#include "ads/mopub/MoPubAdConfig.h"
#include "ads/mopub/MoPubImpressionData.h"
#include "services/mopub/MoPubScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();  // a silent log
    const std::string_view text = fuzz::Text(data, size);

    std::string error;
    const auto keys = Zemra::Ads::Mopub::ReadMoPubKeys(text, &error);
    fuzz::Check(keys.has_value() == error.empty(), "keys are either read or refused with a reason");

    error.clear();
    if (const auto impression = Zemra::Ads::Mopub::ReadMoPubImpressionData(text, &error))
        impression->ToString();
    else
        fuzz::Check(!error.empty(), "a refused impression says why");

    std::vector<std::string> problems;
    services::mopub::ParseMoPubScript(text, problems);
    return 0;
}
