#pragma once
// The coin counter that stands over most screens. While enabled it listens to the wallet's new totals and
// counts its label up (or down) to each one over a short time, ending on the total's shortest decimal
// text (250, 12.5); coins coming in are heard ("coin"). It keeps the last total it was told while it is
// hidden; the first time it is shown without having been told one, it shows the wallet's total (the wallet
// announces its loaded total before any screen listens).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace game {

class PlayerSettingsView : public engine::Behaviour {
    TITAN_CLASS(PlayerSettingsView)
public:
    static constexpr float kCountSeconds = 0.5f;

    void Fields(engine::FieldVisitor& f) override { f.Field("_moneyValue", _moneyValue); }

    void SetMoneyValue(float value);
    // The last total it was told (what the label ends on).
    float MoneyValue() const { return _total; }
    bool HasTotal() const { return _hasTotal; }
    void SetMoneyLabel(engine::ui::Text* label) { _moneyValue.Reset(label); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Show(float shown);

    engine::Handle<engine::ui::Text> _moneyValue;
    float _total = 0;
    float _shown = 0;
    float _from = 0;
    float _elapsed = 0;
    bool _hasTotal = false;
    engine::ScopedConnection _moneyChanged;
};

}  // namespace game
