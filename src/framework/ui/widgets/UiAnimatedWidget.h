#pragma once
// A part of the UI that reuses the panel animator outside panels: shown and hidden with the same state
// machine and configurations.

#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/reactive/Observable.h"
#include "framework/ui/panels/UIPanelAnimator.h"
#include "framework/ui/panels/UIPanelData.h"

namespace Zemra::Core::Ui::Widgets {

class UiAnimatedWidget : public engine::Behaviour {
    TITAN_CLASS(UiAnimatedWidget)
public:
    void Fields(engine::FieldVisitor& f) override { f.Field("m_uiPanelAnimator", m_uiPanelAnimator); }

    virtual void ShowWidget(UI::UIPanelDataPtr widgetData, bool immediate);
    virtual void HideWidget(bool immediate);
    // The data class the widget needs; none in the base.
    virtual const std::type_info* RequiredPanelDataType() const { return nullptr; }

    engine::ReadOnlyReactiveProperty<bool> IsShowed() const { return m_isShowed.AsReadOnly(); }
    const UI::UIPanelDataPtr& BaseData() const { return m_baseData; }
    void SetBaseData(UI::UIPanelDataPtr data) { m_baseData = std::move(data); }
    UI::UIPanelAnimator& Animator() { return m_uiPanelAnimator; }

protected:
    UI::UIPanelAnimator m_uiPanelAnimator;
    engine::ReactiveProperty<bool> m_isShowed{false};
    UI::UIPanelDataPtr m_baseData;
};

template <typename T>
class UiAnimatedWidgetOf : public UiAnimatedWidget {
public:
    void ShowWidget(UI::UIPanelDataPtr widgetData, bool immediate) override {
        m_data = std::dynamic_pointer_cast<T>(widgetData);
        UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    }
    const std::type_info* RequiredPanelDataType() const override { return &typeid(T); }
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace Zemra::Core::Ui::Widgets
