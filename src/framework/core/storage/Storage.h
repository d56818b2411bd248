#pragma once
// IStorage on the engine's preference store (written through atomically). The JSON is indented, and
// names the record's class ("$type") since the holder declares it only as a record; loading reads it as
// the class of the current record.

#include <string>
#include <string_view>

#include "framework/core/storage/IStorage.h"

namespace engine {
class Preferences;
}

namespace Zemra::Core {

class Storage : public IStorage {
public:
    // Null: the process-wide preference store (engine::Prefs()) at the moment of each call.
    explicit Storage(engine::Preferences* preferences = nullptr) : m_preferences(preferences) {}

    engine::Single<bool> HasProperty(const std::string& propertyName) override;
    engine::Single<bool> Save(IPersistence& savingObject, const std::string& keyName) override;
    engine::Single<bool> Load(IPersistence& loadingObject, const std::string& keyName) override;

private:
    engine::Preferences& Preferences() const;
    engine::Preferences* m_preferences;
};

// Reads a stored record's text into `record` (its "$type" aside); false with `error` saying why. A text
// nested deeper than any record is refused before it is walked (writing it out again for the field
// reader recurses once per level).
bool ReadStoredRecord(std::string_view text, PersistentData& record, std::string& error,
                      const std::string& file = "stored record");

}  // namespace Zemra::Core
