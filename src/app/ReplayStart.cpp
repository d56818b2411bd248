/*
 * Turns options that name a recording into options that play it. The file is read and an empty
 * folder made first, so a failure in either leaves `options` as it was.
 */
#include "app/ReplayStart.h"

#include <unistd.h>

#include <system_error>

#include "engine/core/Log.h"
#include "tools/Replay.h"

namespace app {

bool PrepareReplay(Options& options, std::optional<std::filesystem::path>& tempData) {
    auto replay = tools::Replay::Read(options.replay);
    if (!replay)
        return false;
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("titan-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, error);
    // This is false for a folder that already exists too, so a failed removal also ends here.
    if (!std::filesystem::create_directories(folder, error)) {
        engine::log::Error("Replay: cannot make a data folder at " + folder.string());
        return false;
    }
    tempData = folder;
    options.seed = replay->seed;
    options.level = replay->level;
    options.scene = replay->scene;
    options.settings = replay->settings;
    // Pushed after the recorded settings are copied in, since that assignment replaces the whole
    // list.
    options.settings.push_back("data_folder=" + folder.string());
    options.taps.clear();
    options.record.clear();
    options.replayData = std::make_shared<const tools::Replay>(std::move(*replay));
    return true;
}

}  // namespace app
