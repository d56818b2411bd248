#pragma once
// The balance report: the automatic player and an idle Titan on a range of levels and seeds, one game
// each, summed up per level as a Markdown table.
//
// Levels are numbered as the report counts them: 1 to 10 are the fixed list (played at their own level
// number), 11 to 16 the forest pool's scenes Forest1 to Forest6 and 17 to 22 the sand pool's Sand1 to
// Sand6, each played at a level number where the draw can bring it (a forest or a sand location after
// the list), so its humans are as strong as they would be there.

#include <optional>
#include <string>
#include <vector>

namespace tools {

inline constexpr int kReportLevels = 22;
// The goal: the bot wins every level of the fixed list within this much game time.
inline constexpr double kWinWithinSeconds = 60;

struct ReportLevel {
    int index = 0;      // 1..22
    int level = 1;      // the level number the game is started at
    std::string scene;  // the scene forced with --scene; empty for the fixed list
    std::string Label() const;
};

// Nothing for an index outside 1..22.
std::optional<ReportLevel> ReportLevelFor(int index);

// "1-22", "3", "1-3,7": the numbers in order, or nothing (with `error`) when the text is none of these or
// a number lies outside [low, high].
std::optional<std::vector<int>> ParseRange(const std::string& text, int low, int high, std::string& error);

// One game's outcome, as a `titan bot` run prints it on its last line.
struct GameResult {
    int index = 0;
    int seed = 0;
    bool idle = false;
    bool won = false;
    bool lost = false;
    double seconds = 0;  // game time from the level's start to its end, or to the limit
    double titanHealth = 0;
    double titanFullHealth = 0;
    int taps = 0;

    std::string ToJson() const;
    static std::optional<GameResult> FromJson(const std::string& line);
};

// The table, a line per level, and the goal's verdict under it.
std::string BalanceMarkdown(const std::vector<GameResult>& results, const std::string& command);

// True when the results meet the goal: every fixed-list level won on every seed within the limit, and
// an idle Titan losing every level from 3 on.
bool GoalMet(const std::vector<GameResult>& results, std::string& why);

}  // namespace tools
