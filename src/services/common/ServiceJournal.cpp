/*
 * Turns each journalled call into one line of JSON and appends it to the service's file through
 * engine::Data(). Both Record forms meet in the one with arguments, which checks the file's size
 * before the instance's first line, numbers the line, stamps it and writes it. A failed write
 * costs the caller nothing but that line.
 */
#include "services/common/ServiceJournal.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Secret.h"
#include "services/common/CalendarTime.h"

namespace services {

std::string RedactId(std::string_view id) {
    if (id.empty())
        return "id:empty";
    return "id:" + engine::Sha256Hex(id).substr(0, 8);
}

ServiceJournal::ServiceJournal(std::string service)
    : m_service(std::move(service)), m_fileName("journal/" + m_service + ".jsonl") {}

void ServiceJournal::Record(std::string_view operation) {
    Record(operation, nlohmann::ordered_json::object());
}

void ServiceJournal::Record(std::string_view operation, const nlohmann::ordered_json& arguments) {
    if (!m_sizeChecked) {
        m_sizeChecked = true;
        std::error_code error;
        // A missing file makes file_size return the largest uintmax_t, which is above MAX_BYTES,
        // and set the error; testing the error afterwards keeps that case from being taken for an
        // oversized file.
        if (const auto path = engine::Data().Resolve(m_fileName);
            path && std::filesystem::file_size(*path, error) > MAX_BYTES && !error)
            engine::Data().MoveAside(m_fileName, ".old");
    }
    nlohmann::ordered_json line;
    // Numbered before the write, so Count() includes lines that failed to reach the file; a new
    // instance starts again at 1.
    line["seq"] = ++m_sequence;
    line["utc"] = FormatIso8601(CalendarMoment::UtcNow());
    const engine::Engine* engine = engine::Engine::TryCurrent();
    line["frame"] = engine ? engine->GetTime().frameCount : 0;
    line["op"] = operation;
    line["args"] = arguments.is_null() ? nlohmann::ordered_json::object() : arguments;
    // Texts from callers may hold anything; the dump escapes what would break the one-line form.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!engine::Data().AppendLine(m_fileName, text) && !m_failureLogged) {
        m_failureLogged = true;
        engine::log::Warning("Journal " + m_fileName + " cannot be written; the " + m_service +
                             " stand-in goes on without it");
    }
}

}  // namespace services
