#pragma once
// IStorage on the engine's preference store (written through atomically). The JSON is indented, and
// names the record's class ("$type") since the holder declares it only as a record; loading reads it as
// the class of the current record.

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

}  // namespace Zemra::Core
