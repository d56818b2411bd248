#pragma once
// The stand-in's record of every call made to it and every notification it delivered, in the journal
// every stand-in keeps (services::ServiceJournal: <data folder>/journal/mopub.jsonl, one JSON object a
// line, {"seq", "utc", "frame", "op", "args"}); a notification's "op" is its name ("On...Event"). Secrets
// (ad-unit ids, network keys) are written as their hash, never as text.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Secret.h"
#include "services/common/ServiceJournal.h"

namespace services::mopub {

using JournalValue = std::variant<std::string, double, bool, engine::Secret, std::vector<engine::Secret>>;
using JournalFields = std::vector<std::pair<std::string, JournalValue>>;

class MoPubJournal {
public:
    static constexpr const char* FILE_NAME = "journal/mopub.jsonl";

    MoPubJournal() : m_journal("mopub") {}
    // A call, by the SDK's name of it.
    void Call(const std::string& name, const JournalFields& fields = {}) const { Write(name, fields); }
    // A notification delivered.
    void Notify(const std::string& name, const JournalFields& fields = {}) const { Write(name, fields); }

private:
    void Write(const std::string& name, const JournalFields& fields) const;

    mutable ServiceJournal m_journal;
};

}  // namespace services::mopub
