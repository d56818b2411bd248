/*
 * Holds the table of setting names the program accepts and answers two questions from it: what the
 * entries are, and whether a given key is covered by one. The table is constant and both functions
 * only read it, so there is no set-up and no order of calls. An entry is either a full key,
 * matched letter for letter, or a family ending in ".*", matched by its prefix.
 */
#include "app/SettingKeys.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

// A new setting is one line here, plus its row in docs/platform.md and, when its default is one value,
// its place in assets/settings.example.json (SettingKeysTest checks that the three agree). "name.*" admits a
// module's family of keys whose names it builds from its own fields (the secrets, a stand-in's script).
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
    {"render.shadow_map_size", "the light's shadow map side in texels, 256..4096; 0 draws no shadows"},
    {"window.width", "the window's width in pixels"},
    {"window.height", "the window's height in pixels"},
    {"language", "the language of the texts"},
    {"ads.backend", "which ad back end serves the ads"},
    {"ads.simulator.reward_case", "how the ads simulator ends a rewarded video"},
    {"analytics.amplitude.prod_url", "where the Amplitude stand-in forwards its batches"},
    {"analytics.amplitude.dev_url", "the same for development builds"},
    {"startup.publisher_splash", "whether the start-up shows the publisher's splash"},
    {"startup.game_splash", "whether the start-up shows the game's splash"},
    {"debug.level_scene", "every level loads this scene"},
    {"debug.win_level_after_frames", "every level is won this many frames after it loads"},
    {"debug.taps_verbose", "log what each tap of a tap script hits"},
    {"debug.show_panel", "show one of the framework's popups over the game"},
    {"debug.screen", "start on this screen"},
    {"debug.startup_wait_seconds", "hold the start-up's waiting stage this long"},
    {"debug.startup_load_seconds", "hold the start-up's loading stage this long"},
    {"debug.privacy_screen_skip", "skip the privacy screen"},
    {"debug.privacy_accept_after_frames", "accept the privacy screen after this many frames"},
    {"debug.mopub_test_press", "buttons the MoPub test screen presses by itself"},
    {"debug.mopub_test_press_after_seconds", "when it presses them"},
    {"secrets.*", "SDK keys and ids, read only as secrets"},
    {"services.*", "the scripts of the SDK stand-ins"},
    {"mopub.*", "the MoPub stand-in's script"},
    {"geo.*", "the geo lookup"},
    {"vendor_config.*", "the consent vendors' configuration"},
    {"privacy.*", "the privacy module's addresses"},
    {"att.*", "the tracking-authorisation stand-in"},
    {"native_popup.*", "the native dialog stand-in"},
};

}  // namespace

// The span points straight at the table, whose storage and strings last as long as the program, so
// callers may keep it without copying.
std::span<const SettingKey> KnownSettingKeys() {
    return kKeys;
}

// Walks the table until an entry matches. The key is compared as given, so another case or a stray
// space makes it unknown.
bool IsKnownSettingKey(std::string_view key) {
    return std::any_of(std::begin(kKeys), std::end(kKeys), [key](const SettingKey& k) {
        // Only the star is cut off; the dot stays in the prefix. "geo.*" becomes "geo.", 4
        // characters, so "geo.url" passes while "geography" and "geo" do not. The length test
        // refuses the bare "geo.", which names no member. What follows the dot is not checked
        // here.
        if (k.key.ends_with(".*"))
            return key.starts_with(k.key.substr(0, k.key.size() - 1)) && key.size() > k.key.size() - 1;
        // A full key admits nothing beneath it: "language" matches, "language.x" does not.
        return k.key == key;
    });
}

}  // namespace app
