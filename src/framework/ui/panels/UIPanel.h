#pragma once
// A panel of the panel layer: the component on the root of a panel template. It knows its id, its data,
// its state and its animators, and moves through Hide (made and initialised) -> Showing -> Show ->
// Hiding -> Hide, each change played by its animators (each started after its own delay; the panel is
// shown or hidden once every one of them stands in its end state). A panel without animators changes
// state at once.
//
// Subscriptions a panel makes through Subscribe are filed under its stage: those made while initialised
// last until DeInitialize, those made while shown until the hide starts. DeInitialize ends them all.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Canvas.h"
#include "framework/core/context/IInjectable.h"
#include "framework/core/utils/SubscribersContainer.h"
#include "framework/ui/panels/UIPanelAnimator.h"
#include "framework/ui/panels/UIPanelData.h"

namespace Zemra::Core::UI {

class UIManager;

class UIPanel : public engine::Behaviour, public IInjectable {
    TITAN_INTERFACE(UIPanel)
public:
    enum class PanelState : int32_t { Hide = 0, Show = 1, Hiding = 2, Showing = 3 };

    std::string_view ClassName() const override { return kClassName; }
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_layerOrder", m_layerOrder);
        f.Field("m_animators", m_animators);
    }
    void Inject(engine::di::Container& container) override;

    virtual void Initialize(UIPanelDataPtr data);
    virtual void UpdatePanel(UIPanelDataPtr data);
    virtual void DeInitialize();
    // Every frame while the manager tracks the panel; nothing in the base.
    virtual void Tick() {}
    virtual void ShowPanel(bool showInstance);
    virtual void HidePanel(bool hideInstance);
    virtual int GetPanelOrder() const { return m_layerOrder; }

    // Asks the manager to hide this panel (no callback, animated).
    void InvokeHidePanel();

    const std::string& PanelId() const { return m_panelId; }
    void SetPanelId(std::string id) { m_panelId = std::move(id); }
    PanelState State() const { return m_state; }
    Enums::SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    const UIPanelDataPtr& BaseData() const { return m_baseData; }

    engine::ui::Canvas* Canvas() const { return m_canvas.Get(); }
    void SetCanvas(engine::ui::Canvas* canvas) { m_canvas.Reset(canvas); }
    engine::ui::CanvasScaler* CanvasScaler() const { return m_canvasScaler.Get(); }
    void SetCanvasScaler(engine::ui::CanvasScaler* scaler) { m_canvasScaler.Reset(scaler); }
    engine::SceneObject* UiCamera() const { return m_uiCamera.Get(); }
    void SetUiCamera(engine::SceneObject* camera) { m_uiCamera.Reset(camera); }

    std::vector<UIPanelAnimator>& Animators() { return m_animators; }
    Zemra::Core::SubscribersContainer& SubscribersContainer() { return m_subscribers; }

protected:
    void OnDestroy() override;

    // Files a subscription to an observable under the current stage, or under `subscriptionKey`.
    template <typename Source, typename Callback>
    void Subscribe(const Source& reactProp, Callback callback) {
        m_subscribers.Subscribe(reactProp, std::move(callback), m_stage);
    }
    template <typename Source, typename Callback>
    void Subscribe(const Source& reactProp, Callback callback, SubscriberKey subscriptionKey) {
        m_subscribers.Subscribe(reactProp, std::move(callback), std::move(subscriptionKey));
    }
    void FreeSubscribers() { m_subscribers.FreeSubscribers(m_stage); }
    void FreeSubscribers(const SubscriberKey& subscriptionKey) {
        m_subscribers.FreeSubscribers(subscriptionKey);
    }

    UIManager* Manager() const;
    engine::di::SignalBus* SignalBus() const { return m_signalBus.get(); }

    int m_layerOrder = 1;
    std::vector<UIPanelAnimator> m_animators;

private:
    engine::Routine Animate(bool show, bool instant, PanelState endState);
    void StartAnimation(bool show, bool instant, PanelState endState);

    engine::Handle<UIManager> m_uiManager;
    std::shared_ptr<engine::di::SignalBus> m_signalBus;
    engine::RoutineHandle m_animationRoutine;
    std::string m_panelId;
    UIPanelDataPtr m_baseData;
    PanelState m_state = PanelState::Hide;
    engine::Handle<engine::ui::Canvas> m_canvas;
    engine::Handle<engine::ui::CanvasScaler> m_canvasScaler;
    engine::Handle<engine::SceneObject> m_uiCamera;
    Enums::SubscriptionStage m_stage = Enums::SubscriptionStage::None;
    Zemra::Core::SubscribersContainer m_subscribers;
};

// A panel with a typed view of its data. The data must be none or a T (anything else is logged and
// read as none).
template <typename T>
class UiPanel : public UIPanel {
public:
    void Initialize(UIPanelDataPtr data) override {
        UIPanel::Initialize(data);
        m_data = Typed(data);
    }
    void UpdatePanel(UIPanelDataPtr data) override {
        UIPanel::UpdatePanel(data);
        m_data = Typed(data);
    }
    void DeInitialize() override {
        m_data.reset();
        UIPanel::DeInitialize();
    }

protected:
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> Typed(const UIPanelDataPtr& data) {
        if (!data)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed)
            LogWrongData(typeid(T), typeid(*data));
        return typed;
    }
    void LogWrongData(const std::type_info& expected, const std::type_info& got) const;
    std::shared_ptr<T> m_data;
};

void LogWrongPanelData(const UIPanel& panel, const std::type_info& expected, const std::type_info& got);

template <typename T>
void UiPanel<T>::LogWrongData(const std::type_info& expected, const std::type_info& got) const {
    LogWrongPanelData(*this, expected, got);
}

}  // namespace Zemra::Core::UI

template <>
struct engine::EnumInfo<Zemra::Core::UI::UIPanel::PanelState> {
    static constexpr std::string_view kName = "PanelState";
    static constexpr EnumEntry kEntries[] = {{"Hide", 0}, {"Show", 1}, {"Hiding", 2}, {"Showing", 3}};
};
