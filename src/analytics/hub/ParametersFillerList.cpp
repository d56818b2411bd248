#include "analytics/hub/IAnalytics.h"

namespace Zemra::Core::Analytics {

ParametersFillerList::FillerId ParametersFillerList::Add(Filler filler) {
    if (!filler)
        return 0;
    const FillerId id = m_nextId++;
    m_fillers.emplace_back(id, std::move(filler));
    return id;
}

bool ParametersFillerList::Remove(FillerId id) {
    return std::erase_if(m_fillers, [id](const auto& entry) { return entry.first == id; }) > 0;
}

AnalyticsParameters ParametersFillerList::Run() const {
    AnalyticsParameters parameters;
    // A copy: a filler may add or remove fillers while it runs.
    const auto fillers = m_fillers;
    for (const auto& [id, filler] : fillers)
        parameters = filler(std::move(parameters));
    return parameters;
}

}  // namespace Zemra::Core::Analytics
