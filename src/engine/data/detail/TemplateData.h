#pragma once

#include "engine/data/detail/Json.h"

namespace engine::data {

struct TemplateData {
    Json root;  // the root object of the template
};

}  // namespace engine::data
