#pragma once
// The screens' analytics: every event goes to the game's analytics front with the extra service on, to
// the default back ends, with the default parameters tracked.

#include <string>
#include <vector>

#include "flow/FlowServices.h"

namespace game {

void SendScreenEvent(const std::string& name, const std::vector<AnalyticsParam>& params);
// `level_number`, `sublevel_id` and `coins` as the level controller and the wallet hold them now.
std::vector<AnalyticsParam> WithLevelParams(std::vector<AnalyticsParam> first);

}  // namespace game
