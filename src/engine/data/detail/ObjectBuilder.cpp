/*
 * Turns parsed scene and template Json into live objects, leaving component fields for a later
 * step. BuildScene and BuildTemplate walk the entries recursively, create objects, set their own
 * properties at once and queue a pending read for each component "fields" block or component
 * override. Finish then runs the queue in order, resolving reference paths through the scope
 * stored with each read, and checks field rules last. Errors are collected while the work goes on,
 * so one run can report many. The queue holds raw pointers into the Json, which must stay alive
 * and unchanged until Finish returns.
 */
#include "engine/data/detail/ObjectBuilder.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/ClassRegistry.h"
#include "engine/data/FieldRules.h"
#include "engine/data/detail/FieldReader.h"
#include "engine/data/detail/TemplateData.h"

namespace engine::data {
namespace {

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A path that passes two objects of one name at some step (twin siblings, or twin roots when `roots`
// are the start) would reach whichever comes first: a reference through it is a guess, not a choice.
bool IsAmbiguous(const std::vector<SceneObject*>& roots, std::string_view path) {
    // Goes down one level of names per step. For "A/B" under a root with one child A that has two
    // children B, the first step finds one match and moves to A's children; the second finds two
    // and returns true. If a step matches nothing, the level becomes empty and the answer is
    // false: a missing path is not an ambiguous one.
    std::vector<const SceneObject*> level(roots.begin(), roots.end());
    while (!path.empty() && !level.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        int matches = 0;
        for (const SceneObject* o : level) {
            if (o && o->Name() == part) {
                next = o;
                ++matches;
            }
        }
        // One pair of twins is enough, even if only one of them holds the rest of the path.
        if (matches > 1)
            return true;
        level.clear();
        if (next) {
            for (const auto& c : next->Children())
                level.push_back(c.get());
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return false;
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& o) {
    std::vector<SceneObject*> out;
    for (const auto& c : o.Children())
        out.push_back(c.get());
    return out;
}

}  // namespace

// Looks a path up in the terms of the file that wrote it. An ambiguous path is only noted in
// `ambiguous` and the lookup still returns its match; Finish turns the note into an error, since
// only there are the file and pointer of the read known.
SceneObject* BuildScope::Find(std::string_view path) const {
    if (relative_) {
        // Instantiate stores the root even when building it failed, so the first entry can be
        // null.
        if (roots.empty() || !roots.front())
            return nullptr;
        if (path.empty() || path == ".")
            return roots.front();
        if (IsAmbiguous(ChildrenOf(*roots.front()), path))
            ambiguous.emplace_back(path);
        return roots.front()->FindPath(path);
    }
    if (IsAmbiguous(roots, path))
        ambiguous.emplace_back(path);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // A root of the right name that lacks the rest of the path doesn't end the search. With two
    // roots A of which only the second has a child B, "A/B" finds that child, though the path is
    // also noted as ambiguous.
    for (SceneObject* root : roots) {
        if (!root || root->Name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (SceneObject* found = root->FindPath(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

ObjectBuilder::ObjectBuilder(Engine& engine, AssetLibrary& library, DataErrors& errors)
    : engine_(engine), library_(library), errors_(errors) {}

// Records the error and marks the whole build as failed, but doesn't stop it: callers decide
// whether to skip the entry or carry on. Nothing here sets `failed_` back to false.
void ObjectBuilder::Error(const std::string& file, const std::string& pointer, std::string message) {
    failed_ = true;
    errors_.Add(file, pointer, std::move(message));
}

// The caller must keep `doc` alive until Finish, because pending reads point into it; unlike
// template assets, it isn't held here. A document without "objects" is a valid empty scene.
void ObjectBuilder::BuildScene(const Json& doc, const std::string& file, Scene& scene) {
    if (!doc.is_object())
        return Error(file, "", "expected a scene object {\"objects\": [...]}, got " + Describe(doc));
    for (auto k = doc.begin(); k != doc.end(); ++k) {
        if (k.key() != "objects")
            Error(file, PointerAppend("", k.key()), "unknown scene property \"" + k.key() + "\"");
    }
    auto objects = doc.find("objects");
    if (objects == doc.end())
        return;
    if (!objects->is_array())
        return Error(file, "/objects", "expected a list of objects, got " + Describe(*objects));
    // One scope serves all roots of the scene. It is still filling up while entries are built,
    // which does no harm because component references are looked up only in Finish, when the list
    // is complete.
    auto scope = std::make_shared<BuildScope>(false);
    for (size_t i = 0; i < objects->size(); ++i) {
        if (SceneObject* root =
                BuildEntry((*objects)[i], PointerAppend("/objects", i), file, nullptr, &scene, scope))
            scope->roots.push_back(root);
    }
}

// There is no referring entry here, so a reference error would point at the top of the template's
// own file.
SceneObject* ObjectBuilder::BuildTemplate(const TemplateAsset& asset, SceneObject* parent, Scene* scene) {
    return Instantiate(asset, parent, scene, asset.File(), "");
}

SceneObject* ObjectBuilder::Instantiate(const TemplateAsset& asset, SceneObject* parent, Scene* scene,
                                        const std::string& refFile, const std::string& refPointer) {
    // The stack holds only the templates being built right now, from outermost to innermost. If A
    // contains B and B contains A, the stack is A, B when A comes up again, and the recursion ends
    // here. Two instances of B side by side are fine, as the first is popped before the second
    // starts.
    if (std::find(templateStack_.begin(), templateStack_.end(), asset.Path()) != templateStack_.end()) {
        Error(refFile, refPointer, "template \"" + asset.Path() + "\" contains an instance of itself");
        return nullptr;
    }
    // Pending reads point into this asset's Json, so it is held for as long as the builder lives,
    // even if others let it go. shared_from_this needs the asset to be owned by a shared_ptr
    // already.
    keep_.push_back(std::static_pointer_cast<const TemplateAsset>(asset.shared_from_this()));
    templateStack_.push_back(asset.Path());
    // Each instance gets a fresh scope, so paths written in the template reach objects of this
    // instance and not those of another instance of the same template.
    auto scope = std::make_shared<BuildScope>(true);
    SceneObject* root = BuildEntry(asset.Data().root, "", asset.File(), parent, scene, scope);
    templateStack_.pop_back();
    // The root is known only after its subtree is built. Reads queued meanwhile share this scope,
    // so they see the root by the time Finish runs.
    scope->roots.push_back(root);
    return root;
}

// Builds one entry and its subtree, parent before children. Null comes back only for an entry that
// isn't an object or for a failed instance; other errors are recorded and the object is still
// made, so that errors deeper down are found too.
SceneObject* ObjectBuilder::BuildEntry(const Json& node, const std::string& pointer, const std::string& file,
                                       SceneObject* parent, Scene* scene,
                                       const std::shared_ptr<BuildScope>& scope) {
    if (!node.is_object()) {
        Error(file, pointer, "expected an object, got " + Describe(node));
        return nullptr;
    }
    // This key alone decides how the entry is read, and an instance accepts a different set of
    // keys.
    if (node.contains("template"))
        return BuildInstance(node, pointer, file, parent, scene, scope);
    for (auto k = node.begin(); k != node.end(); ++k) {
        if (!OneOf(k.key(), {"name", "layer", "active", "transform", "components", "children"}))
            Error(file, PointerAppend(pointer, k.key()), "unknown object property \"" + k.key() + "\"");
    }
    std::string name = "Object";
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string()) {
            name = n->get<std::string>();
        } else {
            Error(file, PointerAppend(pointer, "name"), "expected a text, got " + Describe(*n));
        }
    }
    // The scene is passed only for an object without a parent; a child is placed through its
    // parent.
    SceneObject* object = engine_.CreateObject(std::move(name), parent, parent ? nullptr : scene);
    ApplyProperties(*object, node, pointer, file);
    if (auto c = node.find("components"); c != node.end())
        BuildComponents(*object, *c, PointerAppend(pointer, "components"), file, scope);
    if (auto c = node.find("children"); c != node.end())
        BuildChildren(*object, *c, PointerAppend(pointer, "children"), file, scope);
    return object;
}

// Layers an instance over its template: first the template's tree, then the name and properties
// given here, then added components and children, and last the overrides. Since the overrides come
// last, they can also address what this entry added.
SceneObject* ObjectBuilder::BuildInstance(const Json& node, const std::string& pointer,
                                          const std::string& file, SceneObject* parent, Scene* scene,
                                          const std::shared_ptr<BuildScope>& scope) {
    for (auto k = node.begin(); k != node.end(); ++k) {
        if (!OneOf(k.key(), {"template", "name", "layer", "active", "transform", "overrides", "components",
                             "children"}))
            Error(file, PointerAppend(pointer, k.key()),
                  "unknown template instance property \"" + k.key() + "\"");
    }
    // Indexing a const Json needs the key to exist; BuildEntry has checked that before coming
    // here.
    const Json& ref = node["template"];
    const std::string refPointer = PointerAppend(pointer, "template");
    if (!ref.is_string()) {
        Error(file, refPointer, "expected a template path, got " + Describe(ref));
        return nullptr;
    }
    const std::string path = ref.get<std::string>();
    if (!library_.Exists(path)) {
        Error(file, refPointer, "no template file \"" + path + "\"");
        return nullptr;
    }
    auto asset = library_.LoadTemplate(path, errors_);
    if (!asset) {
        Error(file, refPointer, "template \"" + path + "\" could not be read");
        return nullptr;
    }
    // The instance's file and pointer go along so that a self-containing template is reported at
    // the entry that asked for it.
    SceneObject* root = Instantiate(*asset, parent, scene, file, refPointer);
    if (!root)
        return nullptr;
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string()) {
            root->SetName(n->get<std::string>());
        } else {
            Error(file, PointerAppend(pointer, "name"), "expected a text, got " + Describe(*n));
        }
    }
    // Keys left out here keep what the template set, since only those present are applied.
    ApplyProperties(*root, node, pointer, file);
    // Components and children added here use the scope of the enclosing file, not the template's.
    // Their reference paths are therefore written as anywhere else in this file.
    if (auto c = node.find("components"); c != node.end())
        BuildComponents(*root, *c, PointerAppend(pointer, "components"), file, scope);
    if (auto c = node.find("children"); c != node.end())
        BuildChildren(*root, *c, PointerAppend(pointer, "children"), file, scope);
    if (auto o = node.find("overrides"); o != node.end())
        ApplyOverrides(*root, *o, PointerAppend(pointer, "overrides"), file, scope);
    return root;
}

// Takes a layer by name or by whole number; 3.0 is refused because it isn't an integer in Json. On
// an error the object keeps its layer.
bool ObjectBuilder::SetLayer(SceneObject& object, const Json& value, const std::string& pointer,
                             const std::string& file) {
    int layer = -1;
    if (value.is_string()) {
        layer = engine_.Project().LayerIndex(value.get<std::string>());
        if (layer < 0) {
            Error(file, pointer, "unknown layer " + Describe(value));
            return false;
        }
    } else if (value.is_number_integer()) {
        // The range is checked on 64 bits before narrowing: 4294967296 cast to a 32-bit int first
        // would turn into 0 and pass as a valid layer.
        const int64_t v = value.get<int64_t>();
        if (v < 0 || v >= kLayerCount) {
            Error(file, pointer, "expected a layer 0..31, got " + Describe(value));
            return false;
        }
        layer = static_cast<int>(v);
    } else {
        Error(file, pointer, "expected a layer name or number, got " + Describe(value));
        return false;
    }
    object.SetLayer(layer);
    return true;
}

// Shared by plain entries, instances and object overrides. It touches only the keys that are
// present, which lets an override pass a node with a single key.
void ObjectBuilder::ApplyProperties(SceneObject& object, const Json& node, const std::string& pointer,
                                    const std::string& file) {
    if (auto l = node.find("layer"); l != node.end())
        SetLayer(object, *l, PointerAppend(pointer, "layer"), file);
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean()) {
            object.SetActive(a->get<bool>());
        } else {
            Error(file, PointerAppend(pointer, "active"), "expected true or false, got " + Describe(*a));
        }
    }
    if (auto t = node.find("transform"); t != node.end()) {
        // Starting from the current values means a part the read doesn't set is written back
        // unchanged, so an instance can move its root and keep the template's rotation and scale.
        Vec3 position = object.LocalPosition();
        Quat rotation = object.LocalRotation();
        Vec3 scale = object.LocalScale();
        ReadContext ctx;
        ctx.file = file;
        ctx.errors = &errors_;
        ctx.strict = true;
        ReadRecord(*t, PointerAppend(pointer, "transform"), ctx, [&](FieldVisitor& v) {
            v.Field("position", position);
            v.Field("rotation", rotation);
            v.Field("scale", scale);
        });
        // The reader adds its errors straight to `errors_` without going through Error, so its
        // failure has to be copied by hand.
        if (ctx.failed)
            failed_ = true;
        object.SetLocalPosition(position);
        object.SetLocalRotation(rotation);
        object.SetLocalScale(scale);
    }
}

// Attaches the components but doesn't read their fields, because a reference may name an object
// that comes later in the file. A bad entry is skipped and the rest of the list is still built.
void ObjectBuilder::BuildComponents(SceneObject& object, const Json& list, const std::string& pointer,
                                    const std::string& file, const std::shared_ptr<BuildScope>& scope) {
    if (!list.is_array())
        return Error(file, pointer, "expected a list of components, got " + Describe(list));
    const ClassRegistry& registry = ClassRegistry::Global();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string p = PointerAppend(pointer, i);
        if (!entry.is_object()) {
            Error(file, p,
                  "expected a component {\"class\": ..., \"fields\": {...}}, got " + Describe(entry));
            continue;
        }
        for (auto k = entry.begin(); k != entry.end(); ++k) {
            if (!OneOf(k.key(), {"class", "enabled", "fields"}))
                Error(file, PointerAppend(p, k.key()), "unknown component property \"" + k.key() + "\"");
        }
        auto cls = entry.find("class");
        if (cls == entry.end() || !cls->is_string()) {
            Error(file, PointerAppend(p, "class"), "expected the component's class name");
            continue;
        }
        const std::string className = cls->get<std::string>();
        const ClassInfo* info = registry.Find(className);
        if (!info) {
            Error(file, PointerAppend(p, "class"), "unknown class \"" + className + "\"");
            continue;
        }
        if (info->kind != ClassKind::Component) {
            Error(file, PointerAppend(p, "class"), "\"" + className + "\" is not a component class");
            continue;
        }
        // The class is known and of the right kind at this point, so a null result is reported as
        // an abstract class.
        std::shared_ptr<Component> component = registry.CreateComponent(className);
        if (!component) {
            Error(file, PointerAppend(p, "class"), "\"" + className + "\" is abstract and cannot be added");
            continue;
        }
        // Set before the component is attached, so that AddComponent already sees the right state.
        // A wrong type is reported and leaves the component's default.
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (e->is_boolean()) {
                component->SetEnabled(e->get<bool>());
            } else {
                Error(file, PointerAppend(p, "enabled"), "expected true or false, got " + Describe(*e));
            }
        }
        object.AddComponent(component);
        // The empty field name marks a read of the whole record. The address is that of the
        // element inside the file's Json, not of the iterator, so it stays valid after this loop.
        if (auto f = entry.find("fields"); f != entry.end())
            pending_.push_back({component, &*f, {}, file, PointerAppend(p, "fields"), scope});
    }
}

// The scene is null because the parent places the children. Results are ignored: children hang on
// their parent and don't belong in the scope's roots.
void ObjectBuilder::BuildChildren(SceneObject& object, const Json& list, const std::string& pointer,
                                  const std::string& file, const std::shared_ptr<BuildScope>& scope) {
    if (!list.is_array())
        return Error(file, pointer, "expected a list of objects, got " + Describe(list));
    for (size_t i = 0; i < list.size(); ++i)
        BuildEntry(list[i], PointerAppend(pointer, i), file, &object, nullptr, scope);
}

// Object properties are changed at once, component fields are queued for Finish. The order of the
// list therefore matters: after an override renames "Lamp" to "Light", later ones in the same list
// must use "Light" in their paths.
void ObjectBuilder::ApplyOverrides(SceneObject& root, const Json& list, const std::string& pointer,
                                   const std::string& file, const std::shared_ptr<BuildScope>& scope) {
    if (!list.is_array())
        return Error(file, pointer, "expected a list of overrides, got " + Describe(list));
    const ClassRegistry& registry = ClassRegistry::Global();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        const std::string p = PointerAppend(pointer, i);
        if (!o.is_object()) {
            Error(
                file, p,
                "expected an override {\"object\", \"component\", \"field\", \"value\"}, got " + Describe(o));
            continue;
        }
        // Collects the faults of one override before skipping it, so that a wrong key and a
        // missing value are reported together.
        bool ok = true;
        for (auto k = o.begin(); k != o.end(); ++k) {
            if (!OneOf(k.key(), {"object", "component", "index", "field", "value"})) {
                Error(file, PointerAppend(p, k.key()), "unknown override property \"" + k.key() + "\"");
                ok = false;
            }
        }
        std::string path;
        if (auto t = o.find("object"); t != o.end()) {
            if (t->is_string()) {
                path = t->get<std::string>();
            } else {
                Error(file, PointerAppend(p, "object"), "expected an object path, got " + Describe(*t));
                ok = false;
            }
        }
        auto field = o.find("field");
        if (field == o.end() || !field->is_string()) {
            Error(file, PointerAppend(p, "field"), "expected the name of the field to override");
            ok = false;
        }
        auto value = o.find("value");
        if (value == o.end()) {
            Error(file, p, "an override needs a \"value\"");
            ok = false;
        }
        if (!ok)
            continue;
        SceneObject* target = path.empty() || path == "." ? &root : root.FindPath(path);
        // Asked only once a target is found, so a path that leads nowhere gets the "no object"
        // message below. The root is exempt, as "" and "." can't be ambiguous.
        if (target && target != &root && IsAmbiguous(ChildrenOf(root), path)) {
            Error(file, PointerAppend(p, "object"),
                  "the path \"" + path + "\" names more than one object (give them different names)");
            continue;
        }
        if (!target) {
            Error(file, PointerAppend(p, "object"), "no object at path \"" + path + "\" in the template");
            continue;
        }
        const std::string fieldName = field->get<std::string>();
        auto cls = o.find("component");
        // Without a component the override is about the object itself. The value is wrapped to
        // look like an entry: "position" with [1, 2, 3] becomes {"transform": {"position": [1, 2,
        // 3]}}. The temporary node may die right after the call because ApplyProperties reads it
        // on the spot and queues nothing.
        if (cls == o.end()) {
            // Object properties: the same keys an object entry has.
            if (OneOf(fieldName, {"layer", "active"})) {
                Json node = Json::object();
                node[fieldName] = *value;
                ApplyProperties(*target, node, p, file);
            } else if (OneOf(fieldName, {"position", "rotation", "scale"})) {
                Json node = Json::object();
                node["transform"][fieldName] = *value;
                ApplyProperties(*target, node, p, file);
            } else if (fieldName == "name") {
                if (value->is_string()) {
                    target->SetName(value->get<std::string>());
                } else {
                    Error(file, PointerAppend(p, "value"), "expected a text, got " + Describe(*value));
                }
            } else {
                Error(file, PointerAppend(p, "field"),
                      "unknown object property \"" + fieldName +
                          "\" (name a \"component\" to override its field)");
            }
            continue;
        }
        if (!cls->is_string()) {
            Error(file, PointerAppend(p, "component"), "expected a class name, got " + Describe(*cls));
            continue;
        }
        const std::string className = cls->get<std::string>();
        if (!registry.Find(className)) {
            Error(file, PointerAppend(p, "component"), "unknown class \"" + className + "\"");
            continue;
        }
        int64_t index = 0;
        if (auto ix = o.find("index"); ix != o.end()) {
            if (!ix->is_number_integer() || ix->get<int64_t>() < 0) {
                Error(file, PointerAppend(p, "index"),
                      "expected a component index 0, 1, ..., got " + Describe(*ix));
                continue;
            }
            index = ix->get<int64_t>();
        }
        std::shared_ptr<Component> component;
        // Counts only components that are of the class, with derived classes included. The counter
        // moves only when IsA holds: for components A, B, B with class B and index 1, A is passed
        // over, the first B compares 0 with 1, and the second compares 1 with 1 and is taken.
        int64_t seen = 0;
        for (const auto& c : target->Components()) {
            if (registry.IsA(c->ClassName(), className) && seen++ == index) {
                component = c;
                break;
            }
        }
        if (!component) {
            Error(file, PointerAppend(p, "component"),
                  "object \"" + target->Name() + "\" has no " + className + " component" +
                      (index > 0 ? " number " + std::to_string(index) : std::string()));
            continue;
        }
        // Checked against the fields of the component actually found, which may be of a derived
        // class and declare more than the class named in the override.
        const auto names = DeclaredFieldNames([&](FieldVisitor& v) { component->Fields(v); });
        if (std::find(names.begin(), names.end(), fieldName) == names.end()) {
            Error(file, PointerAppend(p, "field"),
                  "unknown field \"" + fieldName + "\" of " + std::string(component->ClassName()));
            continue;
        }
        // Queued after the reads of the template it changes, so its value is the one that stays.
        // The scope is that of the file holding the override, so a reference in the value is a
        // path in that file.
        pending_.push_back({component, &*value, fieldName, file, PointerAppend(p, "value"), scope});
    }
}

// Runs the queue from front to back. If a template sets a field to 1 and its instance overrides it
// with 2, the template's read was queued first and the field ends as 2. The result also covers
// errors of the first pass, not just those found here.
bool ObjectBuilder::Finish() {
    // Each component's rules are checked once all its reads are done (an override may come after).
    std::vector<const PendingRead*> firstReads;
    // Picks the first read of each component, so its rules are checked once and reported at that
    // place, even with several overrides. The pointers lead into `pending_`, which must not grow
    // or be cleared before the last loop is done.
    std::unordered_set<const Component*> seen;
    for (const PendingRead& r : pending_) {
        if (seen.insert(r.component.get()).second)
            firstReads.push_back(&r);
    }
    for (const PendingRead& r : pending_) {
        ReadContext ctx;
        ctx.file = r.file;
        ctx.errors = &errors_;
        ctx.objects = r.scope.get();
        ctx.assets = &library_;
        ctx.strict = true;
        ctx.sceneNames = &engine_.Project().scenes;
        Component& c = *r.component;
        const FieldsFn visit = [&](FieldVisitor& v) {
            c.Fields(v);
        };
        // A whole record is read with the class name at hand; an override reads its bare value
        // into the one named field.
        if (r.field.empty()) {
            ReadRecord(*r.value, r.pointer, ctx, visit, c.ClassName());
        } else {
            ReadSingleField(*r.value, r.pointer, r.field, ctx, visit);
        }
        if (ctx.failed)
            failed_ = true;
        // The scope is shared by every read of its file: what this read found ambiguous is its own.
        for (const std::string& path : r.scope->ambiguous)
            Error(r.file, r.pointer,
                  "the path \"" + path + "\" names more than one object (give them different names)");
        r.scope->ambiguous.clear();
    }
    // Checking during the reads could reject a value that a later override puts right. The owner
    // text names class and object path, with "?" for a component that is on no object.
    for (const PendingRead* r : firstReads) {
        Component& c = *r->component;
        const std::string owner =
            std::string(c.ClassName()) + " on '" + (c.Object() ? c.Object()->Path() : std::string("?")) + "'";
        if (!CheckFieldRules([&](FieldVisitor& v) { c.Fields(v); }, r->file, r->pointer, owner, errors_))
            failed_ = true;
    }
    pending_.clear();
    return !failed_;
}

}  // namespace engine::data
