/*
 * Answers the European question from the stored country text and writes the whole record as one
 * log line.
 */
#include "privacy/geo/GeoData.h"

#include <algorithm>

#include "engine/platform/LogText.h"

namespace Zemra::Modules::IpApi {

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// The reply's own texts, kept to one short log field.
std::string Field(const std::string& text) {
    return engine::EscapeForLog(text, 40);
}

}  // namespace

bool GeoData::InEu() const {
    // The empty Country of a fresh record matches no entry, so an unknown location also gives
    // false; callers must read IsInited to tell the two apart.
    return std::find(EUROPEAN_CONTRIES.begin(), EUROPEAN_CONTRIES.end(), Country) != EUROPEAN_CONTRIES.end();
}

std::string GeoData::ToString() const {
    std::string text = "[PrivacyPoliceGeoData IsInited=";
    text += Flag(IsInited);
    text += " InEu=";
    text += Flag(InEu());
    text += " InCn=";
    text += Flag(InCn());
    text += " Country=" + Field(Country);
    text += " InCalifornia=";
    text += Flag(InCalifornia());
    text += " DialogType=" + Field(DialogType) + " MinAge=" + Field(MinAge) + "]";
    return text;
}

}  // namespace Zemra::Modules::IpApi
