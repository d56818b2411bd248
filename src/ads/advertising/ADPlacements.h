/*
 * Gathers placement names as compile-time C strings in a struct that has no state and needs no
 * instance. A constant's name and its text are independent, so logs and reports must be searched
 * by the text: OFFLINE is "offline_reward". The members are plain pointers, and == between two of
 * them compares addresses; compare through std::string or std::string_view instead.
 */
#pragma once
// The placement vocabulary of the publisher's games. This game's callers pass their own literals
// (rewarded "lifes_upgrade", "strength_upgrade", "crit_upgrade", "result_screen_multi_coins";
// interstitial "before_result_screen", "fail_level").

namespace Advertising {

struct ADPlacements {
    static constexpr const char* QUESTS_CHEST = "quests_chest";
    static constexpr const char* BATTLE_PASS_SKIP = "battle_pass_skip";
    static constexpr const char* SHUFFLE_CARD = "shuffle_card";
    static constexpr const char* BUILD_COLLECT_ALL_GEMS = "building_collect_all_gems";
    static constexpr const char* REFRESH_QUEST = "refresh_quest";
    static constexpr const char* REVIVE = "revive";
    static constexpr const char* PERKS_REROLL = "perks_reroll";
    static constexpr const char* FREE_GEMS = "free_gems";
    // A pattern and not a finished name: {0} has to be filled in before use, so that 2 gives
    // "store_loot_chest_2".
    static constexpr const char* LOOT_CHEST_FORMAT = "store_loot_chest_{0}";
    static constexpr const char* UPGRADE = "upgrade";
    static constexpr const char* OFFLINE = "offline_reward";
    static constexpr const char* RESULT_COINS = "get_x3_coins";
    static constexpr const char* RESULT_BONUS = "get_x3_coins_bonus";
    static constexpr const char* RESULT_HAMMERS = "get_x3_hammers";
    static constexpr const char* SHOP = "get_shop_coins";
    static constexpr const char* CHEST_ROOM = "get_3_keys";
    static constexpr const char* GIFT_SCREEN = "gift_claim";
    // The text is "build", while BUILD_COLLECT_ALL_GEMS has a text that starts with "building".
    static constexpr const char* BUILDING = "build";
    static constexpr const char* CLIENT_SHOP = "get_free_item";
    // Same text as RESULT_COINS, so whoever receives only the string cannot tell the two apart.
    static constexpr const char* BONUS_LEVEL = "get_x3_coins";
    static constexpr const char* BOSS_CHEST = "boss_chest";
    static constexpr const char* SURVIVE_INTERSTITIAL = "Interstitial_survive";
    static constexpr const char* RESTART = "Interstitial_restart";
    static constexpr const char* AFTER_BACKGROUND = "Interstitial_after_background";
    static constexpr const char* AFTER_TWIST = "Interstitial_after_twist";
    static constexpr const char* AFTER_COLOR = "Interstitial_after_color";
    static constexpr const char* AFTER_RESULT = "Interstitial_after_result";
    static constexpr const char* BEFORE_RESULT = "Interstitial_before_result";
    static constexpr const char* INACTIVITY = "Interstitial_inactivity";
    static constexpr const char* GALLERY_CLOSE = "Interstitial_gallery_close";
    static constexpr const char* SETTINGS_CLOSE = "Interstitial_setting_close";
    static constexpr const char* SHOP_CLOSE = "Interstitial_shop_close";
};

}  // namespace Advertising
