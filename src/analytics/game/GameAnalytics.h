/*
 * Fixes the texts that the game's events, user properties, parameters and parameter values carry,
 * so that every sender spells them alike. An event takes its name from Keys, its parameter names
 * from Params and, where the value is one of a fixed set, that value from Values; UserProperties
 * names go to SetUserProperty instead. The texts are what leaves the game: renaming a constant
 * changes nothing outside, while editing its text starts a new name in the reports.
 */
#pragma once
// The game's analytics vocabulary. Several constants share a value (four are "count", two are "type").

namespace game {

struct GameAnalytics {
    // Capitals are mixed ("skin_unlock" beside "Merge_completed") and belong to the name. The
    // members are pointers to literals, so == between two of them compares addresses; compare
    // through std::string or std::string_view when the text matters.
    struct Keys {
        static constexpr const char* BATTLE_PASS = "Battle_pass_season_finish";
        static constexpr const char* SKIN_UNLOCK = "skin_unlock";
        static constexpr const char* MERGE_COMPLETED = "Merge_completed";
        static constexpr const char* NEW_SLOT_UNLOCK = "New_cell_open";
        static constexpr const char* CHEST_LEVEL_REWARD = "Chest_level_reward";
        static constexpr const char* OFFLINE_REWARD = "Offline_reward_claim";
        static constexpr const char* HOME_BUTTON = "main_menu_enter";
        static constexpr const char* RAID_BUTTON_CLICKED = "First_raid_button_enter";
        static constexpr const char* LEVEL_RESTART = "level_restart";
        static constexpr const char* LEVEL_START = "Level_start";
        static constexpr const char* LEVEL_FINISH = "Level_finish";
        static constexpr const char* SURVIVE_START = "Survive_start";
        static constexpr const char* SURVIVE_FINISH = "Survive_finish";
        static constexpr const char* UPGRADE_SKILL = "Upgrade_skill";
        static constexpr const char* INTERSTITIAL_SHOW = "Interstitial_show";
        static constexpr const char* INTERSTITIAL_TRY_SHOW = "Interstitial_try_show";
        static constexpr const char* VIDEO_SHOW = "Video_show";
        static constexpr const char* VIDEO_TRY_SHOW = "Video_try_show";
        // A pattern, not a finished name: GameAnalyticsController puts the day in place of "{0}",
        // so day 7 goes out as "Retentionsd_7_day". Without the "{0}" each day would share one
        // event name.
        static constexpr const char* RETENTION = "Retentionsd_{0}_day";
        static constexpr const char* LATENCY_INTERSTITIAL = "Latency_interstitial";
        static constexpr const char* LATENCY_VIDEO = "Latency_video";
    };

    struct UserProperties {
        // SendShow sets this and VIDEO_COUNT to the number of ads shown so far, the same number
        // the show event carries as "count".
        static constexpr const char* INTERSTITIALS_COUNT = "Interstitial_count";
        static constexpr const char* VIDEO_COUNT = "Video_count";
        static constexpr const char* SPEND_GOLD = "Spend_gold";
        static constexpr const char* SPEND_GEMS = "Spend_gems";
        static constexpr const char* USER_GROUP_ID = "Group_iD";
        static constexpr const char* CONSTRACTION_LVL = "Construction_lvl";
        static constexpr const char* SQUAD = "Squad";
        static constexpr const char* SURVIVE_TIME = "Survive_time";
        static constexpr const char* LEVELS_TIME = "Levels_time";
        static constexpr const char* PLAYER_POWER = "Player_power";
        static constexpr const char* LEVEL_COUNT = "Level_count";
    };

    struct Params {
        static constexpr const char* BATTLE_PASS_SEASON = "season";
        static constexpr const char* REWARD_TIER = "reward_tier";
        static constexpr const char* SPECIALIST_ID = "specialist_id";
        static constexpr const char* TIER = "tier";
        static constexpr const char* CELL_NUM = "cell_num";
        // The number of failures of this kind since the last show, not a reason; the reason texts
        // are in Values ("no_ads", "no_internet").
        static constexpr const char* FAILED_NO_ADS_COUNT = "no_ads_fail";
        static constexpr const char* FAILED_NO_INET_COUNT = "no_inet_fail";
        static constexpr const char* LATENCY = "latency";
        static constexpr const char* IS_CLAIMED = "claim";
        static constexpr const char* IS_MULTIPLY = "multiply";
        static constexpr const char* SHOW_ADS_RESULT = "result";
        static constexpr const char* ADS_FAILED_TYPE = "failed_type";
        static constexpr const char* MODE = "mode";
        static constexpr const char* ATTEMPT = "attempt";
        static constexpr const char* WINS_COUNT = "wins_count";
        static constexpr const char* SURVIVE_ID = "survive_id";
        static constexpr const char* SKILL_LVL = "skill_lvl";
        static constexpr const char* SKILL_NAME = "skill_name";
        static constexpr const char* SPEND = "spend";
        static constexpr const char* WIN_CONDITION = "win_condition";
        // Has the same text as UPGRADE_TYPE, so one event cannot hold both as separate parameters.
        static constexpr const char* TYPE = "type";
        static constexpr const char* PLACEMENT = "placement";
        // SendShow uses this constant for rewarded videos too, which works only while it and
        // COUNT_SHOW_VIDEO have the same text. Giving the two kinds different texts means changing
        // SendShow as well.
        static constexpr const char* COUNT_SHOW_INTERSTITIAL = "count";
        static constexpr const char* COUNT_TRY_SHOW_INTERSTITIAL = "count";
        static constexpr const char* COUNT_SHOW_VIDEO = "count";
        static constexpr const char* COUNT_TRY_SHOW_VIDEO = "count";
        static constexpr const char* CONTROL_TYPE = "control_type";
        static constexpr const char* LEVEL_NUMBER = "level_num";
        static constexpr const char* LEVEL_QUALITY = "quality";
        static constexpr const char* LEVEL_TIME = "time";
        static constexpr const char* UPGRADE_TYPE = "type";
        static constexpr const char* UPGRADE_LEVEL = "level";
        static constexpr const char* RETENTION_DAY = "day";
        static constexpr const char* VALUE = "value";
    };

    struct Values {
        static constexpr const char* SUCCESS = "success";
        static constexpr const char* FAILED = "failed";
        static constexpr const char* NO_INTERNET = "no_internet";
        static constexpr const char* NO_ADS = "no_ads";
    };
};

}  // namespace game
