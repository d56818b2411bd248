#pragma once
// Field binding to JSON text: read a record's declared fields from a file, write them back (save files,
// golden files) and copy them between objects. Reading leaves a field that the text does not name at
// its current value; a value of the wrong type is reported with its JSON pointer and leaves the field
// unchanged.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/data/DataError.h"

namespace engine {

class AssetLibrary;

using FieldsFn = std::function<void(FieldVisitor&)>;

// Resolves object paths written in one file: a scene's roots, or a template's root.
class ObjectScope {
public:
    virtual ~ObjectScope() = default;
    virtual SceneObject* Find(std::string_view path) const = 0;
};

class Scene;

// Paths from a loaded scene's roots, as the writer writes them ("Arena/Guard/Body").
class SceneScope final : public ObjectScope {
public:
    explicit SceneScope(const Scene& scene) : scene_(scene) {}
    SceneObject* Find(std::string_view path) const override;

private:
    const Scene& scene_;
};

struct FieldReadOptions {
    std::string file = "<text>";  // names the source in error messages
    std::string pointer;          // where the record sits in that file
    // A key that names no declared field is a problem (data files); save files of an older version may
    // carry keys that are gone, so it is off by default.
    bool unknownFieldsAreErrors = false;
    std::string_view className;            // named in the unknown-field message
    const ObjectScope* objects = nullptr;  // object and component references; none: they are errors
    AssetLibrary* assets = nullptr;        // asset and template references; none: the current library
};

// Reads the JSON object in `text` into the fields `fields` declares. False when anything was wrong
// (every problem is added to `errors`).
bool ReadFieldsJson(std::string_view text, const FieldsFn& fields, DataErrors& errors,
                    const FieldReadOptions& options = {});

// The declared fields as a JSON object, in declaration order. References are written as object paths
// ("Root/Child"), {"object": path, "component": class}, asset names and template paths.
std::string WriteFieldsJson(const FieldsFn& fields, int indent = 2);

// Copies every field of one record into another of the same class; references keep their targets.
void CopyFields(const FieldsFn& from, const FieldsFn& to);

template <typename T>
FieldsFn FieldsOf(T& record) {
    return [&record](FieldVisitor& v) {
        record.Fields(v);
    };
}

}  // namespace engine
