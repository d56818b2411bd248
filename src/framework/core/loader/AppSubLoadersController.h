#pragma once
// Runs the sub-loaders side by side and reports their mean progress.

#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "framework/core/commands/MacroCommandsFactory.h"
#include "framework/core/loader/IAppSubLoader.h"

namespace Zemra::Core {

class AppSubLoadersController {
public:
    void Inject(engine::di::Container& container);

    // A parallel group of every sub-loader's command (empty, and so done at once, without any).
    Commands::AbstractCommandPtr GetLoader();
    // Ends the progress subscriptions and forgets the group's sub-loaders.
    void Dispose();

    engine::ReadOnlyReactiveProperty<float> LoadingProgress() const { return m_loadingProgress.AsReadOnly(); }

    std::shared_ptr<Modules::Core::Modules::Scripts::Commands::MacroCommandsFactory> MacroCommandsFactory;
    std::vector<std::shared_ptr<IAppSubLoader>> AppSubLoaders;

private:
    void RecomputeProgress();

    engine::ReactiveProperty<float> m_loadingProgress{0.0f};
    std::vector<engine::Disposable> m_disposables;
    std::vector<engine::ReadOnlyReactiveProperty<float>> m_progresses;
};

}  // namespace Zemra::Core
