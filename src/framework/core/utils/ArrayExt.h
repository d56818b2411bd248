#pragma once
// Array helpers: a copied slice, and shuffles by a random key per element (a seed always gives the same
// order).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Zemra::Core {

struct ArrayExt {
    // `length` elements from `index`; the part of the range that lies outside `data` is left out.
    template <typename T>
    static std::vector<T> SubArray(std::span<const T> data, size_t index, size_t length) {
        if (index >= data.size())
            return {};
        length = std::min(length, data.size() - index);
        return std::vector<T>(data.begin() + static_cast<std::ptrdiff_t>(index),
                              data.begin() + static_cast<std::ptrdiff_t>(index + length));
    }
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& data, size_t index, size_t length) {
        return SubArray(std::span<const T>(data), index, length);
    }

    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return Shuffle(array, static_cast<uint64_t>(now));
    }
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& array, uint64_t seed) {
        engine::Random random(seed);
        std::vector<std::pair<uint32_t, size_t>> keys;
        keys.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i)
            keys.emplace_back(random.NextU32(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(array.size());
        for (const auto& k : keys)
            out.push_back(array[k.second]);
        return out;
    }
};

}  // namespace Zemra::Core
