#pragma once
// The call journal every stand-in keeps: one JSON object a line in journal/<service>.jsonl under the data
// folder, {"seq", "utc", "frame", "op", "args"}, so a tester can read what the game asked of each SDK and
// in which order. Keys and ids never appear in the clear: callers journal a Secret (its "secret:<hash>"
// text) or RedactId(id).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace services {

// "id:" and the first 8 hex digits of the SHA-256 of the id ("id:empty" for none).
std::string RedactId(std::string_view id);

class ServiceJournal {
public:
    explicit ServiceJournal(std::string service);

    // Appends one line; a write that fails is logged once and the call goes on.
    void Record(std::string_view operation, const nlohmann::ordered_json& arguments);
    // Without arguments ("args": {}).
    void Record(std::string_view operation);

    const std::string& Service() const { return m_service; }
    // The file's name under the data folder: "journal/<service>.jsonl".
    const std::string& FileName() const { return m_fileName; }
    uint64_t Count() const { return m_sequence; }
    // Starts the numbering again (a stand-in reset between tests).
    void Restart() { m_sequence = 0; }

private:
    std::string m_service;
    std::string m_fileName;
    uint64_t m_sequence = 0;
    bool m_failureLogged = false;
};

}  // namespace services
