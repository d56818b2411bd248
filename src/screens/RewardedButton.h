#pragma once
// The label and the multiplier of a rewarded-video button on a result screen: the video pays the earned
// coins times the multiplier, cut to a whole number, and never less than the minimum.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace game {

class RewardedButton : public engine::Behaviour {
    TITAN_CLASS(RewardedButton)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_money", _money);
        f.Field("_minMoney", _minMoney);
        f.Field("_multiplyCoeff", _multiplyCoeff);
    }

    int MinMoney() const { return _minMoney; }
    float MultiplyCoeff() const { return _multiplyCoeff; }
    // The amount the video pays for `money` earned coins, also written into the label.
    int SetMoneyValue(int money);

private:
    engine::Handle<engine::ui::Text> _money;
    int32_t _minMoney = 10;
    float _multiplyCoeff = 2;
};

}  // namespace game
