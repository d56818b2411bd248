/*
 * Clamps progress first, so anything outside 0..1 lands on exactly 0 or 1, then shapes it with the
 * chosen curve, keeping no state between calls.
 */
#include "engine/anim/Ease.h"

namespace engine::anim {

float Evaluate(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad: {
            if (t < 0.5f)
                return 2 * t * t;
            // The halves meet at t = 0.5, where u is 1 and the result 0.5.
            const float u = -2 * t + 2;
            return 1 - u * u / 2;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4 * t * t * t;
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::OutBack: {
            // At t = 0.5, u is -0.5 and the result about 1.088, already past the end value.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine::anim
