/*
 * Hiding starts the animation first, then drops the data and clears the flag, so IsShowed can be
 * false while the part still fades out.
 */
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace Zemra::Core::Ui::Widgets {

void UiAnimatedWidget::ShowWidget(UI::UIPanelDataPtr widgetData, bool immediate) {
    m_isShowed.SetValue(true);
    m_baseData = std::move(widgetData);
    m_uiPanelAnimator.PlayShow(immediate);
}

void UiAnimatedWidget::HideWidget(bool immediate) {
    m_uiPanelAnimator.PlayHide(immediate);
    m_baseData.reset();
    m_isShowed.SetValue(false);
}

}  // namespace Zemra::Core::Ui::Widgets
