#include "app/SettingKeys.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

// A new setting is one line here, plus its key in assets/settings.example.json and its row in
// docs/platform.md (SettingKeysTest says which is missing).
constexpr SettingKey kKeys[] = {
    {"platform", "linux, android or ios: which phone branches run"},
    {"open_urls", "record or launch: whether the URL opener starts xdg-open"},
    {"network.reachability", "wifi, carrier or none"},
    {"http.connect_timeout_seconds", "connect timeout of every HTTP request"},
    {"http.total_timeout_seconds", "total timeout of every HTTP request"},
    {"remote_settings.url", "where the remote values are fetched"},
    {"remote_settings.file", "a local file of remote values"},
    {"remote_settings.delay_frames", "frames before the file's values arrive"},
    {"remote_settings.timeout_seconds", "total time of the remote values' fetch"},
    {"data_folder", "where saves and preferences live"},
    {"audio.volume", "output volume, 0..1, under the player's sound switch"},
    {"startup.publisher_splash", "whether the start-up shows the publisher's splash"},
    {"debug.startup_wait_seconds", "hold the start-up's waiting stage this long"},
    {"debug.startup_load_seconds", "hold the start-up's loading stage this long"},
    {"debug.level_scene", "every level loads this scene"},
    {"debug.win_level_after_frames", "every level is won this many frames after it loads"},
    {"debug.taps_verbose", "log what each tap of a tap script hits"},
    {"secrets.mopub_sdk_key", "ad SDK key"},
    {"secrets.appsflyer_dev_key", "attribution SDK key"},
    {"secrets.facebook_app_id", "Facebook app id"},
    {"secrets.appmetrica_api_key", "AppMetrica key"},
    {"secrets.amplitude_api_key", "Amplitude key"},
};

}  // namespace

std::span<const SettingKey> KnownSettingKeys() {
    return kKeys;
}

bool IsKnownSettingKey(std::string_view key) {
    return std::any_of(std::begin(kKeys), std::end(kKeys),
                       [key](const SettingKey& k) { return k.key == key; });
}

}  // namespace app
