/*
 * Swaps the shared random source's state for a seeded one and puts it back at most once.
 */
#include "framework/core/utils/PredictableRandom.h"

#include "engine/core/Engine.h"

namespace Zemra::Core {

// The copy is taken in the initialiser list, before the body reseeds the source.
PredictableRandom::PredictableRandom(uint64_t initSeed) : m_saved(engine::GameRandom()) {
    engine::GameRandom().Seed(initSeed);
}

void PredictableRandom::Dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    if (engine::Engine::TryCurrent())
        engine::GameRandom() = m_saved;
}

}  // namespace Zemra::Core
