#pragma once
// How deeply the objects and lists of a JSON text nest, counted without parsing it, so that a reader
// can refuse a text that would make its own walk over the values recurse without bound.

#include <string_view>

namespace engine {

int JsonNestingDepth(std::string_view text);

}  // namespace engine
