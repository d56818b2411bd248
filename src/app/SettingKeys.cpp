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
    {"debug.show_panel", "show one of the framework's popups over the game"},
    {"analytics.amplitude.prod_url", "where the Amplitude stand-in forwards its batches"},
    {"analytics.amplitude.dev_url", "the same for development builds"},
    {"services.amplitude.batch_size", "events per forwarded batch"},
    {"services.amplitude.queue_capacity", "events kept while offline"},
    {"services.amplitude.total_timeout_seconds", "total time of one forward"},
    {"services.amplitude.max_retry_seconds", "longest wait between retries"},
    {"services.facebook.init", "how the Facebook stand-in starts: ok, fail or never"},
    {"services.facebook.init_frames", "frames before it answers"},
    {"services.install_referrer.answer", "how the install-referrer stand-in answers: once, never or twice"},
    {"services.install_referrer.details", "the referrer details it gives"},
    {"services.install_referrer.frames", "frames before it answers"},
    {"secrets.mopub_sdk_key", "ad SDK key"},
    {"secrets.appsflyer_dev_key", "attribution SDK key"},
    {"secrets.appsflyer_bundle_id", "attribution bundle id"},
    {"secrets.appsflyer_appstore_app_id", "attribution App Store id"},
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
