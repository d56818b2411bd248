#pragma once
// The labels of one shop button: the upgrade's level and price, and on the three buy buttons the class
// name of the upgrade controller they sell.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace game {

class UpgradeButton : public engine::Behaviour {
    TITAN_CLASS(UpgradeButton)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_level", _level);
        f.Field("_price", _price);
        f.Field("_controllerType", _controllerType);
    }

    const std::string& ControllerType() const { return _controllerType; }
    void SetLevel(int level);
    void SetPrice(float price);

private:
    engine::Handle<engine::ui::Text> _level;
    engine::Handle<engine::ui::Text> _price;
    std::string _controllerType;
};

}  // namespace game
