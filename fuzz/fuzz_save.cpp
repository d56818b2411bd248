// The bytes of a save file, read as each record the game saves.

#include "FuzzSupport.h"
#include "flow/LevelRecords.h"
#include "flow/PlayerController.h"
#include "flow/Saves.h"
#include "titan/upgrades/TitanUpgradesController.h"

// The same bytes are tried as four record types in turn, whether or not an earlier one decoded.
// The first three results are dropped: decoding just has to return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    const std::string_view bytes = fuzz::Text(data, size);
    std::string problem;
    game::Saves::Decode<game::LevelStatistics>(bytes, &problem);
    game::Saves::Decode<game::RandomLevelIndexes>(bytes, &problem);
    game::Saves::Decode<game::PlayerSettings>(bytes, &problem);
    if (auto upgrades = game::Saves::Decode<game::SavedUpgrades>(bytes, &problem)) {
        // The class names come from the input, so the factory is also asked for unknown ones.
        for (const game::SavedUpgrade& u : upgrades->Controllers)
            game::MakeUpgradeController(u.Class);
    }
    return 0;
}
