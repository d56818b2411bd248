/*
 * Joins the sub-loaders' commands into one parallel group and their progress into one mean value.
 * GetLoader subscribes to the progress of each sub-loader it adds, and a change in one recomputes
 * the whole mean. GetLoader only appends to the lists, so Dispose must come between two calls.
 */
#include "framework/core/loader/AppSubLoadersController.h"

#include "engine/core/Log.h"

namespace Zemra::Core {

using Modules::Core::Modules::Scripts::Commands::MacroCommandType;

void AppSubLoadersController::Inject(engine::di::Container& container) {
    MacroCommandsFactory =
        container.Resolve<Modules::Core::Modules::Scripts::Commands::MacroCommandsFactory>();
    AppSubLoaders = container.ResolveAll<IAppSubLoader>();
}

Commands::AbstractCommandPtr AppSubLoadersController::GetLoader() {
    auto group = MacroCommandsFactory ? MacroCommandsFactory->Create(MacroCommandType::Parallel) : nullptr;
    if (!group) {
        engine::log::Error("AppSubLoadersController: no parallel command could be made");
        return nullptr;
    }
    for (const auto& subLoader : AppSubLoaders) {
        if (!subLoader)
            continue;
        auto command = subLoader->GetLoader();
        // A sub-loader without a command is left out of the mean too, so it cannot hold the
        // progress below 1.
        if (!command)
            continue;
        group->Add(std::move(command));
        m_progresses.push_back(subLoader->LoadingProgress());
        m_disposables.push_back(m_progresses.back().Subscribe([this](float) { RecomputeProgress(); }));
    }
    return group;
}

void AppSubLoadersController::RecomputeProgress() {
    if (m_progresses.empty())
        return;
    // Four sub-loaders at 1, 1, 0.5 and 0 give 0.25 + 0.25 + 0.125 + 0 = 0.625.
    float sum = 0;
    for (const auto& progress : m_progresses)
        sum += progress.Value() / static_cast<float>(m_progresses.size());
    m_loadingProgress.SetValue(sum);
}

void AppSubLoadersController::Dispose() {
    for (auto& d : m_disposables)
        d.Dispose();
    m_disposables.clear();
    m_progresses.clear();
}

}  // namespace Zemra::Core
