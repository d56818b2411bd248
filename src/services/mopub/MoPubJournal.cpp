#include "services/mopub/MoPubJournal.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"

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

void MoPubJournal::Call(const std::string& name, const JournalFields& fields) const {
    Write("call", name, fields);
}

void MoPubJournal::Notify(const std::string& name, const JournalFields& fields) const {
    Write("notify", name, fields);
}

void MoPubJournal::Write(const char* kind, const std::string& name, const JournalFields& fields) const {
    nlohmann::ordered_json line;
    if (const engine::Engine* engine = engine::Engine::TryCurrent())
        line["frame"] = engine->GetTime().frameCount;
    line[kind] = name;
    for (const auto& [key, value] : fields)
        line[key] = ToJson(value);
    // Codes and labels come from the script: replace what is not UTF-8 rather than stop.
    engine::Data().AppendLine(FILE_NAME, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace services::mopub
