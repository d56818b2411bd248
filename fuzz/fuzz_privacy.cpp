// The privacy step's outside text: the geo service's reply, the ad service's vendor configuration, a
// consent dialog's translation table and the popup stand-in's scripted answers, each read from the
// same bytes (all of them are JSON, or meant to be).

#include "FuzzSupport.h"
#include "privacy/consent/Localization.h"
#include "privacy/consent/VendorConfigReply.h"
#include "privacy/geo/GeoReply.h"
#include "services/nativepopup/PopupAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();  // a silent log
    const std::string_view text = fuzz::Text(data, size);

    const auto geo = Zemra::Modules::IpApi::ParseGeoReply(text);
    if (geo.data) {
        geo.data->ToString();
        geo.data->InEu();
        geo.data->InCn();
        geo.data->InCalifornia();
    }
    fuzz::Check(geo.data.has_value() != !geo.error.empty(),
                "a geo reply is either read or refused with a reason");

    game::IsRequestInEeaOrUnknown(text);

    const auto table = Zemra::Privacy::ParseLocalizationTable(text);
    fuzz::Check(table.table.has_value() != !table.error.empty(),
                "a table is either read or refused with a reason");
    Zemra::Privacy::Localization::NormalizeLanguage(text);

    const auto answers = services::nativepopup::ParsePopupAnswers(text);
    fuzz::Check(answers.answers.has_value() != !answers.error.empty(),
                "answers are either read or refused with a reason");
    return 0;
}
