#pragma once
// A scope in which the game's random source draws a repeatable sequence: made, it saves the source's
// state and seeds it; Dispose (or leaving the scope) puts the saved state back, so the draws around the
// scope go on as if it had not been there.

#include <cstdint>

#include "engine/core/Random.h"

namespace Zemra::Core {

class PredictableRandom {
public:
    explicit PredictableRandom(uint64_t initSeed);
    ~PredictableRandom() { Dispose(); }
    PredictableRandom(const PredictableRandom&) = delete;
    PredictableRandom& operator=(const PredictableRandom&) = delete;

    void Dispose();

private:
    engine::Random m_saved;
    bool m_disposed = false;
};

}  // namespace Zemra::Core
