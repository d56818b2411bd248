#pragma once
// One canvas per sort order: the panels shown on it, drawn above the layers of lower orders.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

namespace Zemra::Core::UI {

class UIPanel;

class PanelLayer : public engine::Behaviour {
    TITAN_CLASS(PanelLayer)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_canvas", m_canvas);
        f.Field("m_canvasScaler", m_canvasScaler);
    }

    // Names the layer "<name>_<order>", sorts its canvas by `order` and shows it.
    void SetLayer(int order);
    void AddPanel(UIPanel* panel);
    void RemovePanel(UIPanel* panel);

    int LayerOrder() const;
    bool HasPanel() const;
    engine::ui::Canvas* Canvas() const { return m_canvas.Get(); }
    engine::ui::CanvasScaler* CanvasScaler() const { return m_canvasScaler.Get(); }

protected:
    void OnDestroy() override { m_panels.clear(); }

private:
    engine::Handle<engine::ui::Canvas> m_canvas;
    engine::Handle<engine::ui::CanvasScaler> m_canvasScaler;
    std::vector<engine::Handle<UIPanel>> m_panels;
};

}  // namespace Zemra::Core::UI
