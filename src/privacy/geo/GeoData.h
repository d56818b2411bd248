#pragma once
// What the geo service said about the device's location: the country, the privacy regime and the
// region's minimum age. A fresh GeoData (IsInited false) is an unknown location: the lookup has not
// answered, or failed.

#include <array>
#include <string>
#include <string_view>

namespace Zemra::Modules::IpApi {

class GeoData {
public:
    // The countries whose users are asked for consent (the European Union as it was, with the United
    // Kingdom), in this order.
    static constexpr std::array<std::string_view, 28> EUROPEAN_CONTRIES = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
        "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};
    static constexpr std::string_view CALIFORNIA_DIALOG_TYPE = "ccpa";

    bool IsInited = false;
    std::string DialogType;
    std::string MinAge;
    std::string Country;

    // Exact, case-sensitive comparisons: "de" is not Germany, "CCPA" is not California.
    bool InEu() const;
    bool InCn() const { return Country == "CN"; }
    bool InCalifornia() const { return DialogType == CALIFORNIA_DIALOG_TYPE; }

    // "[PrivacyPoliceGeoData IsInited=True InEu=True InCn=False Country=DE InCalifornia=False ...]"; the
    // texts from the reply are escaped for the log.
    std::string ToString() const;
};

}  // namespace Zemra::Modules::IpApi
