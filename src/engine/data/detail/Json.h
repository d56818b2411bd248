#pragma once
// Private to the data layer's .cpp files: nlohmann-json stays out of every header other modules include.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/data/DataError.h"

namespace engine::data {

// Objects keep the order the file lists their keys in (ordered maps, golden files).
using Json = nlohmann::ordered_json;

// A short rendering of a value for messages: "abc" in quotes, numbers as written, [..] and {..} cut.
std::string Describe(const Json& value);
// "a number", "a text", ...
std::string_view KindName(const Json& value);
// Appends one reference token to a JSON pointer, escaping '~' and '/'.
std::string PointerAppend(const std::string& pointer, std::string_view token);
std::string PointerAppend(const std::string& pointer, size_t index);

// Parses `text`; on a syntax error adds "syntax error at line L, column C: ..." for `file`.
bool ParseJson(std::string_view text, const std::string& file, Json& out, DataErrors& errors);

}  // namespace engine::data
