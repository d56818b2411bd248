/*
 * Tracks the panels on one canvas through handles and reads the layer's order back from that
 * canvas instead of storing it.
 */
#include "framework/ui/panels/PanelLayer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/ui/panels/UIPanel.h"

namespace Zemra::Core::UI {

void PanelLayer::SetLayer(int order) {
    // Adds to the current name, so order 5 turns "Layer" into "Layer_5", and a second call with 7
    // would give "Layer_5_7".
    Object()->SetName(Object()->Name() + "_" + std::to_string(order));
    if (engine::ui::Canvas* canvas = m_canvas.Get())
        canvas->SetSortingOrder(order);
    Object()->SetActive(true);
}

void PanelLayer::AddPanel(UIPanel* panel) {
    if (panel && std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end())
        m_panels.emplace_back(panel);
}

void PanelLayer::RemovePanel(UIPanel* panel) {
    std::erase_if(m_panels, [panel](const engine::Handle<UIPanel>& p) { return p == panel; });
}

int PanelLayer::LayerOrder() const {
    const engine::ui::Canvas* canvas = m_canvas.Get();
    // Without a canvas the order reads as 0.
    return canvas ? canvas->SortingOrder() : 0;
}

bool PanelLayer::HasPanel() const {
    return !m_panels.empty();
}

}  // namespace Zemra::Core::UI
