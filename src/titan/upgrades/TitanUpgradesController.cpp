/*
 * Keeps one list of upgrade controllers in step with the save and the settings assets.
 * InitControllers restores saved levels first, then gives each settings asset to the controller of
 * the class it names, creating missing ones at level 1 and dropping those left without settings.
 * Lookups build the list on demand, and a level change requests a save at the end of the frame.
 */
#include "titan/upgrades/TitanUpgradesController.h"

#include "engine/core/Log.h"
#include "flow/Saves.h"

namespace game {

void TitanUpgradesController::Fields(engine::FieldVisitor& f) {
    f.Field("_upgradeSettings", _upgradeSettings);
}

// The returned pointer belongs to the registry and dies when the list is reset or rebuilt, so
// callers should look it up again rather than keep it.
IUpgradeController* TitanUpgradesController::GetControllerByTypeName(std::string_view typeName) {
    if (!_built || _upgradeControllers.empty())
        InitControllers();
    for (auto& c : _upgradeControllers) {
        if (c->TypeName() == typeName)
            return c.get();
    }
    return nullptr;
}

void TitanUpgradesController::InitControllers() {
    // On a repeated call with a filled list the save is not read again, so current levels survive;
    // only the settings and callbacks are renewed.
    if (!_built || _upgradeControllers.empty()) {
        _upgradeControllers.clear();
        if (auto saved = Saves::Load<SavedUpgrades>(UPGRADE_CONTROLLERS_STORAGE_NAME)) {
            for (const SavedUpgrade& s : saved->Controllers) {
                auto controller = MakeUpgradeController(s.Class);
                if (!controller) {
                    engine::log::Error("TitanUpgradesController: saved upgrade of unknown class '" + s.Class +
                                       "' is dropped");
                    continue;
                }
                controller->SetUpgradeName(s.UpgradeName);
                if (s.CurrentLevel < 1 || s.CurrentLevel > IUpgradeController::kMaxLevel) {
                    engine::log::Error("TitanUpgradesController: saved level " +
                                       std::to_string(s.CurrentLevel) + " of '" + s.Class +
                                       "' is out of range; the track starts at level 1");
                }
                const bool inRange = s.CurrentLevel >= 1 && s.CurrentLevel <= IUpgradeController::kMaxLevel;
                // An out-of-range level costs the player the level but not the track: a saved 0 or
                // 1001 becomes 1.
                controller->SetCurrentLevel(inRange ? s.CurrentLevel : 1);
                _upgradeControllers.push_back(std::move(controller));
            }
        }
    }
    _built = true;

    // Runs parallel to the controller list by index, so both must grow together when a controller
    // is added below.
    std::vector<bool> configured(_upgradeControllers.size(), false);
    for (auto& settings : _upgradeSettings) {
        if (!settings.Peek())
            continue;
        const std::string& typeName = settings->TypeName();
        size_t index = _upgradeControllers.size();
        for (size_t i = 0; i < _upgradeControllers.size(); ++i) {
            if (_upgradeControllers[i]->TypeName() == typeName) {
                index = i;
                break;
            }
        }
        // An index equal to the list size means no saved controller has this class, as on a first
        // run or after a new track is added.
        if (index == _upgradeControllers.size()) {
            auto controller = MakeUpgradeController(typeName);
            if (!controller) {
                engine::log::Error("TitanUpgradesController: settings '" + settings->Name() +
                                   "' name no upgrade controller class ('" + typeName + "')");
                continue;
            }
            controller->SetCurrentLevel(1);
            _upgradeControllers.push_back(std::move(controller));
            configured.push_back(false);
        }
        auto shared = std::dynamic_pointer_cast<BaseUpgradeSettings>(settings->shared_from_this());
        // Init keeps nothing if the settings are of another class, which the flag below records.
        // If two assets name the same class, the later one decides.
        _upgradeControllers[index]->Init(shared);
        configured[index] = _upgradeControllers[index]->HasSettings();
        if (!configured[index]) {
            engine::log::Error("TitanUpgradesController: settings '" + settings->Name() +
                               "' are not settings of " + typeName);
        }
    }
    // A controller without settings has no price and no value: it cannot work, so it goes.
    for (size_t i = _upgradeControllers.size(); i-- > 0;) {
        // Walking from the back keeps the lower indices matched with the flags after an erase. A
        // second saved entry of the same class also ends here, because settings go to the first
        // match only.
        if (configured[i])
            continue;
        engine::log::Error("TitanUpgradesController: upgrade '" +
                           std::string(_upgradeControllers[i]->TypeName()) +
                           "' has no settings and is dropped");
        _upgradeControllers.erase(_upgradeControllers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& c : _upgradeControllers)
        c->Changed = [this] {
            MarkChanged();
        };
}

void TitanUpgradesController::SaveUpgrades() {
    // Before the list is built, saving would overwrite the stored levels with an empty record.
    if (!_built)
        return;
    SavedUpgrades record;
    for (const auto& c : _upgradeControllers) {
        record.Controllers.push_back({std::string(c->TypeName()), c->UpgradeName(), c->CurrentLevel()});
    }
    Saves::Save(UPGRADE_CONTROLLERS_STORAGE_NAME, record);
}

// The emptied list makes the next lookup rebuild it, and with the save gone each track starts from
// its settings.
void TitanUpgradesController::ResetControllers() {
    _upgradeControllers.clear();
    Saves::Delete(UPGRADE_CONTROLLERS_STORAGE_NAME);
}

void TitanUpgradesController::OnPause(bool paused) {
    if (paused)
        SaveUpgrades();
}

}  // namespace game
