/*
 * Gathers event parameters and sends them with one fixed set of options. The caller's own
 * parameters stay first and the level ones follow them.
 */
#include "screens/ScreenAnalytics.h"

#include "flow/GameController.h"

namespace game {

void SendScreenEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    FlowServices::Analytics().SendEvent(name, params, true, AnalyticsTargets::Default, true);
}

std::vector<AnalyticsParam> WithLevelParams(std::vector<AnalyticsParam> first) {
    for (AnalyticsParam& param : LevelEventParams())
        first.push_back(std::move(param));
    return first;
}

}  // namespace game
