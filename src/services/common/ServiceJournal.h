#pragma once
// The call journal every stand-in keeps: one JSON object a line in journal/<service>.jsonl under the data
// folder, {"seq", "utc", "frame", "op", "args"}, so a tester can read what the game asked of each SDK and
// in which order. Runs append to the same file; a file grown past MAX_BYTES is moved to
// journal/<service>.jsonl.old (replacing an older one) before a run's first line, so journals stay small.
// Keys and ids never appear in the clear: callers journal a Secret (its "secret:<hash>" text) or
// RedactId(id).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace services {

// "id:" and the first 8 hex digits of the SHA-256 of the id ("id:empty" for none).
std::string RedactId(std::string_view id);

class ServiceJournal {
public:
    static constexpr uintmax_t MAX_BYTES = 8u << 20;

    explicit ServiceJournal(std::string service);

    // Appends one line; a write that fails is logged once and the call goes on.
    void Record(std::string_view operation, const nlohmann::ordered_json& arguments);
    // Without arguments ("args": {}).
    void Record(std::string_view operation);

    const std::string& Service() const { return m_service; }
    // The file's name under the data folder: "journal/<service>.jsonl".
    const std::string& FileName() const { return m_fileName; }
    uint64_t Count() const { return m_sequence; }

private:
    std::string m_service;
    std::string m_fileName;
    uint64_t m_sequence = 0;
    bool m_failureLogged = false;
    bool m_sizeChecked = false;
};

}  // namespace services
