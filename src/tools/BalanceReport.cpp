#include "tools/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tools {

std::string ReportLevel::Label() const {
    return scene.empty() ? "Level" + std::to_string(level) : scene;
}

std::optional<ReportLevel> ReportLevelFor(int index) {
    if (index < 1 || index > kReportLevels)
        return std::nullopt;
    if (index <= 10)
        return ReportLevel{index, index, ""};
    // Pool scenes: k = 1..6. Forest locations after the list are 3, 5, ...: its levels 11 to 15; sand
    // locations 4, 6, ...: levels 16 to 20. The sixth scene is never drawn; it is played at the fifth's.
    const bool forest = index <= 16;
    const int k = forest ? index - 10 : index - 16;
    const int level = (forest ? 10 : 15) + std::min(k, 5);
    return ReportLevel{index, level, (forest ? "Forest" : "Sand") + std::to_string(k)};
}

std::optional<std::vector<int>> ParseRange(const std::string& text, int low, int high, std::string& error) {
    std::vector<int> out;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        int a = 0, b = 0;
        char tail = 0;
        if (std::sscanf(part.c_str(), "%d-%d%c", &a, &b, &tail) == 2) {
        } else if (std::sscanf(part.c_str(), "%d%c", &a, &tail) == 1) {
            b = a;
        } else {
            error = "\"" + part + "\" is not a number or a range like 1-22";
            return std::nullopt;
        }
        if (a < low || b > high || a > b) {
            error = "\"" + part + "\" must lie within " + std::to_string(low) + "-" + std::to_string(high);
            return std::nullopt;
        }
        for (int i = a; i <= b; ++i)
            out.push_back(i);
    }
    if (out.empty()) {
        error = "an empty range";
        return std::nullopt;
    }
    return out;
}

std::string GameResult::ToJson() const {
    nlohmann::ordered_json j;
    j["index"] = index;
    j["seed"] = seed;
    j["idle"] = idle;
    j["won"] = won;
    j["lost"] = lost;
    j["seconds"] = seconds;
    j["titanHealth"] = titanHealth;
    j["titanFullHealth"] = titanFullHealth;
    j["taps"] = taps;
    return "bot-result " + j.dump();
}

std::optional<GameResult> GameResult::FromJson(const std::string& line) {
    const std::string prefix = "bot-result ";
    const size_t at = line.find(prefix);
    if (at == std::string::npos)
        return std::nullopt;
    const auto j = nlohmann::json::parse(line.substr(at + prefix.size()), nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    try {
        GameResult r;
        r.index = j.at("index").get<int>();
        r.seed = j.at("seed").get<int>();
        r.idle = j.at("idle").get<bool>();
        r.won = j.at("won").get<bool>();
        r.lost = j.at("lost").get<bool>();
        r.seconds = j.at("seconds").get<double>();
        r.titanHealth = j.at("titanHealth").get<double>();
        r.titanFullHealth = j.at("titanFullHealth").get<double>();
        r.taps = j.at("taps").get<int>();
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

namespace {

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Fixed(double value, int digits = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

struct LevelRows {
    std::vector<const GameResult*> bot, idle;
};

std::map<int, LevelRows> ByLevel(const std::vector<GameResult>& results) {
    std::map<int, LevelRows> levels;
    for (const GameResult& r : results)
        (r.idle ? levels[r.index].idle : levels[r.index].bot).push_back(&r);
    return levels;
}

}  // namespace

bool GoalMet(const std::vector<GameResult>& results, std::string& why) {
    std::ostringstream out;
    bool met = true;
    for (const auto& [index, rows] : ByLevel(results)) {
        const std::string label =
            ReportLevelFor(index) ? ReportLevelFor(index)->Label() : std::to_string(index);
        if (index <= 10) {
            for (const GameResult* r : rows.bot) {
                if (!r->won || r->seconds > kWinWithinSeconds) {
                    out << label << " seed " << r->seed << ": "
                        << (r->won ? "won after " + Fixed(r->seconds) + " s" : std::string("not won"))
                        << "\n";
                    met = false;
                }
            }
        }
        if (index >= 3) {
            for (const GameResult* r : rows.idle) {
                if (!r->lost) {
                    out << label << " seed " << r->seed << ": an idle Titan did not lose\n";
                    met = false;
                }
            }
        }
    }
    why = out.str();
    return met;
}

std::string BalanceMarkdown(const std::vector<GameResult>& results, const std::string& command) {
    std::ostringstream out;
    out << "# Balance\n\n";
    out << "Written by `" << command << "`; do not edit by hand.\n\n";
    out << "The automatic player (`titan bot`) and an idle Titan play each level once per seed at upgrade "
           "level 1. Times are game seconds from the level's start. Goal: the bot wins every level of the "
           "fixed list (1 to 10) within "
        << Fixed(kWinWithinSeconds, 0)
        << " s on every seed, and an idle Titan loses every level from 3 on.\n\n";
    out << "| level | scene | bot wins | median s | worst s | health left (median) | taps (median) | "
           "idle loses | idle lost after (median s) |\n";
    out << "|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& [index, rows] : ByLevel(results)) {
        const auto level = ReportLevelFor(index);
        std::vector<double> winTimes, health, taps, idleTimes;
        int wins = 0, idleLosses = 0;
        for (const GameResult* r : rows.bot) {
            taps.push_back(r->taps);
            if (r->won) {
                ++wins;
                winTimes.push_back(r->seconds);
                health.push_back(r->titanFullHealth > 0 ? 100 * r->titanHealth / r->titanFullHealth : 0);
            }
        }
        for (const GameResult* r : rows.idle) {
            if (r->lost) {
                ++idleLosses;
                idleTimes.push_back(r->seconds);
            }
        }
        const double worst = winTimes.empty() ? 0 : *std::max_element(winTimes.begin(), winTimes.end());
        out << "| " << index << " | " << (level ? level->Label() : "?") << " | " << wins << "/"
            << rows.bot.size() << " | " << (winTimes.empty() ? "-" : Fixed(Median(winTimes))) << " | "
            << (winTimes.empty() ? "-" : Fixed(worst)) << " | "
            << (health.empty() ? "-" : Fixed(Median(health), 0) + " %") << " | "
            << (taps.empty() ? "-" : Fixed(Median(taps), 0)) << " | " << idleLosses << "/" << rows.idle.size()
            << " | " << (idleTimes.empty() ? "-" : Fixed(Median(idleTimes))) << " |\n";
    }
    std::string why;
    if (GoalMet(results, why)) {
        out << "\nThe goal holds.\n";
    } else {
        out << "\nThe goal does not hold:\n\n";
        std::istringstream lines(why);
        for (std::string line; std::getline(lines, line);)
            out << "- " << line << "\n";
    }
    return out.str();
}

}  // namespace tools
