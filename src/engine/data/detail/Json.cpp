#include "engine/data/detail/Json.h"

#include <algorithm>

#include "engine/platform/JsonDepth.h"

namespace engine::data {

std::string_view KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

std::string Describe(const Json& value) {
    if (value.is_array())
        return value.empty() ? "[]" : "a list";
    if (value.is_object())
        return value.empty() ? "{}" : "an object";
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kMax = 60;
    if (text.size() > kMax)
        text = text.substr(0, kMax) + "...";
    return text;
}

std::string PointerAppend(const std::string& pointer, std::string_view token) {
    std::string out = pointer;
    out += '/';
    for (char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string PointerAppend(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

namespace {

// Objects and lists nested deeper than this are refused before parsing: reading them back would recurse
// that deep, and no data file of ours comes near it.
constexpr int kMaxDepth = 200;

}  // namespace

bool ParseJson(std::string_view text, const std::string& file, Json& out, DataErrors& errors) {
    if (JsonNestingDepth(text) > kMaxDepth) {
        errors.Add(file, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // Line and column of the byte where the parser gave up (1-based).
        const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1;
        size_t column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string detail = e.what();
        // Keep nlohmann's reason ("unexpected '}'; expected ...") without its own position prefix.
        const auto colon = detail.find(": ", detail.find("column"));
        detail = colon == std::string::npos ? std::string() : detail.substr(colon + 2);
        std::string message =
            "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column);
        if (!detail.empty())
            message += ": " + detail;
        errors.Add(file, "", message);
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double (1e999) is refused by the parser with an out_of_range error.
        std::string detail = e.what();
        const auto bracket = detail.find("] ");
        errors.Add(file, "", bracket == std::string::npos ? detail : detail.substr(bracket + 2));
        return false;
    }
}

}  // namespace engine::data
