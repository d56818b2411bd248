/*
 * Keeps persistence records as JSON text in the preference store. Save writes the record's fields
 * after a type name. Load picks the class from the object's current record, reads the text into a
 * fresh one through ReadStoredRecord, and swaps it in only on success. So an object must already
 * hold a record before either call, and a failed load leaves that record untouched.
 */
#include "framework/core/storage/Storage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldJson.h"
#include "engine/di/Container.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/Preferences.h"

namespace Zemra::Core {

namespace {

constexpr const char* kTypeKey = "$type";
// Far deeper than any record nests.
constexpr int kMaxRecordNesting = 64;

void LogLoadError(const IPersistence& object, const std::string& key, const std::string& message,
                  const std::string& detail) {
    engine::log::Error("Error on load " + IPersistenceExtensions::GetDefaultSaveKey(object) + " by key '" +
                       key + "': " + message + "\r\n" + detail);
}

}  // namespace

std::string IPersistenceExtensions::GetDefaultSaveKey(const IPersistence& persistence) {
    // typeid on a reference to a polymorphic object gives its actual class, not IPersistence. The
    // loop then turns Zemra::Modules::UAEventsModule into Zemra.Modules.UAEventsModule. Renaming
    // or moving the class changes this key.
    std::string name = engine::di::detail::TypeName(typeid(persistence));
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

engine::Preferences& Storage::Preferences() const {
    // A store set on this object wins; otherwise the engine's shared one is used.
    return m_preferences ? *m_preferences : engine::Prefs();
}

engine::Single<bool> Storage::HasProperty(const std::string& propertyName) {
    // A key holding an empty string counts as absent, the same rule Load follows.
    return engine::Single<bool>::Just(!Preferences().GetString(propertyName).empty());
}

engine::Single<bool> Storage::Save(IPersistence& savingObject, const std::string& keyName) {
    const std::shared_ptr<PersistentData> record = savingObject.Persistence();
    if (!record) {
        engine::log::Error("Storage: " + IPersistenceExtensions::GetDefaultSaveKey(savingObject) +
                           " has no record to save under '" + keyName + "'");
        return engine::Single<bool>::Just(false);
    }
    nlohmann::ordered_json doc =
        nlohmann::ordered_json::parse(WriteFieldsJson(engine::FieldsOf(*record), -1));
    // The ordered type keeps insertion order, so the type name comes first and the fields follow
    // in the order they were written.
    nlohmann::ordered_json out;
    out[kTypeKey] = std::string(record->ClassName());
    for (auto& [name, value] : doc.items()) {
        // Null fields are left out of the stored text altogether.
        if (!value.is_null())
            out[name] = value;
    }
    Preferences().SetString(keyName, out.dump(2));
    // Asked right after SetString, so the answer is about this write.
    return engine::Single<bool>::Just(!Preferences().LastWriteFailed());
}

engine::Single<bool> Storage::Load(IPersistence& loadingObject, const std::string& keyName) {
    const std::shared_ptr<PersistentData> current = loadingObject.Persistence();
    if (!current) {
        LogLoadError(loadingObject, keyName, "the object has no record to read into", "");
        return engine::Single<bool>::Just(false);
    }
    const std::string text = Preferences().GetString(keyName);
    if (text.empty()) {
        LogLoadError(loadingObject, keyName, "nothing is stored under the key", "");
        return engine::Single<bool>::Just(false);
    }
    // Reading goes into a new record, so a failure halfway cannot leave the live one with a mix of
    // old and new values.
    std::shared_ptr<PersistentData> fresh = current->NewOfSameClass();
    std::string error;
    if (!fresh || !ReadStoredRecord(text, *fresh, error, "preference '" + keyName + "'")) {
        LogLoadError(loadingObject, keyName,
                     "the stored record does not read as " + std::string(current->ClassName()), error);
        return engine::Single<bool>::Just(false);
    }
    // The object now holds a different record; a pointer taken from Persistence() earlier still
    // refers to the old one.
    loadingObject.SetPersistence(std::move(fresh));
    return engine::Single<bool>::Just(true);
}

bool ReadStoredRecord(std::string_view text, PersistentData& record, std::string& error,
                      const std::string& file) {
    // Checked before the parse, so over-deep text is turned away without building a document. A
    // depth of 64 still passes, 65 does not.
    if (engine::JsonNestingDepth(text) > kMaxRecordNesting) {
        error = "the text nests too deeply";
        return false;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    // Valid JSON such as [1] or 5 is refused too, because fields can only be read from an object.
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the text is not a JSON object";
        return false;
    }
    // The type name is not a field of the record, so it is removed before the fields are read. It
    // is not compared with the record's class, and text without it is accepted as well.
    doc.erase(kTypeKey);
    engine::DataErrors errors;
    engine::FieldReadOptions options;
    // Passed on with the read options; Load gives the preference key here, not a path.
    options.file = file;
    if (!engine::ReadFieldsJson(doc.dump(), engine::FieldsOf(record), errors, options)) {
        error = errors.ToString();
        return false;
    }
    return true;
}

}  // namespace Zemra::Core
