/*
 * Turns the geo service's text into a GeoData in stages: nesting check, parse, object check, then
 * the three members by name. The first stage that fails sets the error and returns with data
 * empty, so a caller needs to test only data.
 */
#include "privacy/geo/GeoReply.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "services/common/JsonDepth.h"

namespace Zemra::Modules::IpApi {

namespace {

using Json = nlohmann::json;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which a plain char
        // holding a non-ASCII byte can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The member named `name`: its exact spelling first, else the first member whose name differs only in
// case.
const Json* Member(const Json& object, std::string_view name) {
    if (auto exact = object.find(std::string(name)); exact != object.end())
        return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameIgnoringCase(it.key(), name))
            return &it.value();
    }
    return nullptr;
}

std::string Text(const Json* value) {
    if (!value)
        return {};
    if (value->is_string())
        return value->get<std::string>();
    // The number 16 becomes the text "16", so a minimum age reads the same whether or not it was
    // sent in quotes.
    if (value->is_number())
        return value->dump();
    return {};
}

}  // namespace

GeoReply ParseGeoReply(std::string_view text) {
    GeoReply reply;
    // Measured on the raw text, before any JSON value is built from it.
    if (engine::JsonNestingDepth(text) > services::MAX_REPLY_NESTING) {
        reply.error = "the reply nests too deeply";
        return reply;
    }
    // Without exceptions: a broken reply is ordinary input.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        reply.error = "the reply is not JSON";
        return reply;
    }
    if (!json.is_object()) {
        reply.error = std::string("the reply is a JSON ") + json.type_name() + ", not an object";
        return reply;
    }
    // Absent members are no failure: the reply {} gives three empty texts with IsInited true.
    GeoData data;
    data.Country = Text(Member(json, "country"));
    data.DialogType = Text(Member(json, "dialogType"));
    data.MinAge = Text(Member(json, "minAge"));
    data.IsInited = true;
    reply.data = std::move(data);
    return reply;
}

}  // namespace Zemra::Modules::IpApi
