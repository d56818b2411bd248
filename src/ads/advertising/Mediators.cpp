/*
 * Turns a component's C++ type into the dotted name by which a mediator is chosen, and looks up
 * MopubMediator's ad unit records.
 */
#include "ads/advertising/Mediators.h"

#include <algorithm>

#include "engine/di/Container.h"

namespace Advertising {

std::string FullTypeName(const engine::Component& component) {
    const std::string qualified = engine::di::detail::TypeName(typeid(component));
    std::string name;
    for (size_t i = 0; i < qualified.size(); ++i) {
        // "Advertising::MopubMediator" becomes "Advertising.MopubMediator"; the extra step skips
        // the second colon.
        if (qualified.compare(i, 2, "::") == 0) {
            name += '.';
            ++i;
        } else {
            name += qualified[i];
        }
    }
    return name;
}

MopubMediator::AdsUnit& MopubMediator::GetAdUnit(const std::string& unitId) const {
    auto it = std::find_if(_adsUnits.begin(), _adsUnits.end(),
                           [&unitId](const AdsUnit& unit) { return unit._unitId == unitId; });
    if (it != _adsUnits.end())
        return *it;
    // Adding a record can move the others, so do not keep a reference from an earlier call.
    _adsUnits.push_back(AdsUnit{unitId, AdsUnitStatus::None, 0});
    return _adsUnits.back();
}

}  // namespace Advertising
