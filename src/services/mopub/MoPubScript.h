#pragma once
// What the MoPub stand-in does, read from a data file so that a tester can make ads fill late, fail,
// reorder their notifications or pay other revenue without touching code. The shipped script is
// assets/services/mopub/script.json; the setting "mopub.script" names another file. Every member is
// optional (the defaults below); a member of the wrong type or out of range is reported and keeps its
// default. Times are seconds of real time.
//
//   "init_seconds"                 SDK start until "initialised"
//   "viewer"                       who ends a shown ad: "watch" (stays to the end, then closes it),
//                                  "close_early" (closes after "close_early_after_seconds"), "press"
//                                  (waits for the ad's close button), "auto" (watch in headless runs,
//                                  press in a window)
//   "interstitial": "fill_seconds", "load_failures" (the first N requests fail; -1: all),
//                   "load_fail_code", "show_failures", "show_fail_code", "skip_after_seconds" (the close
//                   button appears)
//   "rewarded":     "fill_seconds", "load_failures", "load_fail_code", "play_failures", "play_fail_code",
//                   "duration_seconds", "reward_label", "reward_amount",
//                   "when_watched" and "when_closed_early" (the notifications after the ad ends, in order:
//                   "reward", "closed", "clicked")
//   "banner":       "fill_seconds", "load_failures", "load_fail_code", "show_on_request" (a loaded banner
//                   appears without waiting for ShowBanner)
//   "impression":   "publisher_revenue", "currency", "country", "network_name", "precision", or "json":
//                   the raw text to report instead (a malformed impression, say)

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::mopub {

enum class AdViewer { Auto, Watch, CloseEarly, Press };
enum class AfterAd { Reward, Closed, Clicked };

struct MoPubScript {
    struct Loads {
        double fillSeconds = 1.0;
        int loadFailures = 0;  // -1: every request fails
        std::string loadFailCode = "NO_FILL";
    };
    struct Interstitial : Loads {
        int showFailures = 0;
        std::string showFailCode = "VIDEO_PLAYBACK_ERROR";
        double skipAfterSeconds = 3;
    };
    struct Rewarded : Loads {
        int playFailures = 0;
        std::string playFailCode = "VIDEO_PLAYBACK_ERROR";
        double durationSeconds = 5;
        std::string rewardLabel = "coins";
        float rewardAmount = 1;
        std::vector<AfterAd> whenWatched{AfterAd::Reward, AfterAd::Closed};
        std::vector<AfterAd> whenClosedEarly{AfterAd::Closed};
    };
    struct Banner : Loads {
        Banner() { fillSeconds = 0.5; }
        bool showOnRequest = false;
    };
    struct Impression {
        double publisherRevenue = 0.0125;
        std::string currency = "USD";
        std::string country = "US";
        std::string networkName = "AdColony";
        std::string precision = "estimated";
        std::optional<std::string> json;  // reported as is when given
    };

    double initSeconds = 0.5;
    AdViewer viewer = AdViewer::Auto;
    double closeEarlyAfterSeconds = 1.0;
    Interstitial interstitial;
    Rewarded rewarded;
    Banner banner;
    Impression impression;
};

// Reads a script from JSON text. Never fails: what cannot be read is listed in `problems` (with its JSON
// pointer) and keeps its default.
MoPubScript ParseMoPubScript(std::string_view text, std::vector<std::string>& problems);

// The script file named by "mopub.script", else the shipped one under the assets folder; without either,
// the defaults. Problems are logged as one error naming the file.
MoPubScript LoadMoPubScript();
// The file LoadMoPubScript reads, or empty when there is none.
std::string MoPubScriptPath();

}  // namespace services::mopub
