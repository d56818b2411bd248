#pragma once
// Private to the data layer.

#include <string_view>

#include "engine/data/detail/ForwardingVisitor.h"

namespace engine::data {

// Passes one named field on to a reader of a bare value; every other field is left alone.
class SingleFieldFilter final : public ForwardingVisitor<SingleFieldFilter> {
public:
    SingleFieldFilter(std::string_view field, FieldVisitor& inner) : field_(field), inner_(inner) {}

    template <typename Forward>
    void Visit(std::string_view name, Forward&& forward) {
        if (name == field_)
            forward(inner_, "");
    }

private:
    std::string_view field_;
    FieldVisitor& inner_;
};

}  // namespace engine::data
