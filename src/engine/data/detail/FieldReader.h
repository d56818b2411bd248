#pragma once
// Private to the data layer: reading and writing records as JSON, behind FieldJson.h, the object builder
// and validation. One visitor a file: JsonFieldReader.cpp, JsonFieldWriter.cpp, FieldNames.cpp,
// ReferenceClearer.cpp, SingleFieldFilter.h.

#include <string>
#include <vector>

#include "engine/data/FieldJson.h"
#include "engine/data/detail/Json.h"

namespace engine::data {

struct ReadContext {
    std::string file;
    DataErrors* errors = nullptr;
    const ObjectScope* objects = nullptr;
    AssetLibrary* assets = nullptr;
    bool strict = false;
    // The project's scene list, for fields that name a scene; none: not checked.
    const std::vector<std::string>* sceneNames = nullptr;
    // Copying: references are indices into this table instead of paths.
    const std::vector<EngineObject*>* refTable = nullptr;
    bool failed = false;

    void Error(const std::string& pointer, std::string message);
};

// Reads `object` (which must be a JSON object) into the fields `visit` declares.
void ReadRecord(const Json& object, const std::string& pointer, ReadContext& context, const FieldsFn& visit,
                std::string_view className = {});

// Reads `value` into the one field named `field` of a record (an override of a template field).
void ReadSingleField(const Json& value, const std::string& pointer, std::string_view field,
                     ReadContext& context, const FieldsFn& visit);

struct WriteContext {
    std::vector<EngineObject*>* refTable = nullptr;
};

Json WriteRecord(const FieldsFn& visit, WriteContext& context);

// Empties every reference field (lists, maps and records included): assets that name each other hold
// each other, and the library breaks those cycles when it goes.
void ClearReferences(const FieldsFn& visit);

// Names of the fields a record declares, in order (used to check overrides and keys).
std::vector<std::string> DeclaredFieldNames(const FieldsFn& visit);

}  // namespace engine::data
