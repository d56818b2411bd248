/*
 * Turns JSON text into a MoPubScript that starts from its defaults, so a bad member costs only its
 * own value. The loader finds the path, reads the file, has it parsed and logs the problems
 * together. Parsing walks the document with one Reader for the top level and a nested one for each
 * section; they share one problem list, and each remembers the keys it looked up. The check for
 * unknown members must therefore follow a Reader's last lookup.
 */
#include "services/mopub/MoPubScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace services::mopub {

namespace {

using json = nlohmann::json;

// 1048576 bytes, given to the file read and checked again by the parser; a text of exactly this
// size is still parsed.
constexpr size_t kMaxScriptBytes = 1 << 20;

// Reads the members of one object, noting what does not fit; the members it was asked about are
// remembered so that the rest can be reported as unknown.
class Reader {
public:
    // The object and the problem list are held by reference and must outlive the Reader. The
    // pointer is owned, because Section passes a temporary string.
    Reader(const json& object, std::string pointer, std::vector<std::string>& problems)
        : object_(object), pointer_(std::move(pointer)), problems_(problems) {}

    void Seconds(const char* key, double& out) {
        if (const json* v = Find(key)) {
            // The type test has to come first: get<double>() throws on a value that is not a
            // number.
            if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < 0)
                Problem(key, "expected a number of seconds, 0 or more");
            else
                out = v->get<double>();
        }
    }
    void Number(const char* key, double& out) {
        if (const json* v = Find(key)) {
            if (!v->is_number())
                Problem(key, "expected a number");
            else
                out = v->get<double>();
        }
    }
    void Number(const char* key, float& out) {
        // Starts from the current value, so that when the double overload rejects the member the
        // same default is written back.
        double value = out;
        Number(key, value);
        out = static_cast<float>(value);
    }
    void Count(const char* key, int& out) {
        if (const json* v = Find(key)) {
            // The parser stores 5 as unsigned and -1 as signed, hence two branches. Comparing the
            // unsigned case as uint64_t keeps a huge value from wrapping to a negative one. 1.0 is
            // a floating-point value and is refused. The bounds also make the later cast to int
            // lossless.
            const bool inRange =
                v->is_number_unsigned()
                    ? v->get<uint64_t>() <= 1000000
                    : v->is_number_integer() && v->get<int64_t>() >= -1 && v->get<int64_t>() <= 1000000;
            if (!inRange)
                Problem(key, "expected a whole number from -1 (always) to 1000000");
            else
                out = static_cast<int>(v->get<int64_t>());
        }
    }
    void Text(const char* key, std::string& out) {
        if (const json* v = Find(key)) {
            if (!v->is_string())
                Problem(key, "expected a text");
            else
                out = v->get<std::string>();
        }
    }
    void OptionalText(const char* key, std::optional<std::string>& out) {
        if (const json* v = Find(key)) {
            // Unlike in Text, null is a legal value here and clears whatever was set.
            if (v->is_null())
                out.reset();
            else if (!v->is_string())
                Problem(key, "expected a text or null");
            else
                out = v->get<std::string>();
        }
    }
    void Flag(const char* key, bool& out) {
        if (const json* v = Find(key)) {
            if (!v->is_boolean())
                Problem(key, "expected true or false");
            else
                out = v->get<bool>();
        }
    }
    void Viewer(const char* key, AdViewer& out) {
        if (const json* v = Find(key)) {
            static const std::initializer_list<std::pair<const char*, AdViewer>> names = {
                {"auto", AdViewer::Auto},
                {"watch", AdViewer::Watch},
                {"close_early", AdViewer::CloseEarly},
                {"press", AdViewer::Press}};
            for (const auto& [name, viewer] : names) {
                // The match is exact and case-sensitive; a value that is not a string falls
                // through to the problem below.
                if (v->is_string() && v->get<std::string>() == name) {
                    out = viewer;
                    return;
                }
            }
            Problem(key, "expected \"auto\", \"watch\", \"close_early\" or \"press\"");
        }
    }
    void Order(const char* key, std::vector<AfterAd>& out) {
        const json* v = Find(key);
        if (!v)
            return;
        // Collected apart from `out`, so a bad entry leaves the default whole: ["reward", "oops"]
        // does not cut it down to the reward alone.
        std::vector<AfterAd> order;
        // An empty list passes and replaces the default with no notifications; repeated entries
        // are kept too.
        bool ok = v->is_array() && v->size() <= 16;
        for (size_t i = 0; ok && i < v->size(); ++i) {
            const json& step = (*v)[i];
            if (step == "reward")
                order.push_back(AfterAd::Reward);
            else if (step == "closed")
                order.push_back(AfterAd::Closed);
            else if (step == "clicked")
                order.push_back(AfterAd::Clicked);
            else
                ok = false;
        }
        if (ok)
            out = std::move(order);
        else
            Problem(key, "expected a list of at most 16 of \"reward\", \"closed\", \"clicked\"");
    }
    // A member that is itself an object, read by `read`.
    template <typename F>
    void Section(const char* key, F&& read) {
        const json* v = Find(key);
        if (!v)
            return;
        if (!v->is_object()) {
            Problem(key, "expected an object");
            return;
        }
        // The pointer grows by one step: "banner" at the top level gives "/banner", and a bad
        // member in it is reported as "/banner/fill_seconds".
        Reader inner(*v, pointer_ + "/" + key, problems_);
        read(inner);
        inner.ReportUnknown();
    }
    void Loads(MoPubScript::Loads& loads) {
        Seconds("fill_seconds", loads.fillSeconds);
        Count("load_failures", loads.loadFailures);
        Text("load_fail_code", loads.loadFailCode);
    }
    void ReportUnknown() {
        for (const auto& [key, value] : object_.items()) {
            if (key.starts_with("_"))
                continue;  // comments
            // Known means looked up through Find, so a member that is newly supported needs no
            // separate list of names.
            if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
                problems_.push_back(pointer_ + "/" + key + ": unknown member");
        }
    }

private:
    const json* Find(const char* key) {
        // Noted before the value is checked, so a member of the wrong type is not reported a
        // second time as unknown.
        seen_.emplace_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Problem(const char* key, const std::string& what) {
        problems_.push_back(pointer_ + "/" + key + ": " + what + "; the default is kept");
    }

    const json& object_;
    std::string pointer_;
    std::vector<std::string>& problems_;
    std::vector<std::string> seen_;
};

}  // namespace

MoPubScript ParseMoPubScript(std::string_view text, std::vector<std::string>& problems) {
    MoPubScript script;
    if (text.size() > kMaxScriptBytes) {
        problems.push_back("the script is larger than 1 MiB; the defaults are used");
        return script;
    }
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back("the script is not a JSON object; the defaults are used");
        return script;
    }
    Reader top(doc, "", problems);
    top.Seconds("init_seconds", script.initSeconds);
    top.Viewer("viewer", script.viewer);
    top.Seconds("close_early_after_seconds", script.closeEarlyAfterSeconds);
    top.Section("interstitial", [&](Reader& r) {
        r.Loads(script.interstitial);
        r.Count("show_failures", script.interstitial.showFailures);
        r.Text("show_fail_code", script.interstitial.showFailCode);
        r.Seconds("skip_after_seconds", script.interstitial.skipAfterSeconds);
    });
    top.Section("rewarded", [&](Reader& r) {
        r.Loads(script.rewarded);
        r.Count("play_failures", script.rewarded.playFailures);
        r.Text("play_fail_code", script.rewarded.playFailCode);
        r.Seconds("duration_seconds", script.rewarded.durationSeconds);
        r.Text("reward_label", script.rewarded.rewardLabel);
        r.Number("reward_amount", script.rewarded.rewardAmount);
        r.Order("when_watched", script.rewarded.whenWatched);
        r.Order("when_closed_early", script.rewarded.whenClosedEarly);
    });
    top.Section("banner", [&](Reader& r) {
        r.Loads(script.banner);
        r.Flag("show_on_request", script.banner.showOnRequest);
    });
    top.Section("impression", [&](Reader& r) {
        r.Number("publisher_revenue", script.impression.publisherRevenue);
        r.Text("currency", script.impression.currency);
        r.Text("country", script.impression.country);
        r.Text("network_name", script.impression.networkName);
        r.Text("precision", script.impression.precision);
        r.OptionalText("json", script.impression.json);
    });
    // Must stay after every lookup above, or valid members would be listed as unknown.
    top.ReportUnknown();
    return script;
}

std::string MoPubScriptPath() {
    const std::string chosen = engine::GlobalSettings().GetString("mopub.script");
    // The chosen path is returned without checking that it exists, so a mistyped one ends in the
    // loader's error instead of quietly falling back to the shipped script.
    if (!chosen.empty())
        return chosen;
    if (const engine::AssetLibrary* assets = engine::AssetLibrary::TryCurrent()) {
        std::filesystem::path shipped = std::filesystem::path(assets->Root()) / "services/mopub/script.json";
        // With an error_code, a failed check counts as "not there" instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(shipped, ec))
            return shipped.string();
    }
    return {};
}

MoPubScript LoadMoPubScript() {
    const std::string path = MoPubScriptPath();
    // Having no script at all is a normal case and logs nothing.
    if (path.empty())
        return MoPubScript{};
    std::string error;
    const std::optional<std::string> text = engine::ReadWholeFile(path, &error, kMaxScriptBytes);
    if (!text) {
        engine::log::Error("MoPub stand-in: cannot read the script '" + path + "'" +
                           (error.empty() ? std::string(" (no such file)") : ": " + error) +
                           "; playing the defaults");
        return MoPubScript{};
    }
    std::vector<std::string> problems;
    MoPubScript script = ParseMoPubScript(*text, problems);
    // The script is still used: members without a problem keep the values read from the file.
    if (!problems.empty()) {
        std::string all;
        for (const std::string& problem : problems)
            all += "\n  " + problem;
        engine::log::Error("MoPub stand-in: problems in the script '" + path + "':" + all);
    }
    return script;
}

}  // namespace services::mopub
