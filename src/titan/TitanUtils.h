#pragma once
// The one area hit behind every impact: a haptic, a camera shake, a ground crack, then one collision for
// each trigger collider in range whose target takes hits, each with its own damage roll.

#include "vocabulary/GameRecords.h"

namespace game {

struct TitanUtils {
    static void ApplyExplosionDamage(const ExplosionDamageInfo& damageInfo);
};

}  // namespace game
