#pragma once
// Checks the rules that fields declare next to themselves (FieldRule, in engine/core/FieldVisitor.h)
// and the shape of every curve. Run by the validator and by every load of a scene, template or asset,
// after the fields were read: a value out of its range is a data error like a value of the wrong type.

#include <string>

#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"

namespace engine {

// False when a rule is broken; each broken rule is added to `errors` at `file`, `pointer` + the field,
// with `owner` (a class, or "Class on 'Object/Path'") naming whose field it is.
bool CheckFieldRules(const FieldsFn& fields, const std::string& file, const std::string& pointer,
                     const std::string& owner, DataErrors& errors);

}  // namespace engine
