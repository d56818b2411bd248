#pragma once
// The stand-in's record of every call made to it and every notification it delivered, one JSON object a
// line in <data folder>/journal/mopub.jsonl, so that a test or a tester can read back what the game asked
// of the network. Secrets (ad-unit ids, network keys) are written as their hash, never as text.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Secret.h"

namespace services::mopub {

using JournalValue = std::variant<std::string, double, bool, engine::Secret, std::vector<engine::Secret>>;
using JournalFields = std::vector<std::pair<std::string, JournalValue>>;

class MoPubJournal {
public:
    static constexpr const char* FILE_NAME = "journal/mopub.jsonl";

    // {"frame": n, "call": name, fields...}
    void Call(const std::string& name, const JournalFields& fields = {}) const;
    // {"frame": n, "notify": name, fields...}
    void Notify(const std::string& name, const JournalFields& fields = {}) const;

private:
    void Write(const char* kind, const std::string& name, const JournalFields& fields) const;
};

}  // namespace services::mopub
