/*
 * Defines the shared enumerations and, for each one declared here, an engine::EnumInfo
 * specialisation that pairs its names with its numbers. The enums serve the game's own code, while
 * the tables make the same names available as text at compile time. The two are written out
 * separately and nothing here checks them against each other, so a new or renamed value has to be
 * entered in both places.
 */
#pragma once
// The enumerations the game's subsystems share. Their numeric values are fixed: they are compared as
// integers, stored in save files, and two of them are used by name as animator trigger and parameter names.

#include "engine/core/FieldVisitor.h"

namespace game {

// The values run from 0 to 14 without a gap, which lets IsKnownAction use a plain range test. A
// value added at the end needs that upper bound raised as well as a new table entry.
enum class TitanActionType : int {
    None = 0,
    TreeHit = 1,
    HandHit = 2,
    TreeThrow = 3,
    StoneThrow = 4,
    HumanThrow = 5,
    HumanEat = 6,
    TNTThrow = 7,
    CannonShoot = 8,
    CannonThrow = 9,
    HitTowerBuilding = 10,
    SharkThrow = 11,
    HitTentBuilding = 12,
    HitMountainBuilding = 13,
    HitArmoryBuilding = 14,
};

// Not interchangeable with TriggerAction by number: Get is 1 here and 0 there, and Hit (3) would
// turn into HitGround. Only Eat and Shoot agree.
enum class TitanState : int { Idle = 0, Get = 1, Throw = 2, Hit = 3, Eat = 4, Shoot = 5 };

// The names are the Titan animator's trigger names.
enum class TriggerAction : int { Get = 0, Throw = 1, HitTree = 2, HitGround = 3, Eat = 4, Shoot = 5 };

// The name is the Titan animator's integer parameter name.
enum class AnimatorParameter : int { ObjectType = 0 };

enum class TransformSpace : int { World = 0, Local = 1 };

enum class SceneMode : int { Single = 0, Additive = 1, Replace = 2 };

// There is no "none" value: a zeroed ScreenType reads as GameScreen.
enum class ScreenType : int {
    GameScreen = 0,
    LevelResultScreen = 1,
    LoadingScreen = 2,
    MainScreen = 3,
    LocationResultScreen = 4,
    PlayerSettingsScreen = 5,
    LevelDefeatScreen = 6,
};

enum class LocationType : int { Forest = 0, Sand = 1 };

enum class HumanType : int { Human = 0, HumanBow = 1, HumanSpear = 2, HumanShield = 3 };

// The order differs from the Hit...Building actions, so no fixed offset converts one to the other:
// Tower (0) plus 10 is HitTowerBuilding, but Armory (2) plus 10 is HitTentBuilding. SpearReload
// has no such action.
enum class BuildingType : int { Tower = 0, Tent = 1, Armory = 2, Mountain = 3, SpearReload = 4 };

// True for the values 1..14; every other value means "no action".
inline bool IsKnownAction(TitanActionType action) {
    // An enum with a fixed int base may hold any int, so a number cast from elsewhere can be
    // tested here: 11 passes, 0 and 15 do not.
    const int v = static_cast<int>(action);
    return v >= 1 && v <= 14;
}

}  // namespace game

namespace engine {

// A specialisation must be seen before the first use of EnumInfo for its type, which keeping it
// beside the enum ensures for whoever includes this header.
template <>
struct EnumInfo<game::TitanActionType> {
    static constexpr std::string_view kName = "TitanActionType";
    // Being constexpr static members, the tables are implicitly inline and need no definition in a
    // source file.
    static constexpr EnumEntry kEntries[] = {
        {"None", 0},
        {"TreeHit", 1},
        {"HandHit", 2},
        {"TreeThrow", 3},
        {"StoneThrow", 4},
        {"HumanThrow", 5},
        {"HumanEat", 6},
        {"TNTThrow", 7},
        {"CannonShoot", 8},
        {"CannonThrow", 9},
        {"HitTowerBuilding", 10},
        {"SharkThrow", 11},
        {"HitTentBuilding", 12},
        {"HitMountainBuilding", 13},
        {"HitArmoryBuilding", 14},
    };
};

template <>
struct EnumInfo<game::TitanState> {
    static constexpr std::string_view kName = "TitanState";
    static constexpr EnumEntry kEntries[] = {{"Idle", 0}, {"Get", 1}, {"Throw", 2},
                                             {"Hit", 3},  {"Eat", 4}, {"Shoot", 5}};
};

// These strings double as animator trigger names, so a changed spelling here must match the enum
// and the animator alike.
template <>
struct EnumInfo<game::TriggerAction> {
    static constexpr std::string_view kName = "TriggerAction";
    static constexpr EnumEntry kEntries[] = {{"Get", 0},       {"Throw", 1}, {"HitTree", 2},
                                             {"HitGround", 3}, {"Eat", 4},   {"Shoot", 5}};
};

template <>
struct EnumInfo<game::AnimatorParameter> {
    static constexpr std::string_view kName = "AnimatorParameter";
    static constexpr EnumEntry kEntries[] = {{"ObjectType", 0}};
};

template <>
struct EnumInfo<game::TransformSpace> {
    static constexpr std::string_view kName = "TransformSpace";
    static constexpr EnumEntry kEntries[] = {{"World", 0}, {"Local", 1}};
};

template <>
struct EnumInfo<game::SceneMode> {
    static constexpr std::string_view kName = "SceneMode";
    static constexpr EnumEntry kEntries[] = {{"Single", 0}, {"Additive", 1}, {"Replace", 2}};
};

template <>
struct EnumInfo<game::ScreenType> {
    static constexpr std::string_view kName = "ScreenType";
    static constexpr EnumEntry kEntries[] = {
        {"GameScreen", 0},           {"LevelResultScreen", 1},    {"LoadingScreen", 2},     {"MainScreen", 3},
        {"LocationResultScreen", 4}, {"PlayerSettingsScreen", 5}, {"LevelDefeatScreen", 6},
    };
};

template <>
struct EnumInfo<game::LocationType> {
    static constexpr std::string_view kName = "LocationType";
    static constexpr EnumEntry kEntries[] = {{"Forest", 0}, {"Sand", 1}};
};

template <>
struct EnumInfo<game::HumanType> {
    static constexpr std::string_view kName = "HumanType";
    static constexpr EnumEntry kEntries[] = {
        {"Human", 0}, {"HumanBow", 1}, {"HumanSpear", 2}, {"HumanShield", 3}};
};

// Entries carry their number explicitly, so a lookup need not rely on their position in the array.
template <>
struct EnumInfo<game::BuildingType> {
    static constexpr std::string_view kName = "BuildingType";
    static constexpr EnumEntry kEntries[] = {
        {"Tower", 0}, {"Tent", 1}, {"Armory", 2}, {"Mountain", 3}, {"SpearReload", 4}};
};

}  // namespace engine
