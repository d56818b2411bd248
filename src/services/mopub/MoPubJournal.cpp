/*
 * Turns the typed fields of a call or notification into one JSON object and hands it, with the
 * name, to the service journal; Secret values go in as their ToString() gives them.
 */
#include "services/mopub/MoPubJournal.h"

#include <nlohmann/json.hpp>

namespace services::mopub {

namespace {

nlohmann::ordered_json ToJson(const JournalValue& value) {
    struct Visit {
        nlohmann::ordered_json operator()(const std::string& text) const { return text; }
        nlohmann::ordered_json operator()(double number) const { return number; }
        nlohmann::ordered_json operator()(bool flag) const { return flag; }
        nlohmann::ordered_json operator()(const engine::Secret& secret) const { return secret.ToString(); }
        nlohmann::ordered_json operator()(const std::vector<engine::Secret>& secrets) const {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const engine::Secret& secret : secrets)
                list.push_back(secret.ToString());
            return list;
        }
    };
    return std::visit(Visit{}, value);
}

}  // namespace

void MoPubJournal::Write(const std::string& name, const JournalFields& fields) const {
    // Starting from object() makes an entry without fields carry {} rather than null. ordered_json
    // keeps the fields in the order given; a repeated key overwrites the earlier value in its
    // place.
    nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fields)
        arguments[key] = ToJson(value);
    m_journal.Record(name, arguments);
}

}  // namespace services::mopub
