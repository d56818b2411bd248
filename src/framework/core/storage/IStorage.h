#pragma once
// The framework's JSON store over the preference store. Every result is a single value that has arrived
// by the time the call returns.

#include <string>

#include "engine/reactive/Observable.h"
#include "framework/core/storage/IPersistence.h"

namespace Zemra::Core {

class IStorage {
public:
    virtual ~IStorage() = default;
    // True when the text stored under the key is not empty.
    virtual engine::Single<bool> HasProperty(const std::string& propertyName) = 0;
    // Stores the persistence record as JSON under the key; false (logged) when it cannot be written.
    virtual engine::Single<bool> Save(IPersistence& savingObject, const std::string& keyName) = 0;
    // Reads the text under the key as the class of the current record and replaces the record with it;
    // true then. On any failure the error is logged, the record stays as it was, and the result is false.
    virtual engine::Single<bool> Load(IPersistence& loadingObject, const std::string& keyName) = 0;
};

}  // namespace Zemra::Core
