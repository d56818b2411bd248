#pragma once
// The registry of the Titan's upgrade tracks: builds one controller per settings asset, restores their
// levels from the device and saves them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "flow/FrameEndSave.h"
#include "titan/upgrades/UpgradeControllers.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

// One element of the saved list: the controller's class and members.
struct SavedUpgrade {
    std::string Class;
    std::string UpgradeName;
    int CurrentLevel = 1;
    void Fields(engine::FieldVisitor& f) {
        f.Field("Class", Class);
        f.Field("UpgradeName", UpgradeName);
        f.Field("CurrentLevel", CurrentLevel);
    }
};

struct SavedUpgrades {
    static constexpr std::string_view kClassName = "UpgradeControllers";
    std::vector<SavedUpgrade> Controllers;
    void Fields(engine::FieldVisitor& f) { f.Field("Controllers", Controllers); }
};

class TitanUpgradesController : public SceneSingleton<TitanUpgradesController> {
    TITAN_CLASS(TitanUpgradesController)
public:
    static constexpr const char* UPGRADE_CONTROLLERS_STORAGE_NAME = "upgrade_data_storage";

    void Fields(engine::FieldVisitor& f) override;

    // The controller of that class; builds the list first when it is missing or empty.
    IUpgradeController* GetControllerByTypeName(std::string_view typeName);
    template <typename T>
    T* Get() {
        return dynamic_cast<T*>(GetControllerByTypeName(T::kClassName));
    }
    void InitControllers();
    void SaveUpgrades();
    // Starts every track anew at level 1: the list is emptied and the save removed.
    void ResetControllers();

    std::vector<engine::Handle<BaseUpgradeSettings>>& UpgradeSettings() { return _upgradeSettings; }
    size_t ControllerCount() const { return _upgradeControllers.size(); }

protected:
    void OnStart() override { InitControllers(); }
    void OnPause(bool paused) override;
    void OnQuit() override { SaveUpgrades(); }
    void OnDisable() override { _frameEndSave.Cancel(); }

private:
    void MarkChanged() { _frameEndSave.Request(*this); }

    std::vector<engine::Handle<BaseUpgradeSettings>> _upgradeSettings;
    std::vector<std::unique_ptr<IUpgradeController>> _upgradeControllers;
    bool _built = false;
    FrameEndSave _frameEndSave{[this] {
        SaveUpgrades();
    }};
};

}  // namespace game
